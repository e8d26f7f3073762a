// Saving and loading the profile: the byte format, the slot choice and what a damaged or
// unreadable slot costs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "src/profile/Helmets.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/RewardManager.h"
#include "src/server/NetworkRequest.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"
#include "tests/profile/ProfileFixture.h"

namespace player_info_save_test {
namespace {

using namespace profile_test;
using C = Characters::CharacterType;

// FillKnownProfile and the committed file belong together: the bytes of the one must equal the
// other. Changing a value below, or adding a saved field, means the file has to be written anew.
class PlayerInfoSaveTest : public ProfileFixture {
 protected:
  // A profile with every kind of saved value set to something other than its default.
  void FillKnownProfile(PlayerInfo& p) {
    p.amountOfCoins(1234);
    p.amountOfKeys(7);
    p.amountOfExp(42);
    p.amountOfLevel(5);
    p.highestScore(98765);
    p.currentCharacter(C::Pia);
    p.currentHelmet(Helmets::HelmType::star);
    p.tutorialStep(5);
    p.tutorialCompleted(true);
    // The task set comes before the progress, because a profile has no progress list until a set
    // has been started.
    p.InitCurrentTaskSet(2, 3, true, 0);
    p.SetCurrentTaskProgress(0, 1);
    p.SetCurrentTaskProgress(1, 2);
    p.SetCurrentTaskProgress(2, 3);
    // The three mission slots come first in the progress list, so entry 3 + 4 is achievement 4.
    p.SetCurrentTaskProgress(3 + 4, 9);
    p.SetCurrentAchivementReward(1, true);
    p.CollectSymbol(C::spike, 12);
    p.UnlockTheme(C::Jack, 1);
    p.UnlockTheme(C::Jack, 3);
    p.ThemeSeen(C::Pia, 2);
    p.UnlockHelmet(Helmets::HelmType::normal);
    p.IncreaseUpgradeAmount(PropType::scorebooster, 4);
    // Raised twice, so that the tier read back is 2 and cannot be confused with a plain unlocked
    // mark.
    p.IncreasePowerupTier(PropType::sprint);
    p.IncreasePowerupTier(PropType::sprint);
    p.AddWallWalkingTutorial(EnvType::Forest);
    p.stats()[Stat::TaskCompleted] = 3;
    p.stats()[Stat::KeysCollected] = 12;
    CelebrationReward r;
    r.CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
    r.rewardType = CelebrationRewardType::character;
    r.amount = 1;
    r.characterType = C::Pia;
    r.helmType = Helmets::HelmType::normal;
    r.powerupType = PropType::_notset;
    // A fixed id keeps the bytes repeatable. It is far beyond 32 bits, so a narrower type on the
    // way out or in would show up.
    r.Uid = 638000000000000000;
    p.AddPendingReward(r);
    // Given explicitly so that the written bytes do not depend on the clock.
    p.lastPlayDate(At(2026, 3, 3, 21, 15, 7));
  }
  // Built from the source directory, so the test finds the file from whatever directory it is
  // started in and an update lands in the source tree.
  static std::string FixturePath() {
    return std::string(GAME_SOURCE_DIR) + "/tests/profile/fixtures/playerdata.golden";
  }
};

TEST_F(PlayerInfoSaveTest, AKnownProfileWritesTheCommittedBytesToBothSlots) {
  PlayerInfo& p = Profile();
  FillKnownProfile(p);
  // One save writes the same content to two slots, so one damaged file still leaves a second copy.
  p.SaveIfDirty();
  auto slot0 = engine::Files::ReadAll(Slot(0));
  auto slot1 = engine::Files::ReadAll(Slot(1));
  // Both optionals are dereferenced below, so the test has to stop here if either file is absent.
  ASSERT_TRUE(slot0 && slot1);
  EXPECT_EQ(*slot0, *slot1);
  // With this variable set the file is rewritten before it is read, so the comparison in that run
  // passes by itself. The changed bytes then have to be judged by looking at the difference.
  if (std::getenv("LANEWILD_UPDATE_FIXTURES")) {
    std::ofstream(FixturePath(), std::ios::binary | std::ios::trunc) << *slot0;
  }
  auto golden = engine::Files::ReadAll(FixturePath());
  ASSERT_TRUE(golden) << FixturePath();
  EXPECT_EQ(*slot0, *golden) << "the save format changed";

  // Read back, the committed file gives the same profile and the same bytes again.
  PlayerInfo::ResetInstance();
  engine::Files::Remove(Slot(0));
  engine::Files::Remove(Slot(1));
  // Slot 3 is neither of the two slots a first save uses, so this also shows that loading looks
  // beyond them.
  engine::Files::WriteAtomic(Slot(3), *golden);
  PlayerInfo& q = Profile();
  EXPECT_FALSE(q.IsDirty());
  EXPECT_EQ(q.amountOfCoins(), 1234);
  EXPECT_EQ(q.currentCharacter(), C::Pia);
  EXPECT_EQ(q.GetCollectedSymbols(C::spike, 0), 12);
  EXPECT_TRUE(q.IsThemeUnlockedForCharacter(C::Jack, 3));
  EXPECT_EQ(q.stats()[Stat::KeysCollected], 12);
  ASSERT_EQ(q.pendingRewards().size(), 1u);
  EXPECT_EQ(q.pendingRewards()[0].Uid, 638000000000000000);
  EXPECT_EQ(q.GetCurrentTier(PropType::sprint), 2);
  // Comparing the rebuilt file covers the fields that are not checked one by one: a value lost or
  // altered by loading would change the bytes.
  EXPECT_EQ(FileUtil::BuildSlotFile(q.BuildPayload(), SaveSeal::IntegrityText()), *golden);
}

TEST_F(PlayerInfoSaveTest, AFirstStartGivesANewProfileThatTheNextSaveWrites) {
  PlayerInfo& p = Profile();
  EXPECT_TRUE(log->Contains("PlayerInfo.InitNew"));
  // A new profile starts dirty; otherwise the first save would skip it and the player would stay
  // without a file.
  EXPECT_TRUE(p.IsDirty());
  EXPECT_EQ(p.amountOfKeys(), 5);
  EXPECT_EQ(p.amountOfLevel(), 1);
  EXPECT_EQ(p.watchFreeVideoTime(), 5);
  EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), 3);
  EXPECT_EQ(p.currentTaskSet(), -1);
  EXPECT_TRUE(p.autoShowChangePlayerName());
  // These two comparisons need a clock that stands still between creating the profile and reading
  // it.
  EXPECT_EQ(p.lastPlayDate(), Clock::UtcNow());
  EXPECT_EQ(p.gameOverFullAdDate(), Clock::Now().Date());
  // Creating the profile writes nothing by itself; the file appears with the save.
  EXPECT_FALSE(engine::Files::Exists(Slot(0)));
  p.SaveIfDirty();
  EXPECT_TRUE(engine::Files::Exists(Slot(0)));
  EXPECT_TRUE(engine::Files::Exists(Slot(1)));
  // A save takes two slots of the rotation, here 0 and 1. Slot 2 belongs to the next one and so
  // betrays a write that should not have happened.
  EXPECT_FALSE(engine::Files::Exists(Slot(2)));
  EXPECT_FALSE(p.IsDirty());
  p.SaveIfDirty();
  EXPECT_FALSE(engine::Files::Exists(Slot(2))) << "a clean profile is not written";
  log->Clear();
  // Taken before the reload, as the text that the loaded profile must reproduce.
  std::string written = p.BuildPayload();
  PlayerInfo& q = Reload();
  EXPECT_FALSE(log->Contains("PlayerInfo.InitNew"));
  EXPECT_EQ(q.BuildPayload(), written);
}

TEST_F(PlayerInfoSaveTest, MissingAndUnreadableValuesTakeTheirDefaults) {
  // The last argument of WriteSlot is an age, so a smaller number means a newer file. The payload
  // mixes readable, unreadable, unknown and absent values, and a bad one may cost that value
  // alone.
  WriteSlot(0,
            Payload({{"AmountOfCoins", "  +77 "},
                     {"WatchFreeVideoTime", "many"},
                     {"HasRated", "TRUE"},
                     {"CurrentHoverboard", "Star"},  // names match exactly
                     {"CurrentCharacter", "99"},     // no such character
                     {"LastPlayTime", "not a date"},
                     {"FirstInstallDate", "12/24/2025 18:30:00"},
                     {"NoSuchKey", "1"},
                     {"AchievementProgress", ""},
                     {"UnlockedHoverboardTypes", "normal,True,bogus,False,star"}},
                    {{"HELMET", 9}, {"gem", 2}}, {{"sprint", 4}, {"gem", 7}}),
            10);
  PlayerInfo& p = Profile();
  EXPECT_FALSE(log->Contains("PlayerInfo.InitNew"));
  // Spaces around a number and a leading plus sign are accepted.
  EXPECT_EQ(p.amountOfCoins(), 77);
  EXPECT_EQ(p.amountOfKeys(), 5);
  // An unreadable value gives 8, not the 5 that a new profile starts with: the two defaults are
  // separate.
  EXPECT_EQ(p.watchFreeVideoTime(), 8);
  EXPECT_TRUE(p.hasRated());
  EXPECT_EQ(p.currentHelmet(), Helmets::HelmType::normal);
  EXPECT_EQ(p.currentCharacter(), C::slick);
  EXPECT_EQ(p.lastPlayDate(), Clock::UtcNow());
  EXPECT_EQ(p.firstInstallDate(), At(2025, 12, 24, 18, 30, 0));
  EXPECT_EQ(p.GetCurrentAchievementAward(19), false);
  EXPECT_EQ(p.GetCurrentTaskProgress(3 + 19), 0);
  // The list is read in pairs of name and flag. Of normal,True, then bogus,False and the unpaired
  // star, just the first leaves an entry.
  EXPECT_TRUE(p.helmetUnlockStatus().GetOr(Helmets::HelmType::normal, false));
  EXPECT_EQ(p.helmetUnlockStatus().Size(), 1u);
  // Counts: names ignore case and every entry is taken; tiers only for the ten tiered kinds.
  EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), 9);
  EXPECT_EQ(p.GetUpgradeAmount(PropType::gem), 2);
  EXPECT_EQ(p.GetCurrentTier(PropType::sprint), 4);
  EXPECT_EQ(p.GetCurrentTier(PropType::gem), 0);
  // Falling back to defaults is no change of the profile, so loading leaves it unmarked.
  EXPECT_FALSE(p.IsDirty());
}

TEST_F(PlayerInfoSaveTest, ListsIndexedByFixedCountsArePaddedOrCutAfterLoading) {
  // Some lists here are too long and some too short. Both must come out at their fixed lengths,
  // because later code indexes them by slot, achievement or character.
  WriteSlot(0,
            Payload({{"CurrentMissionSet", "4"},
                     {"CurrentMissionSetProgress", "5,6,7,8"},
                     {"AchievementProgress", "1,2"},
                     {"AchievementRewardPayedOut", "True"},
                     {"TaskRewardPayedOut", "False,False,True,True,True"},
                     {"CurrentTrialProgress", "305"},
                     {"CollectedCharacterTokens", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"}}),
            10);
  PlayerInfo& p = Profile();
  EXPECT_EQ(p.GetCurrentTaskProgress(2), 7);
  // Entry 3 is the first achievement's 1. The fourth mission value, 8, was cut before the lists
  // were joined; otherwise it would sit here and shift the achievements by one.
  EXPECT_EQ(p.GetCurrentTaskProgress(3), 1);
  EXPECT_EQ(p.GetCurrentTaskProgress(3 + 19), 0);
  EXPECT_TRUE(p.GetCurrentAchievementAward(0));
  EXPECT_FALSE(p.GetCurrentAchievementAward(19));
  EXPECT_TRUE(p.GetIndexTaskRewardPayedOut(2));
  EXPECT_FALSE(p.GetIndexTaskRewardPayedOut(3));
  EXPECT_EQ(p.currentTrialProgress(), (std::vector<int>{305, 0}));
  EXPECT_EQ(p.collectedCharacterTokens().size(), 15u);
  // Seventeen values were saved for fifteen characters. The fifteenth, 15, is the last one kept,
  // and it belongs to Torvik.
  EXPECT_EQ(p.GetCollectedSymbols(C::Torvik, 0), 15);
  // Writing and reading achievements past the end does nothing.
  p.SetCurrentTaskProgress(3 + 25, 5);
  // The lists end at achievement 19, so 25 would write past them if the index were not checked.
  p.SetCurrentAchivementReward(25, true);
  EXPECT_EQ(p.GetCurrentTaskProgress(3 + 25), 0);
  // The saved lists keep the fixed lengths.
  p.Save();
  PlayerInfo& q = Reload();
  EXPECT_EQ(q.GetCurrentTaskProgress(0), 5);
  EXPECT_EQ(q.currentTrialProgress().size(), 2u);
}

TEST_F(PlayerInfoSaveTest, ATokenListShorterThanTheTableLeavesTheRestAtZero) {
  // Tokens are stored by character number: the first value goes to slick and the second, 5, to
  // spike.
  WriteSlot(0, Payload({{"CollectedCharacterTokens", "4,5"}}), 10);
  PlayerInfo& p = Profile();
  EXPECT_EQ(p.GetCollectedSymbols(C::spike, 0), 5);
  EXPECT_EQ(p.GetCollectedSymbols(C::frank, 0), 0);
}

TEST_F(PlayerInfoSaveTest, APayloadThatDoesNotParseFallsBackToTheOlderSlotNotToANewProfile) {
  // What fails a payload: a bad list element, an unknown consumable, bad statistics, a cut-off
  // payload. None of them may cost the older copy.
  const std::vector<std::string> broken = {
      Payload({{"AmountOfCoins", "9"}, {"AchievementProgress", "1,,2"}}),
      Payload({{"AmountOfCoins", "9"}, {"TaskRewardPayedOut", "True,maybe"}}),
      Payload({{"AmountOfCoins", "9"}}, {{"rocket", 1}}),
      Payload({{"AmountOfCoins", "9"}, {"Stats", "TaskCompleted=3;"}}),
      Payload({{"AmountOfCoins", "9"}}).substr(0, 20),
  };
  for (size_t i = 0; i < broken.size(); ++i) {
    SCOPED_TRACE(i);
    // A directory of its own for each case, so that slots and kept copies of the previous case
    // cannot satisfy the checks.
    testing_support::TempDir dir;
    engine::Application::SetPersistentDataPath(dir.Path());
    // The path is switched before the instance is dropped, so the next Profile() loads from the
    // new directory.
    PlayerInfo::ResetInstance();
    WriteSlot(0, Payload({{"AmountOfCoins", "100"}}), 60);
    WriteSlot(1, Payload({{"AmountOfCoins", "100"}}), 59);
    // The broken pair is younger, 20 and 19 against 60 and 59, so loading meets slots 3 and 2
    // before it reaches a good file.
    WriteSlot(2, broken[i], 20);
    WriteSlot(3, broken[i], 19);
    log->Clear();
    PlayerInfo& p = Profile();
    EXPECT_EQ(p.amountOfCoins(), 100);
    EXPECT_FALSE(log->Contains("PlayerInfo.InitNew"));
    // Each skipped file is named with the reason.
    EXPECT_TRUE(log->Contains("The save file playerdata.3 was skipped: "));
    EXPECT_TRUE(log->Contains("The save file playerdata.2 was skipped: "));
    // The newer files are kept aside before the rotation can reach them, once.
    EXPECT_TRUE(engine::Files::Exists(Base() + ".bad.2"));
    EXPECT_TRUE(engine::Files::Exists(Base() + ".bad.3"));
    PlayerInfo::ResetInstance();
    PlayerInfo& again = Profile();
    // The damaged slots are still there on the second start, but they already have copies. Without
    // that check the directory would grow with each start.
    EXPECT_FALSE(engine::Files::Exists(Base() + ".bad.3-1")) << "no second copy on the next start";
    // The next save goes after the newest file, leaving the older good copy alone.
    again.AddCoins(1);
    // The newest file is in slot 3, so this save takes 4 and then 0, and slot 1 keeps its 100
    // coins.
    again.SaveIfDirty();
    EXPECT_EQ(Reload().amountOfCoins(), 101);
    PlayerInfo::ResetInstance();
  }
  // The last temporary directory is gone by now, so the path goes back to the fixture's own.
  engine::Application::SetPersistentDataPath(dataDir->Path());
}

TEST_F(PlayerInfoSaveTest, WhenNoSlotReadsTheFilesAreKeptAsideBeforeANewProfileIsWritten) {
  // The coins are readable but the statistics are not, which fails the payload as a whole.
  std::string bad = Payload({{"AmountOfCoins", "500"}, {"Stats", "x"}});
  WriteSlot(0, bad, 30);
  WriteSlot(4, bad, 20);
  engine::Files::WriteAtomic(Slot(1), "damaged");
  // A candidate without a slot number, sealed with another text: its payload has the same content,
  // but the seal does not match.
  engine::Files::WriteAtomic(
      Base(), FileUtil::BuildSlotFile(bad, "another seal another seal another seal another s"));
  PlayerInfo& p = Profile();
  EXPECT_TRUE(log->Contains("PlayerInfo.InitNew"));
  // None of the 500 coins may leak from a failed payload into the new profile.
  EXPECT_EQ(p.amountOfCoins(), 0);
  EXPECT_TRUE(log->Contains("kept copies"));
  for (const char* suffix : {".bad.0", ".bad.1", ".bad.4", ".bad"})
    EXPECT_TRUE(engine::Files::Exists(Base() + suffix)) << suffix;
  // The copy is the original file byte for byte, so nothing that could still be recovered is lost.
  EXPECT_EQ(engine::Files::ReadAll(Base() + ".bad.0"),
            FileUtil::BuildSlotFile(bad, SaveSeal::IntegrityText()));
  // Three saves go all the way round the rotation; the copies stay and are never loaded.
  for (int i = 0; i < 3; ++i) {
    p.AddCoins(1);
    p.SaveIfDirty();
  }
  EXPECT_TRUE(engine::Files::Exists(Base() + ".bad.4"));
  auto candidates = FileUtil::GetFilesForPath(Base(), false);
  // A copy counted as a candidate could be loaded later, or could move the rotation.
  for (const auto& c : candidates) EXPECT_EQ(c.find(".bad"), std::string::npos) << c;
  EXPECT_EQ(Reload().amountOfCoins(), 3);
}

TEST_F(PlayerInfoSaveTest, APendingRewardThatDoesNotParseIsDroppedAndTheRestLoads) {
  CelebrationReward good;
  good.CelebrationRewardOrigin = CelebrationRewardOrigin::HelmetUnlock;
  good.rewardType = CelebrationRewardType::specialHelm;
  good.helmType = Helmets::HelmType::star;
  good.Uid = 42;
  // Entries are separated by semicolons. The second has too few fields and the third has x where
  // the amount belongs, so the entry with id 42 alone remains.
  std::string text = good.ToString() + ";Chest,coins,5;" +
                     "NewHighScore,highscore,x,slick,0,normal,helmPower,_notset,7,1,0,";
  WriteSlot(0, Payload({{"AmountOfCoins", "3"}, {"PendingRewards", text}}), 10);
  PlayerInfo& p = Profile();
  EXPECT_EQ(p.amountOfCoins(), 3);
  ASSERT_EQ(p.pendingRewards().size(), 1u);
  EXPECT_EQ(p.pendingRewards()[0].Uid, 42);
  EXPECT_EQ(p.pendingRewards()[0].helmType, Helmets::HelmType::star);
  EXPECT_FALSE(p.IsDirty());
}

TEST_F(PlayerInfoSaveTest, WhileLoadingInstanceAnswersTheProfileBeingLoadedAndSavesWait) {
  // The level upload runs inside the load (the player's public record sends it to the server at
  // once); what it reaches must be this profile, and a save it asks for must not write a
  // half-built one.
  struct LevelUploads : ServerTransport {
    std::function<void()> onLevel;
    void Send(NetworkConnect::RequestCommand c, const Params& params, bool,
              std::function<void(const std::string&)>) override {
      auto key = params.find("key");
      // An empty std::function throws when called, so the callback is tested as well. The test
      // clears it later on.
      if (c == NetworkConnect::RequestCommand::UploadStringData && key != params.end() &&
          key->second == "playerLevel" && onLevel)
        onLevel();
    }
    void Get(const std::string&, std::function<void(bool, const std::string&)>) override {}
  };
  auto transport = std::make_unique<LevelUploads>();
  // Ownership passes to NetworkRequest below; this pointer stays for setting the callback and is
  // good as long as the transport is installed.
  LevelUploads* uploads = transport.get();
  std::vector<PlayerInfo*> seen;
  uploads->onLevel = [&] {
    // Called from inside the load. If Instance() started a second load here, the pointer collected
    // would not be the profile returned at the end.
    PlayerInfo& p = PlayerInfo::Instance();
    seen.push_back(&p);
    p.SaveIfDirty();
    EXPECT_FALSE(engine::Files::Exists(Slot(0))) << "no save while loading";
  };
  // The transport, the user, the server time and the public record must all be in place before the
  // profile is first asked for, because the upload happens during that load.
  NetworkRequest::Instance().SetTransport(std::move(transport));
  SecondManager::Instance().SetUserId("me");
  ServeTimeUpdate::Instance().SetServerTime(1796817600);
  ServerManager::Instance().RequestUserInformation(PlatFormType::guest, "me");
  ASSERT_EQ(PlayerInfo::TryInstance(), nullptr) << "the records are made before the profile";
  PlayerInfo& p = Profile();
  // The reload at the end sends the level again, when slot 0 exists, and the callback's check for
  // no file would then fail.
  uploads->onLevel = nullptr;
  ASSERT_EQ(seen.size(), 1u) << "one profile, loaded once";
  EXPECT_EQ(seen[0], &p);
  // The new profile was written once loading had ended, whole.
  ASSERT_TRUE(engine::Files::Exists(Slot(0)));
  EXPECT_FALSE(p.IsDirty());
  // Three helmets are part of a new profile, so finding them again shows that the file was not
  // written from a half-built one.
  EXPECT_EQ(Reload().GetUpgradeAmount(PropType::helmet), 3);
}

TEST_F(PlayerInfoSaveTest, ASaveThatCannotWriteLogsAndStaysDirty) {
  PlayerInfo& p = Profile();
  // A directory under the name of each of the five slots makes every attempt to write a file there
  // fail.
  for (int i = 0; i < 5; ++i) engine::Files::CreateDirectories(Slot(i));
  p.SaveIfDirty();
  EXPECT_TRUE(log->Contains("Error saving player info: All attempts to write failed"));
  // The mark stays, so a later save tries again instead of taking the profile for stored.
  EXPECT_TRUE(p.IsDirty());
}

TEST_F(PlayerInfoSaveTest, OnceAStatisticChangedEverySaveWrites) {
  PlayerInfo& p = CleanProfile();
  // The most recent slot shows whether a save took place, since each write moves on by two: 1,
  // then 3, then 0 after passing 4.
  EXPECT_EQ(FileUtil::GetMostRecentSlot(Base(), false), 1);
  p.SaveIfDirty();
  EXPECT_EQ(FileUtil::GetMostRecentSlot(Base(), false), 1);
  p.stats()[Stat::ChestesOpened] += 1;
  p.SaveIfDirty();
  EXPECT_EQ(FileUtil::GetMostRecentSlot(Base(), false), 3);
  // Nothing changed since the last save, yet it writes: saving does not clear the mark of the
  // statistics.
  p.SaveIfDirty();
  EXPECT_EQ(FileUtil::GetMostRecentSlot(Base(), false), 0);
  // Loaded statistics start clean.
  PlayerInfo& q = Reload();
  EXPECT_FALSE(q.stats().dirty());
  EXPECT_EQ(q.stats()[Stat::ChestesOpened], 1);
}

}  // namespace
}  // namespace player_info_save_test
