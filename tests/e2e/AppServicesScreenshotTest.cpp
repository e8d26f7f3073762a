// Pictures of the mailbox and the update popup on an offscreen window: the mail popup with a
// sample mail (the test scene "ServicesTest" supplies it, as the mail service is dormant), without
// mail, and the update popup opened over the real menu. The pictures are kept in the build
// folder ("screenshots/").

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Files.h"
#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::Rgb;

class AppServicesScreenshotTest : public ::testing::Test {
 protected:
  bool Shoot(const std::string& name, const std::string& args) {
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    std::string data = dir.File(name);
    engine::Files::CreateDirectories(data);
    // The preview of the menu is the game's; the sample-data scene is the scenes program's.
    shot.program = args.find("--scene ServicesTest") != std::string::npos ? "lanewild_scenes"
                                                                           : "lanewild";
    bool ok = shot.Take(args + " --fixed-dt 0.0166667 --seed 7 --data-dir '" + data + "'",
                        keep + "/" + name + ".png", dir.File(name + ".txt"));
    skip = shot.skip;
    return ok;
  }
  testing_support::TempDir dir;
  testing_support::GameShot shot;
  std::string skip;
};

#undef SHOOT_OR_SKIP  // batched compiles share one unit with other files
#define SHOOT_OR_SKIP(name, args)            \
  if (!Shoot(name, args)) {                  \
    if (!skip.empty()) GTEST_SKIP() << skip; \
    return;                                  \
  }

TEST_F(AppServicesScreenshotTest, TheMailPopupWithAMail) {
  SHOOT_OR_SKIP("mail_popup", "--scene ServicesTest --show Mail --frames 60");
  Rgb claim = shot.At(0.42f, 0.6f);  // the green claim button, left of its caption
  EXPECT_GT(claim.g, 140) << claim;
  EXPECT_GT(claim.g, claim.r) << claim;
}

TEST_F(AppServicesScreenshotTest, TheMailPopupWithoutMail) {
  SHOOT_OR_SKIP("mail_empty", "--scene ServicesTest --show Empty --frames 60");
  Rgb panel = shot.At(0.42f, 0.6f);  // no claim button: the popup's light panel
  EXPECT_GT(panel.r + panel.g + panel.b, 500) << panel;
}

TEST_F(AppServicesScreenshotTest, TheUpdatePopupOverTheMenu) {
  // The app-update reward form with the menu scene's update rewards.
  SHOOT_OR_SKIP("update_popup", "--scene FrontUIPreview --open NewUpdatePopup --frames 400");
  Rgb claim = shot.At(0.42f, 0.66f);  // the green claim button
  EXPECT_GT(claim.g, claim.b) << claim;
}

TEST_F(AppServicesScreenshotTest, TheMenuTickerWithAnAnnouncement) {
  // Four seconds in: the announcement is on its way across the line.
  SHOOT_OR_SKIP("menu_ticker", "--scene ServicesTest --show Ticker --frames 240");
  // Its yellow letters on the line under the top bar (the menu's dark backdrop without it).
  int letters = 0;
  for (float fy : {0.092f, 0.096f, 0.1f})
    for (int i = 0; i < 100; ++i) {
      Rgb c = shot.At(0.25f + 0.0065f * static_cast<float>(i), fy);
      if (c.r > 180 && c.g > 150 && c.b < 120) ++letters;
    }
  EXPECT_GT(letters, 5) << "no announcement text on the ticker line";
}

}  // namespace
