// Seeded bot runs meet the bound jump and the super chests in each environment: the bot leaps
// from the pad, catches the arc's coins (so the leap flies where they lie) and picks up super
// chests, and its report counts them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/WorldFixture.h"

namespace {

struct Seeded {
  const char* env;
  const char* seed;
};

class LeapAndSuperChestRunsTest : public testing_support::WorldFixture,
                                  public testing::WithParamInterface<Seeded> {};

TEST_P(LeapAndSuperChestRunsTest, TheBotLeapsCatchesTheArcAndTakesSuperChests) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  std::string data = dataDir->File("profile");
  std::string out = dataDir->File("launch.txt");
  std::string cmd = "LSAN_OPTIONS=detect_leaks=0 '" + exe +
                    "' --headless --autoplay 3 --fixed-dt 0.016667 --frames 40000 --seed " +
                    GetParam().seed + " --first-env " + GetParam().env + " --data-dir '" + data +
                    "' > '" + out + "' 2>&1";
  int rc = std::system(cmd.c_str());
  auto text = engine::Files::ReadAll(out);
  ASSERT_TRUE(text);
  EXPECT_EQ(rc, 0) << *text;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      *text, m, std::regex("bound jumps (\\d+) \\((\\d+) coins in them\\), super chests (\\d+)")))
      << *text;
  int leaps = std::stoi(m[1]), coins = std::stoi(m[2]), chests = std::stoi(m[3]);
  EXPECT_GE(leaps, 1) << *text;
  // The arc holds 14 coins; a leap that missed its arc would catch next to none.
  EXPECT_GE(coins, 10 * leaps) << *text;
  EXPECT_GE(chests, 1) << *text;
}

INSTANTIATE_TEST_SUITE_P(Environments, LeapAndSuperChestRunsTest,
                         testing::Values(Seeded{"Forest", "1"}, Seeded{"Mine", "7"}),
                         [](const auto& info) { return std::string(info.param.env); });

}  // namespace
