// A process killed at any moment of a save must leave the profile of before or after that save
// on disk, never a damaged one that turns into a new profile.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "tests/profile/ProfileFixture.h"

namespace {

using namespace profile_test;

class SaveKillTest : public ProfileFixture {};

TEST_F(SaveKillTest, AKillDuringSaveIfDirtyLeavesTheProfileBeforeOrAfterThatSave) {
  PlayerInfo& first = Profile();
  // Enough pending rewards that one save takes long enough to be hit in the middle.
  for (int i = 1; i <= 40; ++i) {
    CelebrationReward r;
    r.CelebrationRewardOrigin = CelebrationRewardOrigin::Chest;
    r.rewardType = CelebrationRewardType::coins;
    r.Uid = i;
    first.AddPendingReward(r);
  }
  first.amountOfKeys(0);
  first.Save();
  ASSERT_GT(engine::Files::ReadAll(Slot(0))->size(), 4096u) << "more than a page";

  // Kills land at random moments of the child's saves: first measure how long one takes.
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) first.Save();
  auto saveMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
          .count() /
      5;
  PlayerInfo::ResetInstance();
  Profile();

  std::mt19937 rng(20260304);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(3500);
  int last = 0, rounds = 0, advanced = 0;
  for (; rounds < 300 && std::chrono::steady_clock::now() < deadline; ++rounds) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child keeps saving a profile whose values all move together.
      PlayerInfo& p = PlayerInfo::Instance();
      bool told = false;
      for (int v = p.amountOfCoins() + 1;; ++v) {
        p.amountOfCoins(v);
        p.amountOfKeys(v);
        p.stats()[Stat::TaskCompleted] = v;
        if (!told) {
          told = ::write(ready[1], "r", 1) == 1;
        }
        p.SaveIfDirty();
      }
    }
    ::close(ready[1]);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    // Up to four saves long: some kills land mid-save, some after a save is whole.
    ::usleep(static_cast<useconds_t>(rng() % (4 * saveMicros + 1)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);

    log->Clear();
    PlayerInfo& p = Reload();
    ASSERT_FALSE(log->Contains("PlayerInfo.InitNew")) << "round " << rounds;
    ASSERT_EQ(p.amountOfKeys(), p.amountOfCoins()) << "round " << rounds;
    ASSERT_EQ(p.stats()[Stat::TaskCompleted], p.amountOfCoins()) << "round " << rounds;
    ASSERT_EQ(p.pendingRewards().size(), 40u);
    ASSERT_GE(p.amountOfCoins(), last) << "an older save came back";
    advanced += p.amountOfCoins() > last;
    last = p.amountOfCoins();
  }
  RecordProperty("rounds", rounds);
  RecordProperty("rounds_with_a_save_done", advanced);
  EXPECT_GE(rounds, 30) << "the machine is too busy for this test to mean much";
  // Kills landed both before the first save of a child was whole and after it.
  EXPECT_GT(advanced, 0);
  EXPECT_LT(advanced, rounds);
  EXPECT_FALSE(engine::Files::Exists(Base() + ".bad.0"));
  for (const auto& f : FileUtil::GetFilesForPath(Base(), false))
    EXPECT_EQ(f.find(".tmp"), std::string::npos);
}

}  // namespace
