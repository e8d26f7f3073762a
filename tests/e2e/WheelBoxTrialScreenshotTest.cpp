// Pictures of the lottery wheel mid-spin, the trial popup and the video box on the menu stage,
// drawn by the game program over the menu preview; kept in the build folder ("screenshots/").
// Skipped where nothing can be drawn.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Files.h"
#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::Rgb;

class WheelBoxTrialScreenshotTest : public testing_support::WorldFixture {
 protected:
  // A new profile on the menu (the preview marks its tutorial done); `open` over it.
  bool Shoot(const std::string& name, const std::string& open, int frames) {
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    std::string data = dataDir->File(name);
    engine::Files::CreateDirectories(data);
    std::string args = "--scene FrontUIPreview " + (open.empty() ? "" : "--open " + open + " ") +
                       "--frames " + std::to_string(frames) +
                       " --fixed-dt 0.0166667 --seed 7 --data-dir '" + data + "'";
    bool ok = shot.Take(args, keep + "/" + name + ".png", dataDir->File(name + ".txt"));
    skip = shot.skip;
    return ok;
  }
  testing_support::GameShot shot;
  std::string skip;
};

#undef SHOOT_OR_SKIP  // batched compiles share one unit with other files
#define SHOOT_OR_SKIP(name, open, frames)    \
  if (!Shoot(name, open, frames)) {          \
    if (!skip.empty()) GTEST_SKIP() << skip; \
    return;                                  \
  }

TEST_F(WheelBoxTrialScreenshotTest, TheWheelMidSpin) {
  // The first opening after the start spins at once; a second and a half into the turn.
  SHOOT_OR_SKIP("wheel_mid_spin", "WheelSurfPopup", 170);
  Rgb hub = shot.At(0.5f, 0.49f);  // the red hub under its word
  EXPECT_GT(hub.r, 150) << hub;
  EXPECT_LT(hub.g, 110) << hub;
  Rgb button = shot.At(0.5f, 0.755f);  // the green free-spin face
  EXPECT_GT(button.g, button.r + 40) << button;
}

TEST_F(WheelBoxTrialScreenshotTest, TheTrialPopup) {
  SHOOT_OR_SKIP("trial_popup", "TrialPopup", 120);
  Rgb buy = shot.At(0.62f, 0.757f);  // the yellow buy face
  EXPECT_GT(buy.r, 200) << buy;
  EXPECT_GT(buy.g, 170) << buy;
  EXPECT_LT(buy.b, 140) << buy;
  Rgb bar = shot.At(0.3f, 0.625f);  // the empty slot bar
  EXPECT_LT(bar.r, 90) << bar;
}

TEST_F(WheelBoxTrialScreenshotTest, TheVideoBoxOnTheMenuStage) {
  SHOOT_OR_SKIP("video_box", "", 200);
  Rgb box = shot.At(0.38f, 0.6f);  // the purple box beside the runner
  EXPECT_GT(box.b, box.g + 40) << box;
  EXPECT_GT(box.r, box.g) << box;
}

}  // namespace
