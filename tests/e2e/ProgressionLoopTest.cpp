// The progression loop through the real scenes: a new profile whose bot plays ten runs with a
// fixed seed in one launch. Missions completed in the runs are paid on the game-over screen
// (no skip, no popup), the mission set moves on, the level rises past 1 with the level-up
// popup shown and closed, and the saved profile read after the launch holds the new set, the
// experience and the level the launch reported.

#include <gtest/gtest.h>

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

class ProgressionLoopTest : public testing_support::WorldFixture {};

// Error lines, leaving out those the ad rules and the runner's stumble log at error level by
// design.
int CountErrors(const std::string& log, std::string& first) {
  std::istringstream in(log);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("[error]") == std::string::npos) continue;
    if (line.find("newsdk ") != std::string::npos) continue;
    if (line.find("HasNetwork:") != std::string::npos) continue;
    if (line.find("this.Play(animations.HitLower") != std::string::npos) continue;
    if (n++ == 0) first = line;
  }
  return n;
}

TEST_F(ProgressionLoopTest, TenRunsPayMissionsAtGameOverAndRaiseTheLevel) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  std::string data = dataDir->File("profile");
  ASSERT_TRUE(engine::Files::CreateDirectories(data));
  std::string out = dataDir->File("launch.txt");
  std::string cmd = "LSAN_OPTIONS=detect_leaks=0 '" + exe +
                    "' --headless --autoplay 10 --autoplay-seconds 10 --frames 200000 "
                    "--fixed-dt 0.0166667 --seed 11 --data-dir '" +
                    data + "' > '" + out + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string log = engine::Files::ReadAll(out).value_or("");
  ASSERT_NE(log.find("autoplay: 10 of 10 runs ended"), std::string::npos) << log;

  // The bot's report: what the ten runs brought.
  std::smatch m;
  static const std::regex report(R"(missions paid (\d+), sets advanced (\d+), level reached (\d+))");
  ASSERT_TRUE(std::regex_search(log, m, report)) << log;
  int paid = std::stoi(m[1]), advanced = std::stoi(m[2]), level = std::stoi(m[3]);
  EXPECT_GE(paid, 3);
  EXPECT_EQ(advanced, paid) << "each paid mission moves the set on once";
  EXPECT_GE(level, 2);

  // Paid on the game-over screen, with the level-up popup shown there and closed again.
  EXPECT_NE(log.find("missions: slot "), std::string::npos);
  size_t up = log.find("autoplay: screen 'GameoverUI', popup 'LevelUpPopup'");
  ASSERT_NE(up, std::string::npos) << log;
  EXPECT_NE(log.find("autoplay: screen 'GameoverUI', popup ''", up), std::string::npos);
  std::string first;
  EXPECT_EQ(CountErrors(log, first), 0) << first;

  // The launch's last look at the profile, and the profile as the next start reads it.
  // (a new player's first run also ends in the menu, which logs a look of its own first).
  static const std::regex last(R"(level (\d+), experience (\d+), mission set (\d+))");
  std::smatch look;
  for (std::sregex_iterator it(log.begin(), log.end(), last), end; it != end; ++it) look = *it;
  ASSERT_FALSE(look.empty()) << log;
  m = look;
  engine::Application::SetPersistentDataPath(data);
  PlayerInfo::ResetInstance();
  Characters::LoadFile();
  PlayerInfo& p = PlayerInfo::Instance();
  EXPECT_EQ(p.amountOfLevel(), std::stoi(m[1]));
  EXPECT_EQ(p.amountOfLevel(), level);
  EXPECT_EQ(p.amountOfExp(), std::stoi(m[2]));
  EXPECT_EQ(p.currentTaskSet(), std::stoi(m[3]));
  EXPECT_EQ(p.currentTaskSet(), 2 + advanced) << "a new profile starts on set 2";
  PlayerInfo::ResetInstance();
  engine::Application::SetPersistentDataPath(dataDir->Path());
}

}  // namespace
