// The flypacks laid on the track are reached in play: three bot runs with a fixed seed in each
// environment (at most 200 s of play) take at least one flight, and the bot's report counts them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/WorldFixture.h"

namespace {

class BotFlightsTest : public testing_support::WorldFixture {};

TEST_F(BotFlightsTest, ThreeRunsInEachEnvironmentTakeAFlight) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  const char* envs[] = {"Forest", "Mine"};
  // Both environments play side by side.
  std::string cmd;
  for (const char* env : envs) {
    std::string data = dataDir->File(env);
    ASSERT_TRUE(engine::Files::CreateDirectories(data));
    cmd += "LSAN_OPTIONS=detect_leaks=0 '" + exe +
           "' --headless --autoplay 3 --autoplay-seconds 30 --frames 12000 --fixed-dt 0.0166667 "
           "--seed 4 --first-env " +
           env + " --data-dir '" + data + "' > '" + data + "/out.txt' 2>&1 & ";
  }
  cmd += "wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  static const std::regex re(R"(autoplay: \d+ of \d+ runs ended.*, flights (\d+),)");
  for (const char* env : envs) {
    SCOPED_TRACE(env);
    std::string out = engine::Files::ReadAll(dataDir->File(env) + "/out.txt").value_or("");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, re))
        << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
    EXPECT_GE(std::stoi(m[1]), 1) << "no flight in three runs";
  }
}

}  // namespace
