// Seeded bot runs meet the rides: in the Mine the runner boards a mine cart, in the Forest it
// goes down a hill or a fall, in the run's first try, and the bot's report counts them. The same
// runs cross the sections that play cut-scenes: the single chain in both environments, the
// slide in the Forest (its cut-scene is the Forest's only).

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "tests/support/WorldFixture.h"

namespace {

struct Ride {
  const char* env;
  std::vector<const char*> counters;  // the report's counts that the run must raise
};

class RideRunsTest : public testing_support::WorldFixture,
                     public testing::WithParamInterface<Ride> {};

TEST_P(RideRunsTest, TheBotRidesAndCrossesTheSectionsInItsFirstRun) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  std::string data = dataDir->File("profile");
  std::string out = dataDir->File("launch.txt");
  std::string cmd = "LSAN_OPTIONS=detect_leaks=0 '" + exe +
                    "' --headless --autoplay 1 --fixed-dt 0.016667 --frames 30000 --seed 1"
                    " --first-env " +
                    GetParam().env + " --data-dir '" + data + "' > '" + out + "' 2>&1";
  int rc = std::system(cmd.c_str());
  auto text = engine::Files::ReadAll(out);
  ASSERT_TRUE(text);
  EXPECT_EQ(rc, 0) << *text;
  EXPECT_NE(text->find("autoplay: 1 of 1 runs ended"), std::string::npos) << *text;
  for (const char* counter : GetParam().counters) {
    SCOPED_TRACE(counter);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(*text, m, std::regex(std::string(counter) + " (\\d+)"))) << *text;
    EXPECT_GE(std::stoi(m[1]), 1) << *text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, RideRunsTest,
    testing::Values(Ride{"Mine", {"cart rides", "chain cut-scenes"}},
                    Ride{"Forest", {"hill rides", "slide cut-scenes", "chain cut-scenes"}}),
    [](const auto& info) { return std::string(info.param.env); });

}  // namespace
