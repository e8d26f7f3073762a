/*
 * Take runs the program through the shell and judges it by whether a picture file appears, not by
 * its exit code; At then reads pixels from the image left in img, so it needs a Take that returned
 * true.
 */
#include "tests/support/GameShot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Files.h"

namespace testing_support {

bool GameShot::Take(const std::string& args, const std::string& png, const std::string& log) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/" + program;
  if (!engine::Files::Exists(exe)) {
    skip = program + " is not built";
    return false;
  }
  // A picture left by an earlier run would otherwise pass for this one's.
  std::remove(png.c_str());
  std::string cmd =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 '" + exe + "' " +
      args + " --screenshot '" + png + "' > '" + log + "' 2>&1";
  int rc = std::system(cmd.c_str());
  if (!engine::Files::Exists(png)) {
    auto out = engine::Files::ReadAll(log);
    if (out && out->find("running headless") != std::string::npos) {
      skip = "no drawing here";
      return false;
    }
    ADD_FAILURE() << "no picture (exit " << rc << "): " << out.value_or("");
    return false;
  }
  std::string error;
  img = engine::ReadPngFile(png, error);
  EXPECT_TRUE(img) << error;
  return img && img->channels >= 3;
}

Rgb GameShot::At(float fx, float fy) const {
  // Scaling by size - 1 keeps 1.0 on the last pixel: at width 101, 0.5 gives column 50.
  int x = static_cast<int>(fx * (img->width - 1)), y = static_cast<int>(fy * (img->height - 1));
  const uint8_t* p = img->pixels.data() + (static_cast<size_t>(y) * img->width + x) * img->channels;
  return Rgb{p[0], p[1], p[2]};
}

}  // namespace testing_support
