// Seeded bot runs that once never ended: the runner stayed in the middle lane at a junction,
// ran on past the turn and fell beside the dead end. Each launch plays one run headless and the
// run must end (within a frame cap, so a fault fails instead of hanging), without the off-track
// guard having to end it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/WorldFixture.h"

namespace {

class SeededRunsTest : public testing_support::WorldFixture,
                       public testing::WithParamInterface<int> {};

TEST_P(SeededRunsTest, TheRunEnds) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  std::string data = dataDir->File("profile");
  std::string out = dataDir->File("launch.txt");
  std::string cmd = "LSAN_OPTIONS=detect_leaks=0 '" + exe +
                    "' --headless --autoplay 1 --fixed-dt 0.016667 --frames 30000 --seed " +
                    std::to_string(GetParam()) + " --data-dir '" + data + "' > '" + out + "' 2>&1";
  int rc = std::system(cmd.c_str());
  auto text = engine::Files::ReadAll(out);
  ASSERT_TRUE(text);
  EXPECT_EQ(rc, 0) << *text;
  EXPECT_NE(text->find("autoplay: 1 of 1 runs ended"), std::string::npos) << *text;
  EXPECT_EQ(text->find("outside every track piece"), std::string::npos) << *text;
}

INSTANTIATE_TEST_SUITE_P(OnceEndless, SeededRunsTest,
                         testing::Values(35, 86, 96, 101, 170, 226, 227));

}  // namespace
