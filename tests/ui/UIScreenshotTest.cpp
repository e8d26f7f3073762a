// The test scene drawn on a real (offscreen) window: the showcase screen with its popup in
// front. Probes a few pixels whose colours the templates fix, so a blank or broken picture
// fails. Skipped where no drawing is possible.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/support/WorldFixture.h"

namespace {

struct Rgb {
  int r, g, b;
};

TEST(UIScreenshot, TheTestScreenIsDrawnWithItsPopupInFront) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild_scenes";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the scenes program is not built";
  testing_support::TempDir dir;
  std::string shot = dir.File("uitest.png");
  std::string cmd =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 '" + exe +
      "' --scene UITest --frames 30 --screenshot '" + shot + "' --data-dir '" + dir.Path() +
      "' > '" + dir.File("log.txt") + "' 2>&1";
  int rc = std::system(cmd.c_str());
  if (!engine::Files::Exists(shot)) {
    auto out = engine::Files::ReadAll(dir.File("log.txt"));
    if (out && out->find("running headless") != std::string::npos)
      GTEST_SKIP() << "no drawing here: " << *out;
    FAIL() << "no picture (exit " << rc << "): " << out.value_or("");
  }
  std::string error;
  auto img = engine::ReadPngFile(shot, error);
  ASSERT_TRUE(img) << error;
  ASSERT_GE(img->channels, 3);
  auto at = [&](float fx, float fy) {  // fractions from the top-left
    int x = static_cast<int>(fx * (img->width - 1)), y = static_cast<int>(fy * (img->height - 1));
    const uint8_t* p =
        img->pixels.data() + (static_cast<size_t>(y) * img->width + x) * img->channels;
    return Rgb{p[0], p[1], p[2]};
  };
  // The popup's paper, in front of the dimmed screen.
  Rgb paper = at(0.5f, 0.82f);
  EXPECT_GT(paper.r, 220);
  EXPECT_GT(paper.g, 210);
  EXPECT_GT(paper.b, 180);
  // The progress bar's green fill (dimmed, still green).
  Rgb fill = at(0.30f, 0.505f);
  EXPECT_GT(fill.g, fill.r + 30);
  EXPECT_GT(fill.g, fill.b + 30);
  // The title plate is orange, the ground behind everything dark blue.
  Rgb plate = at(0.2f, 0.13f);
  EXPECT_GT(plate.r, plate.b + 40);
  Rgb ground = at(0.5f, 0.985f);
  EXPECT_GT(ground.b, ground.r);
  EXPECT_LT(ground.r + ground.g + ground.b, 240);
  // Plenty of different colours: text, icons and gradients were drawn.
  std::set<int> colours;
  for (int y = 0; y < img->height; y += 7)
    for (int x = 0; x < img->width; x += 7) {
      const uint8_t* p =
          img->pixels.data() + (static_cast<size_t>(y) * img->width + x) * img->channels;
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  EXPECT_GT(colours.size(), 200u);
}

}  // namespace
