#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class PrefsTest : public testing_support::WorldFixture {};

TEST_F(PrefsTest, ValuesRoundTripThroughTheFileByType) {
  Prefs::SetInt("SoundWorld", 1);
  Prefs::SetFloat("OPTION_SOUND_VOLUMN", 0.25f);
  Prefs::SetString("IS_TODYA", "2026-12-27");
  EXPECT_TRUE(Prefs::Dirty());
  Step();  // written at the end of the frame
  EXPECT_FALSE(Prefs::Dirty());
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("SoundWorld"), 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("OPTION_SOUND_VOLUMN"), 0.25f);
  EXPECT_EQ(Prefs::GetString("IS_TODYA"), "2026-12-27");
  EXPECT_TRUE(Prefs::HasKey("IS_TODYA"));
  EXPECT_EQ(Prefs::GetInt("IS_TODYA", 7), 7) << "a key holds one kind of value";
  Prefs::SetInt("IS_TODYA", 3);
  EXPECT_EQ(Prefs::GetString("IS_TODYA", "none"), "none");
  Prefs::DeleteKey("IS_TODYA");
  EXPECT_FALSE(Prefs::HasKey("IS_TODYA"));
}

TEST_F(PrefsTest, ADamagedStoreIsSetAsideNotACrash) {
  Files::CreateDirectories(Application::PersistentDataPath());
  std::ofstream(Prefs::FilePath()) << "{\"ints\": {\"a\": 1";
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("a", 5), 5);
  EXPECT_EQ(log->Errors(), 1);
  EXPECT_TRUE(Files::Exists(Prefs::FilePath() + ".bad"));
  Prefs::SetInt("a", 2);
  EXPECT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("a"), 2);
}

TEST_F(PrefsTest, AKillDuringAWriteLeavesTheOldOrTheNewStore) {
  Prefs::SetInt("counter", 0);
  Prefs::SetString("padding", std::string(20000, 'x'));  // long enough for kills to land mid-write
  ASSERT_TRUE(Prefs::Save());
  int last = 0;
  for (int round = 0; round < 40; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = last + 1;; ++i) {
        Prefs::SetInt("counter", i);
        Prefs::Save();
      }
    }
    usleep(200 + (round * 137) % 3000);
    kill(pid, SIGKILL);
    int status;
    waitpid(pid, &status, 0);
    Prefs::Reload();
    int before = log->Errors();
    int now = Prefs::GetInt("counter", -1);
    EXPECT_EQ(log->Errors(), before) << "the store must never be damaged";
    EXPECT_GE(now, last);
    EXPECT_EQ(Prefs::GetString("padding").size(), 20000u);
    last = now;
  }
}

}  // namespace
