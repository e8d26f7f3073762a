// Save files that exist but cannot be used: a slot that cannot be read is not a damaged one (the
// profile of before must survive), every skipped slot is named with its reason, a blocked slot
// name gives its turn to the next one, and counters near the int limit stop there.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <map>

#include "engine/core/Application.h"
#include "src/profile/Saturate.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using namespace profile_test;

class SaveFaultsTest : public ProfileFixture {
 protected:
  void TearDown() override {
    engine::Files::SetReadFault({});
    ProfileFixture::TearDown();
  }
  // Every entry of the data folder with its bytes (folders and pipes as a mark).
  static std::map<std::string, std::string> Folder(const std::string& path) {
    std::map<std::string, std::string> out;
    for (const auto& name : engine::Files::ListAll(path)) {
      auto bytes = engine::Files::ReadRegular(engine::Files::Join(path, name), 1 << 24);
      // A digest keeps a failure message short.
      out[name] = bytes.Ok() ? std::to_string(std::hash<std::string>()(bytes.bytes))
                             : "(" + bytes.Reason() + ")";
    }
    return out;
  }
  void Age(const std::string& path, int secondsAgo) {
    engine::Files::SetLastWriteTimeUtc(
        path, engine::Files::Clock::now() - std::chrono::seconds(secondsAgo));
  }
};

TEST_F(SaveFaultsTest, SlotsThatCannotBeReadKeepTheOldProfileUntouched) {
  for (int err : {EIO, EACCES}) {
    SCOPED_TRACE(std::strerror(err));
    testing_support::TempDir dir;
    engine::Application::SetPersistentDataPath(dir.Path());
    PlayerInfo& before = Reload();
    before.AddCoins(777);
    before.Save();
    before.AddCoins(1);
    before.Save();
    auto files = Folder(dir.Path());

    engine::Files::SetReadFault([err](const std::string& path) {
      return path.find("/playerdata") != std::string::npos ? err : 0;
    });
    log->Clear();
    PlayerInfo& p = Reload();
    // New-player values to play on, an error naming the files, no copy aside.
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_TRUE(p.SavingHeld());
    EXPECT_EQ(log->Count("save files could not be read"), 1);
    EXPECT_TRUE(log->Contains("playerdata.2"));
    EXPECT_TRUE(log->Contains("playerdata.3"));
    EXPECT_TRUE(log->Contains(std::strerror(err)));
    EXPECT_FALSE(log->Contains("kept copies"));
    // Whatever is played, nothing is written over the old profile.
    p.AddCoins(5);
    p.SaveIfDirty();
    p.SaveIfDirty();
    EXPECT_TRUE(p.IsDirty());
    EXPECT_EQ(log->Count("Error saving player info"), 1);

    // The next start that can read the files finds the profile of before.
    engine::Files::SetReadFault({});
    EXPECT_EQ(Folder(dir.Path()), files);
    EXPECT_EQ(Reload().amountOfCoins(), 778);
    EXPECT_FALSE(PlayerInfo::Instance().SavingHeld());
    PlayerInfo::ResetInstance();
  }
  engine::Application::SetPersistentDataPath(dataDir->Path());
}

TEST_F(SaveFaultsTest, EachSkippedSlotIsLoggedWithItsNameAndReason) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
  };
  std::string good =
      FileUtil::BuildSlotFile(Payload({{"AmountOfCoins", "40"}}), SaveSeal::IntegrityText());
  const std::vector<Case> cases = {
      {"a flipped byte",
       [&](const std::string& path) {
         std::string f = good;
         f.back() ^= 1;
         engine::Files::WriteAtomic(path, f);
       },
       "its seal does not match"},
      {"cut short",
       [&](const std::string& path) { engine::Files::WriteAtomic(path, good.substr(0, 30)); },
       "it is shorter than its payload length says"},
      {"over 1 MB",
       [&](const std::string& path) {
         std::string f = good;
         f.resize(FileUtil::kMaxSlotBytes + 1);
         engine::Files::WriteAtomic(path, f);
       },
       "it is larger than 1 MB"},
      {"a named pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); },
       "it is not a regular file"},
      {"a folder", [](const std::string& path) { engine::Files::CreateDirectories(path); },
       "it is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    engine::Application::SetPersistentDataPath(dir.Path());
    PlayerInfo::ResetInstance();
    engine::Files::WriteAtomic(dir.File("playerdata.0"), good);
    Age(dir.File("playerdata.0"), 60);
    c.make(dir.File("playerdata.1"));
    log->Clear();
    PlayerInfo& p = Profile();
    EXPECT_EQ(p.amountOfCoins(), 40) << "the older whole slot loads";
    EXPECT_EQ(log->Count(std::string("The save file playerdata.1 was skipped: ") + c.reason), 1);
    EXPECT_FALSE(p.SavingHeld());
  }
  engine::Application::SetPersistentDataPath(dataDir->Path());
}

TEST_F(SaveFaultsTest, ABlockedSlotNameGivesItsTurnToTheNextSlot) {
  PlayerInfo& p = CleanProfile();  // slots 0 and 1
  // Folders where the next two slots and the old fixed temporary name would go.
  for (const char* name : {"playerdata.2", "playerdata.3", "playerdata.tmp"}) {
    engine::Files::CreateDirectories(dataDir->File(name));
    Age(dataDir->File(name), 3600);
  }
  // A temporary file that a killed save left behind.
  engine::Files::WriteAtomic(dataDir->File("playerdata.tmp.999999999"), "x");
  p.AddCoins(10);
  log->Clear();
  p.SaveIfDirty();
  EXPECT_FALSE(log->Contains("Error saving player info"));
  EXPECT_FALSE(p.IsDirty());
  EXPECT_EQ(FileUtil::TryLoadFile(Slot(4), SaveSeal::IntegrityText()),
            FileUtil::TryLoadFile(Slot(0), SaveSeal::IntegrityText()));
  EXPECT_EQ(Reload().amountOfCoins(), 10);
  // And again round the rotation, past the same folders.
  PlayerInfo& q = PlayerInfo::Instance();
  q.AddCoins(1);
  q.SaveIfDirty();
  EXPECT_FALSE(q.IsDirty());
  EXPECT_EQ(Reload().amountOfCoins(), 11);
  for (const auto& name : engine::Files::ListAll(dataDir->Path()))
    EXPECT_NE(name.rfind("playerdata.tmp.", 0), 0u) << name << " left behind";
}

TEST_F(SaveFaultsTest, CountersNearTheLimitStopThere) {
  const std::string max = std::to_string(INT_MAX);
  WriteSlot(0,
            Payload({{"Stats", "TaskCompleted=" + max},
                     {"NumberOfRuns", max},
                     {"NumberOfRunsSinceLastGuideline", max},
                     {"DonotClickGameOverDoubleCoinViewCount", max},
                     {"GameOverDoubleCoinViewCycleCount", max},
                     {"WallWalkTutorialCount", "Forest," + max},
                     {"CompleteTaskCount", max}}),
            10);
  PlayerInfo& p = Profile();
  ASSERT_EQ(p.numberOfRuns(), INT_MAX);
  p.stats()[Stat::TaskCompleted] += 1;
  EXPECT_EQ(p.stats()[Stat::TaskCompleted], INT_MAX);
  p.RunCompleted();
  EXPECT_EQ(p.numberOfRuns(), INT_MAX);
  p.DonotClickDoubleCoinView();
  p.AddWallWalkingTutorial(EnvType::Forest);
  EXPECT_FALSE(p.CheckWallWalkingTutorial(EnvType::Forest));
  p.ResetGameOverDoubleCoinViewRate();
  EXPECT_EQ(SaturatingAdd(INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(SaturatingAdd(5, -7), -2);
}

}  // namespace
