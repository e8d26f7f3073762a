// The reward popup, the desktop video card and the redeem popup drawn on a real (offscreen)
// window. Probes a few pixels whose colours the templates fix, so a blank, misplaced or broken
// picture fails.
// Skipped where no drawing is possible.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::Rgb;

class RewardsScreenshotTest : public ::testing::Test {
 protected:
  // Runs the test scene with one popup shown; false (with a skip) when nothing can be drawn.
  bool Shoot(const std::string& show) {
    shot.program = "lanewild_scenes";
    bool ok = shot.Take(
        "--scene RewardsTest --show " + show + " --frames 60 --data-dir '" + dir.Path() + "'",
        dir.File(show + ".png"), dir.File("log.txt"));
    skip = shot.skip;
    return ok;
  }
  Rgb At(float fx, float fy) const { return shot.At(fx, fy); }

  testing_support::TempDir dir;
  testing_support::GameShot shot;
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

TEST_F(RewardsScreenshotTest, TheRedeemPopupShowsTheCodesCoinsAndKeys) {
  if (!Shoot("Redeem")) {
    if (!skip.empty()) GTEST_SKIP() << skip;
    return;
  }
  Rgb paper = At(0.5f, 0.555f);  // the page between the amounts and the button
  EXPECT_GT(paper.r, 220) << paper;
  EXPECT_GT(paper.b, 180) << paper;
  Rgb coin = At(0.345f, 0.45f);  // the coin
  EXPECT_GT(coin.r, 200) << coin;
  EXPECT_LT(coin.b, 110) << coin;
  Rgb button = At(0.4f, 0.615f);  // the yellow Collect button
  EXPECT_GT(button.r, 220) << button;
  EXPECT_GT(button.g, 180) << button;
  EXPECT_LT(button.b, 140) << button;
  Rgb dimmed = At(0.03f, 0.95f);  // the screen behind, under the dim
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 200) << dimmed;
}

}  // namespace
