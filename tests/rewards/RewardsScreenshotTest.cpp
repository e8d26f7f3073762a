// The reward popup and the desktop video card drawn on a real (offscreen) window. Probes a few
// pixels whose colours the templates fix, so a blank, misplaced or broken picture fails.
// Skipped where no drawing is possible.

#include <gtest/gtest.h>

#include <cstdlib>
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

class RewardsScreenshotTest : public ::testing::Test {
 protected:
  // Runs the test scene with one popup shown; false (with a skip) when nothing can be drawn.
  bool Shoot(const std::string& show) {
    std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
    if (!engine::Files::Exists(exe)) {
      skip = "the game executable is not built";
      return false;
    }
    std::string shot = dir.File(show + ".png");
    std::string cmd =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 '" + exe +
        "' --scene RewardsTest --show " + show + " --frames 60 --screenshot '" + shot +
        "' --data-dir '" + dir.Path() + "' > '" + dir.File("log.txt") + "' 2>&1";
    int rc = std::system(cmd.c_str());
    if (!engine::Files::Exists(shot)) {
      auto out = engine::Files::ReadAll(dir.File("log.txt"));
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

  testing_support::TempDir dir;
  std::optional<engine::PngImage> img;
  std::string skip;
};

TEST_F(RewardsScreenshotTest, TheRewardPopupShowsItsThreeSlotsOverTheDimmedScreen) {
  if (!Shoot("Three")) {
    if (!skip.empty()) GTEST_SKIP() << skip;
    return;
  }
  Rgb paper = At(0.83f, 0.31f);  // the page beside the experience bar
  EXPECT_GT(paper.r, 220) << paper;
  EXPECT_GT(paper.g, 210) << paper;
  EXPECT_GT(paper.b, 180) << paper;
  Rgb inset = At(0.5f, 0.6f);  // the light blue tray under the slots
  EXPECT_GT(inset.b, inset.r) << inset;
  EXPECT_GT(inset.b, 200) << inset;
  Rgb coin = At(0.25f, 0.47f);  // the coin in the left slot
  EXPECT_GT(coin.r, 200) << coin;
  EXPECT_GT(coin.g, 140) << coin;
  EXPECT_LT(coin.b, 110) << coin;
  Rgb button = At(0.36f, 0.693f);  // the orange Get button
  EXPECT_GT(button.r, 220) << button;
  EXPECT_LT(button.b, 120) << button;
  Rgb dimmed = At(0.03f, 0.95f);  // the screen behind, under the dim
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 200) << dimmed;
}

TEST_F(RewardsScreenshotTest, TheDesktopVideoCardCoversTheGameWithItsCountDown) {
  if (!Shoot("VideoCard")) {
    if (!skip.empty()) GTEST_SKIP() << skip;
    return;
  }
  Rgb backdrop = At(0.05f, 0.9f);
  EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 80) << backdrop;
  Rgb count = At(0.5f, 0.43f);  // the yellow "3"
  EXPECT_GT(count.r, 200) << count;
  EXPECT_GT(count.g, 160) << count;
  EXPECT_LT(count.b, 120) << count;
  Rgb screen = At(0.15f, 0.46f);  // the dark blue picture area
  EXPECT_GT(screen.b, screen.r) << screen;
}

}  // namespace
