// Two copies of the game on one data folder would overwrite each other's progress: while one
// holds the folder, a second copy says so on standard error and exits with status 1, touching
// nothing.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/WorldFixture.h"

namespace {

class DataFolderLockTest : public testing_support::WorldFixture {};

TEST_F(DataFolderLockTest, ASecondCopyOnTheSameFolderSaysSoAndExitsWithOne) {
  std::string exe = std::string(GAME_BINARY_DIR) + "/bin/lanewild";
  if (!engine::Files::Exists(exe)) GTEST_SKIP() << "the game executable is not built";
  std::string data = dataDir->File("profile");
  std::string err = dataDir->File("stderr.txt");
  auto launch = [&] {
    std::string cmd = "LSAN_OPTIONS=detect_leaks=0 '" + exe +
                      "' --headless --frames 5 --fixed-dt 0.016667 --seed 3 --data-dir '" + data +
                      "' > /dev/null 2> '" + err + "'";
    return std::system(cmd.c_str());
  };
  // The first copy, this process, holds the folder as the game does.
  ASSERT_TRUE(engine::Files::LockFolder(data));
  int rc = launch();
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  auto text = engine::Files::ReadAll(err);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("another copy of the game is using it"), std::string::npos) << *text;
  for (const auto& name : engine::Files::ListAll(data))
    EXPECT_EQ(name, ".lock") << "the second copy wrote " << name;
  // Within one process the lock is not taken twice either.
  EXPECT_FALSE(engine::Files::LockFolder(data));
}

}  // namespace
