// Pictures of the celebrations on an offscreen window: a chest celebration that the menu opens
// for a reward left waiting, pressed open and caught while its coins count up; and the daily
// log-in popup on the fourth day of a streak. Probes a few pixels whose colours the templates
// fix; the pictures are kept in the build folder ("screenshots/") for a person to look at.
// Skipped where no drawing is possible.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "src/profile/Characters.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::Rgb;

class CelebrationScreenshotTest : public testing_support::WorldFixture {
 protected:
  // A profile written where the game will read it; `fill` sets it up.
  template <class F>
  std::string Profile(const std::string& name, F fill) {
    std::string data = dataDir->File(name);
    engine::Files::CreateDirectories(data);
    engine::Application::SetPersistentDataPath(data);
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    DailyLandingAwards::LoadFile();
    fill(PlayerInfo::Instance());
    PlayerInfo::Instance().Save();
    PlayerInfo::ResetInstance();
    engine::Application::SetPersistentDataPath(dataDir->Path());
    return data;
  }
  bool Shoot(const std::string& name, const std::string& data, const std::string& how) {
    std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
    engine::Files::CreateDirectories(keep);
    bool ok = shot.Take(how + " --fixed-dt 0.0166667 --seed 7 --data-dir '" + data + "'",
                        keep + "/" + name + ".png", dataDir->File(name + ".txt"));
    skip = shot.skip;
    return ok;
  }

  testing_support::GameShot shot;
  std::string skip;
};

TEST_F(CelebrationScreenshotTest, AChestCelebrationCountsItsCoinsUp) {
  std::string data = Profile("celebration", [](PlayerInfo& p) {
    p.tutorialStep(5);
    p.tutorialCompleted(true);
    p.highestScore(1200);
    CelebrationReward r;
    r.CelebrationRewardOrigin = CelebrationRewardOrigin::Chest;
    r.rewardType = CelebrationRewardType::coins;
    r.amount = 25000;
    RewardManager::AddRewardToUnlock(r, true);
  });
  if (!Shoot("celebration", data,
             "--autoplay 1 --autoplay-taps ChestTouch --shoot-at taps:3.3 --frames 1500")) {
    if (!skip.empty()) GTEST_SKIP() << skip;
    return;
  }
  Rgb coin = shot.At(0.5f, 0.42f);  // the coin model in the middle
  EXPECT_GT(coin.r, 200) << coin;
  EXPECT_GT(coin.g, 140) << coin;
  EXPECT_LT(coin.b, 120) << coin;
  Rgb corner = shot.At(0.03f, 0.97f);  // the menu under the dim
  EXPECT_LT(corner.r + corner.g + corner.b, 200) << corner;
}

// A super chest from a run waits for its press in its violet glow and gold sparkles.
TEST_F(CelebrationScreenshotTest, ASuperChestGlowsUntilItIsOpened) {
  std::string data = Profile("superchest", [](PlayerInfo& p) {
    p.tutorialStep(5);
    p.tutorialCompleted(true);
    p.highestScore(1200);
    CelebrationReward r;
    r.CelebrationRewardOrigin = CelebrationRewardOrigin::SuperChest;
    r.rewardType = CelebrationRewardType::keys;
    r.amount = 2;
    RewardManager::AddRewardToUnlock(r, true);
  });
  if (!Shoot("celebration_superchest", data,
             "--autoplay 1 --shoot-at CelebrationPopup:2.5 --frames 1500")) {
    if (!skip.empty()) GTEST_SKIP() << skip;
    return;
  }
  Rgb corner = shot.At(0.03f, 0.97f);  // the menu under the dim
  EXPECT_LT(corner.r + corner.g + corner.b, 200) << corner;
}

TEST_F(CelebrationScreenshotTest, TheDailyPopupOnTheFourthDay) {
  // Three days collected, the last one yesterday (on the game's clock, the real one).
  std::string data = Profile("daily", [](PlayerInfo& p) {
    DateTime now = Clock::UtcNow();
    int offset = static_cast<int>((Clock::Now() - now).ticks / TimeSpan::TicksPerMinute);
    Clock::SetFixed(now.AddDays(-3), offset);
    for (int day = 0; day < 3; ++day) {
      bool today = false;
      p.GetDailyLandingDaysInRow(today);
      p.ReceiveDailyLandingPayout(1);
      Clock::Advance(TimeSpan::FromDays(1));
    }
    Clock::UseSystem();
  });
  if (!Shoot("daily", data, "--scene FrontUIPreview --open DailyRewardsPopup --frames 200")) {
    if (!skip.empty()) GTEST_SKIP() << skip;
    return;
  }
  Rgb today = shot.At(0.77f, 0.39f);  // the fourth cell, lit as today
  EXPECT_GT(today.r, 200) << today;
  EXPECT_GT(today.g, 150) << today;
  Rgb collect = shot.At(0.36f, 0.68f);  // the green collect button, left of its text
  EXPECT_GT(collect.g, collect.r) << collect;
}

}  // namespace
