// The game, killed at random moments while the bot plays run after run: after each kill the next
// start loads the profile (never a new one once a save exists) and it holds every run whose game
// over the killed copy had paid: the run count and the coins never go back. About 30 seconds of
// launches; each launch of the game is a real start-up, so the kills are counted in tens here
// (the profile's own save loop is killed hundreds of times in the profile tests).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "src/profile/Characters.h"
#include "src/profile/FileUtil.h"
#include "src/profile/PlayerInfo.h"
#include "tests/support/WorldFixture.h"

namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class KillCampaignTest : public testing_support::WorldFixture {
 protected:
  struct Saved {
    bool fresh;  // the load made a new profile
    int runs, coins;
  };
  Saved Read(const std::string& data) {
    engine::Application::SetPersistentDataPath(data);
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    engine::LogCapture capture;
    PlayerInfo& p = PlayerInfo::Instance();
    Saved s{capture.Contains("PlayerInfo.InitNew"), p.numberOfRuns(), p.amountOfCoins()};
    PlayerInfo::ResetInstance();
    engine::Application::SetPersistentDataPath(dataDir->Path());
    return s;
  }

  // Starts the game playing runs without end; its output goes to `out`, line by line.
  pid_t Launch(const std::string& exe, const std::string& data, const std::string& out, int seed) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    std::string s = std::to_string(seed);
    // Line-buffered output, so that every line written before the kill is in the file.
    ::execlp("stdbuf", "stdbuf", "-oL", exe.c_str(), "--headless", "--autoplay", "0",
             "--autoplay-seconds", "1", "--fixed-dt", "0.016667", "--seed", s.c_str(), "--data-dir",
             data.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
};

TEST_F(KillCampaignTest, EveryPaidGameOverSurvivesAKillAtAnyMoment) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  std::string data = dataDir->File("profile");
  std::string out = dataDir->File("launch.txt");
  ASSERT_TRUE(engine::Files::CreateDirectories(data));

  std::mt19937 rng(20261227);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(26);
  Saved last{true, 0, 0};
  int rounds = 0, paid = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    ++rounds;
    SCOPED_TRACE("round " + std::to_string(rounds));
    pid_t pid = Launch(exe, data, out, rounds);
    ASSERT_GT(pid, 0);
    // From the middle of start-up to a few runs in.
    std::uniform_int_distribution<int> ms(200, 6000);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms(rng)));
    // On a busy machine the runs are slow: past the time, the last copy is killed only once it
    // has paid a game over (within a bound).
    if (paid == 0 && std::chrono::steady_clock::now() >= deadline)
      for (int wait = 0; wait < 900; ++wait) {
        std::string so_far = engine::Files::ReadAll(out).value_or("");
        if (Count(so_far, "autoplay: tap Claim") + Count(so_far, "autoplay: tap DoubleCoins"))
          break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the copy ended by itself: " << status;

    std::string log = engine::Files::ReadAll(out).value_or("");
    ASSERT_EQ(log.find("cannot be used"), std::string::npos) << "the folder was still locked";
    // Each claim is of its own game over (the player claims once per result screen), and the
    // game over saved the run before the result showed.
    int claims = Count(log, "autoplay: tap Claim") + Count(log, "autoplay: tap DoubleCoins");
    paid += claims;
    bool anySave = !FileUtil::GetFilesForPath(data + "/playerdata", false).empty();
    Saved now = Read(data);
    if (anySave) EXPECT_FALSE(now.fresh) << "the profile was reset";
    EXPECT_GE(now.runs, last.runs + claims) << "a paid run was lost";
    EXPECT_GE(now.coins, last.coins) << "coins were lost";
    last = now;
  }
  RecordProperty("kills", rounds);
  RecordProperty("paid_game_overs", paid);
  EXPECT_GE(rounds, 4) << "the machine is too busy for this test to mean much";
  EXPECT_GT(paid, 0) << "no kill landed after a paid game over";
}

}  // namespace
