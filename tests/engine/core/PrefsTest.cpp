/*
 * Drives the Prefs store through its file: setters change values in memory, a frame's end or Save
 * writes them out, and Reload reads the file again so the getters answer from disk. The damage
 * tests write to Prefs::FilePath() directly, which is why they create the data folder first, and
 * then expect the getter's default after a Reload. The last test kills a writing child process
 * again and again and checks that the parent still loads a whole store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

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
  // Comes after the write, so the values checked below were read from the file and not left over
  // in memory.
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("SoundWorld"), 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("OPTION_SOUND_VOLUMN"), 0.25f);
  EXPECT_EQ(Prefs::GetString("IS_TODYA"), "2026-12-27");
  EXPECT_TRUE(Prefs::HasKey("IS_TODYA"));
  EXPECT_EQ(Prefs::GetInt("IS_TODYA", 7), 7) << "a key holds one kind of value";
  // Setting an int under a key that held a string drops the string, so GetString falls back to its
  // default.
  Prefs::SetInt("IS_TODYA", 3);
  EXPECT_EQ(Prefs::GetString("IS_TODYA", "none"), "none");
  Prefs::DeleteKey("IS_TODYA");
  EXPECT_FALSE(Prefs::HasKey("IS_TODYA"));
}

TEST_F(PrefsTest, ADamagedStoreIsSetAsideNotACrash) {
  Files::CreateDirectories(Application::PersistentDataPath());
  // The text stops before its closing braces. Although "a": 1 can be made out, the getter must
  // give its default 5, not a value from a half-read store.
  std::ofstream(Prefs::FilePath()) << "{\"ints\": {\"a\": 1";
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("a", 5), 5);
  EXPECT_EQ(log->Errors(), 1);
  EXPECT_TRUE(Files::Exists(Prefs::FilePath() + ".bad"));
  // A damaged file does not block the store: the next value is saved and loaded as usual.
  Prefs::SetInt("a", 2);
  EXPECT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("a"), 2);
}

TEST_F(PrefsTest, OnlyARegularFileOfAtMostFourMegabytesIsRead) {
  Files::CreateDirectories(Application::PersistentDataPath());
  const std::string path = Prefs::FilePath();
  struct Case {
    const char* name;
    std::function<void()> make;
    bool keptAside;
  };
  const std::vector<Case> cases = {
      // Opening a pipe for reading waited for a writer for ever.
      {"a named pipe", [&] { ::mkfifo(path.c_str(), 0644); }, false},
      // A device was read without end.
      {"a link to a device", [&] { ::symlink("/dev/zero", path.c_str()); }, false},
      {"a folder", [&] { Files::CreateDirectories(path); }, false},
      {"over 4 MB",
       [&] {
         // Valid JSON with a = 1, but the padding alone is 4 << 20 = 4194304 bytes, so the whole
         // file passes the limit. Getting 5 and not 1 shows the size was what refused it.
         std::string big = "{\"ints\": {\"a\": 1}, \"strings\": {\"pad\": \"" +
                           std::string(4 << 20, 'x') + "\"}}";
         Files::WriteAtomic(path, big);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The path may hold a pipe, a link or a folder from the case before. remove_all takes each of
    // them, and removes a link itself, not what it points to.
    std::filesystem::remove_all(path);
    std::filesystem::remove_all(path + ".bad");
    c.make();
    log->Clear();
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a", 5), 5);
    EXPECT_EQ(log->Count(LogLevel::Error) + log->Count(LogLevel::Warning), 1);
    EXPECT_EQ(Files::Exists(path + ".bad"), c.keptAside);
  }
  std::filesystem::remove_all(path);
}

TEST_F(PrefsTest, EachDamagedStoreIsKeptAsideNumberedNotOverTheLastOne) {
  Files::CreateDirectories(Application::PersistentDataPath());
  const std::string path = Prefs::FilePath();
  // Seven damaged stores for five places: numbers 0 and 1 drop off the end, so .bad.1 holds 5 and
  // .bad.4 holds 2.
  for (int i = 0; i < 7; ++i) {
    Files::WriteAtomic(path, "{damaged " + std::to_string(i));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a", 5), 5);
  }
  // The five newest are kept: .bad the newest, then .bad.1 to .bad.4.
  EXPECT_EQ(Files::ReadAll(path + ".bad"), "{damaged 6");
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(Files::ReadAll(path + ".bad." + std::to_string(k)),
              "{damaged " + std::to_string(6 - k));
  EXPECT_FALSE(Files::Exists(path + ".bad.5"));
}

TEST_F(PrefsTest, ManyKeysLoadAndWriteBackInKeyOrder) {
  for (int i = 0; i < 3000; ++i) Prefs::SetInt("k" + std::to_string(2999 - i), i);
  Prefs::SetString("k1500", "text");  // one kind of value per key
  ASSERT_TRUE(Prefs::Save());
  auto first = Files::ReadAll(Prefs::FilePath());
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("k0"), 2999);
  EXPECT_EQ(Prefs::GetInt("k2999"), 0);
  EXPECT_EQ(Prefs::GetString("k1500"), "text");
  EXPECT_FALSE(Prefs::HasKey("k3000"));
  // Changed and put back, so the second Save has the same contents to write after different calls.
  Prefs::SetInt("k0", -1);
  Prefs::SetInt("k0", 2999);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(Files::ReadAll(Prefs::FilePath()), first) << "the same store gives the same bytes";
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
      // The child never leaves this loop, so it cannot run the parent's checks. Starting at last +
      // 1 keeps the counter rising from round to round.
      for (int i = last + 1;; ++i) {
        Prefs::SetInt("counter", i);
        Prefs::Save();
      }
    }
    // Moves the kill to another moment each round: 200 us in round 0, 337 in round 1, and back to
    // 214 in round 22.
    usleep(200 + (round * 137) % 3000);
    kill(pid, SIGKILL);
    int status;
    // Once the child is reaped nobody else writes the file, so the parent's Reload reads a settled
    // store.
    waitpid(pid, &status, 0);
    Prefs::Reload();
    int before = log->Errors();
    int now = Prefs::GetInt("counter", -1);
    EXPECT_EQ(log->Errors(), before) << "the store must never be damaged";
    // Equal when the kill came before the child finished its first write.
    EXPECT_GE(now, last);
    EXPECT_EQ(Prefs::GetString("padding").size(), 20000u);
    last = now;
  }
}

}  // namespace
