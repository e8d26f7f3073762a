// The whole game, five runs in a row: each run is one launch of the game program, headless,
// with the bot tapping the screens by name (start, pause and resume, save-me, game over) and
// playing the run.
// After each launch the saved profile is read back from its files: the coins a run picked up
// are paid once (with the bonus of the double-coins video), the best score is kept, the balance
// survives the restart, the chests picked up are opened at game over and pay their prizes, and
// nothing logged an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "tests/support/WorldFixture.h"

namespace {

struct RunLine {
  int score = 0, coins = 0, before = 0, after = 0, best = 0;
};

// "autoplay run 1: score S, coins C, profile coins B -> A, best X"
bool ParseRunLine(const std::string& log, RunLine& out) {
  static const std::regex re(
      R"(autoplay run \d+: score (\d+), coins (\d+), profile coins (\d+) -> (\d+), best (\d+))");
  std::smatch m;
  if (!std::regex_search(log, m, re)) return false;
  out = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
  return true;
}

// The coins the run's chests paid at game over ("chest prize: Coin xN (Game)"), and how many
// prizes of any kind they paid.
int ChestCoins(const std::string& log, int& prizes) {
  static const std::regex re(R"(chest prize: (\w+) x(\d+) \(Game\))");
  int coins = 0;
  prizes = 0;
  for (std::sregex_iterator it(log.begin(), log.end(), re), end; it != end; ++it) {
    ++prizes;
    if ((*it)[1] == "Coin") coins += std::stoi((*it)[2]);
  }
  return coins;
}

// Error lines, leaving out the two the ad and network rules log at error level by design.
std::vector<std::string> Errors(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find("[error]") == std::string::npos) continue;
    if (line.find("newsdk ") != std::string::npos) continue;
    if (line.find("HasNetwork:") != std::string::npos) continue;
    // A hit from below is logged at error level on purpose by the runner's rendering.
    if (line.find("this.Play(animations.HitLower") != std::string::npos) continue;
    out.push_back(line);
  }
  return out;
}

// Coins the game-over screen paid for missions: "missions: slot K paid N coins".
int MissionCoins(const std::string& log) {
  static const std::regex re(R"(missions: slot \d paid (\d+) coins)");
  int sum = 0;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator();
       ++it)
    sum += std::stoi((*it)[1]);
  return sum;
}

class GameLoopTest : public testing_support::WorldFixture {
 protected:
  // One launch that plays one run; the program's output, or empty with a failure.
  std::string Launch(const std::string& data, int seed, bool doubleCoins) {
    std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
    std::string out = dataDir->File("launch.txt");
    std::string cmd =
        "LSAN_OPTIONS=detect_leaks=0 '" + exe +
        "' --headless --autoplay 1 --autoplay-seconds 20 --autoplay-pause 5 --frames 30000 " +
        "--fixed-dt 0.0166667 --seed " + std::to_string(seed) +
        (doubleCoins ? " --autoplay-double" : "") + " --data-dir '" + data + "' > '" + out +
        "' 2>&1";
    int rc = std::system(cmd.c_str());
    auto text = engine::Files::ReadAll(out);
    EXPECT_EQ(rc, 0) << (text ? *text : std::string());
    return text ? *text : std::string();
  }

  // The profile as the next launch will read it.
  struct Saved {
    int coins, best;
  };
  Saved Read(const std::string& data) {
    engine::Application::SetPersistentDataPath(data);
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    PlayerInfo& p = PlayerInfo::Instance();
    Saved s{p.amountOfCoins(), p.highestScore()};
    PlayerInfo::ResetInstance();
    engine::Application::SetPersistentDataPath(dataDir->Path());
    return s;
  }
};

TEST_F(GameLoopTest, FiveRunsInARowPayOnceAndKeepTheBest) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  std::string data = dataDir->File("profile");
  ASSERT_TRUE(engine::Files::CreateDirectories(data));

  int coins = 0, best = 0, videoRevives = 0, runsWithChests = 0;
  for (int run = 1; run <= 5; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    bool doubled = run % 2 == 0;
    std::string log = Launch(data, run, doubled);
    ASSERT_NE(log.find("autoplay: 1 of 1 runs ended"), std::string::npos) << log;
    RunLine line;
    ASSERT_TRUE(ParseRunLine(log, line)) << log;
    if (log.find("autoplay: revive by video") != std::string::npos) ++videoRevives;
    // The run was paused and resumed on the way.
    EXPECT_NE(log.find("autoplay: tap PauseButton"), std::string::npos);
    EXPECT_NE(log.find("autoplay: tap Resume"), std::string::npos);
    EXPECT_EQ(Errors(log), std::vector<std::string>());

    // The balance of the last launch came back, and the run paid its coins once.
    EXPECT_EQ(line.before, coins);
    EXPECT_GT(line.coins, 0);
    // The video adds a bonus of the run's coins, held to 500 .. 3000; missions the run
    // finished pay their coins on the game-over screen too.
    int bonus = doubled ? std::clamp(line.coins, 500, 3000) : 0;
    // The chests picked up were opened at game over and their coins paid as well.
    int prizes = 0;
    int chestCoins = ChestCoins(log, prizes);
    if (prizes > 0) {
      EXPECT_NE(log.find("autoplay: chests opened"), std::string::npos);
      ++runsWithChests;
    }
    EXPECT_EQ(line.after - line.before, line.coins + bonus + chestCoins + MissionCoins(log));

    Saved saved = Read(data);
    EXPECT_EQ(saved.coins, line.after);
    EXPECT_EQ(saved.best, line.best);
    EXPECT_GE(saved.best, best);
    EXPECT_GT(saved.best, 0);
    coins = saved.coins;
    best = saved.best;
  }
  // The stand-in's video came back with a revive in some run (the first death of a launch
  // finds no video loaded yet, so keys or the free revive serve there).
  EXPECT_GT(videoRevives, 0);
  // Some run picked up a chest and opened it.
  EXPECT_GT(runsWithChests, 0);
}

}  // namespace
