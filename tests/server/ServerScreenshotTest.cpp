// The leaderboard, the no-network popup, the scoring challenge and the rival banner drawn on a
// real (offscreen) window. Probes a few pixels whose colours the templates fix, so a blank,
// misplaced or broken picture fails. Skipped where no drawing is possible.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::Rgb;

class ServerScreenshotTest : public ::testing::Test {
 protected:
  bool Shoot(const std::string& show, int frames = 60) {
    shot.program = "lanewild_scenes";
    bool ok = shot.Take("--scene ServerTest --show " + show + " --frames " +
                            std::to_string(frames) + " --fixed-dt 0.0166667 --data-dir '" +
                            dir.Path() + "'",
                        dir.File(show + ".png"), dir.File("log.txt"));
    skip = shot.skip;
    return ok;
  }
  Rgb At(float fx, float fy) const { return shot.At(fx, fy); }

  testing_support::TempDir dir;
  testing_support::GameShot shot;
  std::string skip;
};

#undef SHOOT_OR_SKIP  // batched compiles share one unit with other files
#define SHOOT_OR_SKIP(...)                   \
  if (!Shoot(__VA_ARGS__)) {                 \
    if (!skip.empty()) GTEST_SKIP() << skip; \
    return;                                  \
  }

TEST_F(ServerScreenshotTest, TheLeaderboardShowsThePackagedBoardAndTheOwnRow) {
  SHOOT_OR_SKIP("Rank");
  Rgb gold = At(0.62f, 0.345f);  // the gold row of place 1, between name and score
  EXPECT_GT(gold.r, 220) << gold;
  EXPECT_GT(gold.g, 180) << gold;
  EXPECT_LT(gold.b, 150) << gold;
  Rgb blue = At(0.62f, 0.68f);  // a blue row from place 4
  EXPECT_GT(blue.b, 200) << blue;
  EXPECT_GT(blue.b, blue.r) << blue;
  Rgb own = At(0.5f, 0.855f);  // the own row at the bottom
  EXPECT_GT(own.r, 200) << own;
  EXPECT_GT(own.r, own.b + 40) << own;
}

TEST_F(ServerScreenshotTest, WithoutAServerTimeTheNoNetworkPopupComesInFront) {
  SHOOT_OR_SKIP("Offline", 40);
  Rgb card = At(0.3f, 0.5f);  // the cream card of the popup
  EXPECT_GT(card.r, 220) << card;
  EXPECT_GT(card.g, 210) << card;
  Rgb page = At(0.5f, 0.3f);  // the page behind, dimmed
  EXPECT_LT(page.r, 200) << page;
}

TEST_F(ServerScreenshotTest, TheChallengeBoardScrollsToThePlayerAndShowsARewardTooltip) {
  SHOOT_OR_SKIP("Challenge", 120);
  Rgb own = At(0.6f, 0.78f);  // the own row, scrolled into view at place 9
  EXPECT_GT(own.r, 200) << own;
  EXPECT_GT(own.r, own.b + 40) << own;
  Rgb box = At(0.82f, 0.545f);  // the blue gift box of place 7, left of its ribbon
  EXPECT_GT(box.b, 150) << box;
  EXPECT_GT(box.b, box.r + 40) << box;
  Rgb tip = At(0.83f, 0.47f);  // the tooltip over it, with the band's rewards
  EXPECT_GT(tip.r, 225) << tip;
  EXPECT_GT(tip.b, 225) << tip;
}

TEST_F(ServerScreenshotTest, TheRivalBannerSlidesInAtTheStartOfARun) {
  SHOOT_OR_SKIP("Rival", 90);
  Rgb frame = At(0.125f, 0.405f);  // the gold ring of the banner's picture
  EXPECT_GT(frame.r, 180) << frame;
  EXPECT_LT(frame.b, 120) << frame;
}

}  // namespace
