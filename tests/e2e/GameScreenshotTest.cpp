// Pictures of the real game on an offscreen window: the loading screen, the main menu, a run in
// each environment and the game-over screen. Each must be a full picture (many colours, no
// large blank area), and its fixed parts must sit where the templates put them. The pictures
// are kept in the build folder ("screenshots/") for a person to look at. Skipped where nothing
// can be drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/support/WorldFixture.h"

namespace {

struct Rgb {
  int r, g, b;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class GameScreenshotTest : public ::testing::Test {
 protected:
  // Launches the game with a fresh profile and the given arguments; false (with skip set) when
  // nothing can be drawn here.
  bool Shoot(const std::string& name, const std::string& args) {
    std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
    if (!engine::Files::Exists(exe)) {
      skip = "the game executable is not built";
      return false;
    }
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    std::string shot = keep + "/" + name + ".png";
    std::remove(shot.c_str());
    std::string data = dir.File(name);
    engine::Files::CreateDirectories(data);
    std::string log = dir.File(name + ".txt");
    std::string cmd =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 '" + exe +
        "' " + args + " --fixed-dt 0.0166667 --seed 7 --screenshot '" + shot + "' --data-dir '" +
        data + "' > '" + log + "' 2>&1";
    int rc = std::system(cmd.c_str());
    if (!engine::Files::Exists(shot)) {
      auto out = engine::Files::ReadAll(log);
      if (out && out->find("running headless") != std::string::npos) {
        skip = "no drawing here";
        return false;
      }
      ADD_FAILURE() << "no picture (exit " << rc << "): " << out.value_or("");
      return false;
    }
    std::string error;
    img = engine::ReadPngFile(shot, error);
    EXPECT_TRUE(img) << error;
    return img && img->channels >= 3;
  }

  Rgb At(float fx, float fy) const {  // fractions from the top-left
    int x = static_cast<int>(fx * (img->width - 1)), y = static_cast<int>(fy * (img->height - 1));
    const uint8_t* p =
        img->pixels.data() + (static_cast<size_t>(y) * img->width + x) * img->channels;
    return Rgb{p[0], p[1], p[2]};
  }

  // Not blank: many distinct colours over a coarse grid, and no one colour over most of it
  // (a camera that draws nothing, or a panel that covers everything).
  void ExpectFullPicture() {
    std::map<int, int> colours;
    int samples = 0;
    for (int gy = 0; gy < 40; ++gy)
      for (int gx = 0; gx < 30; ++gx) {
        Rgb c = At(gx / 29.0f, gy / 39.0f);
        ++colours[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
        ++samples;
      }
    int most = 0;
    for (const auto& [key, n] : colours) most = std::max(most, n);
    EXPECT_GT(colours.size(), 12u);
    EXPECT_LT(most, samples * 6 / 10);
  }

  testing_support::TempDir dir;
  std::optional<engine::PngImage> img;
  std::string skip;
};

#define SHOOT_OR_SKIP(name, args)            \
  if (!Shoot(name, args)) {                  \
    if (!skip.empty()) GTEST_SKIP() << skip; \
    return;                                  \
  }

TEST_F(GameScreenshotTest, LoadingScreen) {
  // Two seconds in: well inside the loading screen's hold.
  SHOOT_OR_SKIP("loading", "--frames 120");
  ExpectFullPicture();
}

TEST_F(GameScreenshotTest, MainMenu) {
  SHOOT_OR_SKIP("menu", "--autoplay 1 --shoot-at FrontUI:1.5 --frames 3000");
  ExpectFullPicture();
  Rgb go = At(0.3f, 0.76f);  // the orange start button, left of its caption
  EXPECT_GT(go.r, 200) << go;
  EXPECT_LT(go.b, 120) << go;
}

TEST_F(GameScreenshotTest, RunInEachEnvironment) {
  for (const char* env : {"Forest", "Mine"}) {
    SCOPED_TRACE(env);
    SHOOT_OR_SKIP(std::string("run_") + env, std::string("--autoplay 1 --first-env ") + env +
                                                 " --shoot-at IngameUI:8 --frames 6000");
    ExpectFullPicture();
    Rgb pause = At(0.097f, 0.052f);  // the round pause button, top left
    EXPECT_GT(pause.b, pause.r) << pause;
  }
}

TEST_F(GameScreenshotTest, GameOver) {
  SHOOT_OR_SKIP("gameover",
                "--autoplay 1 --autoplay-seconds 5 --shoot-at GameoverUI:4 --frames 12000");
  ExpectFullPicture();
}

}  // namespace
