// The profile's setters (clamps, dirty marks, events) and the rules built on its members.

#include "src/profile/PlayerInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "src/app/NotificationsObserver.h"
#include "src/app/OrbisSdk.h"
#include "src/meta/UpgradeScreen.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/Upgrades.h"
#include "src/profile/Achievements.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/RewardManager.h"
#include "src/profile/TasksData.h"
#include "src/profile/TasksManager.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/rewards/TrialManager.h"
#include "src/run/GameStats.h"
#include "src/server/NetworkRequest.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using namespace profile_test;
using C = Characters::CharacterType;

// The achievements serve as measuring devices here. They sit behind the three mission slots in the
// progress list, so what the profile reports to the missions engine can be read back from the
// profile itself.
class PlayerInfoTest : public ProfileFixture {
 protected:
  // Achievements that keep what the missions engine is told: a sum for each counted target,
  // the last total for the absolute ones.
  static constexpr TaskTarget kWatched[] = {TaskTarget::HaveCharacters, TaskTarget::DailyQuests,
                                            TaskTarget::DailyQuestInRow, TaskTarget::PowPropTimes,
                                            TaskTarget::PowPropLevels};
  void WatchReports() {
    // Replaces the template table by an empty one and keeps a reference to fill it.
    auto& templates = TasksData::taskTemplates().emplace();
    std::vector<Task> tasks(Achievements::NUMBER_OF_ACHIEVEMENTS);
    for (size_t i = 0; i < std::size(kWatched); ++i) {
      auto type = static_cast<TaskType>(100 + i);  // any kind: the template links it
      TaskTemplate t;
      t.taskTarget = kWatched[i];
      // These two targets report a total, such as a tier sum, so a new report has to replace the
      // old value. The others add up.
      t.completeIfEqual =
          kWatched[i] == TaskTarget::PowPropTimes || kWatched[i] == TaskTarget::PowPropLevels;
      templates.Set(type, t);
      // An aim of a million is out of reach for these tests, so no achievement completes and
      // disturbs the count.
      tasks[i] = Task(type, 1000000);
    }
    // The remaining achievements have type none and still need a template.
    templates.Set(TaskType::none, TaskTemplate{});
    Achievements::achievementArray() = tasks;
    Achievements::achievementInfo() = std::vector<AchievementInfo>(tasks.size());
  }
  // Entry 3 + i matches the order in which WatchReports laid out kWatched. A target that is not
  // watched gives -1, which cannot pass for a count.
  int Reported(TaskTarget t) {
    for (size_t i = 0; i < std::size(kWatched); ++i)
      if (kWatched[i] == t) return PlayerInfo::Instance().GetCurrentTaskProgress(3 + int(i));
    return -1;
  }
};

TEST_F(PlayerInfoTest, EverySetterClampsMarksAndRaisesAsItsGroupSays) {
  struct Case {
    const char* name;
    std::function<void(PlayerInfo&)> set;
    std::function<int64_t(PlayerInfo&)> get;
    int64_t expected;
    bool dirty;
    // A pointer to a member event, for setters that raise something besides the four counted
    // events. Null means there is nothing more to check.
    engine::Event<> PlayerInfo::*event;  // raised once when set
  };
  // The groups differ when the value stays the same: runs and character leave the profile clean,
  // while the play count and the video count mark it anyway. Values out of range are clamped, not
  // refused.
  const Case cases[] = {
      {"coins below 0", [](PlayerInfo& p) { p.amountOfCoins(-5); },
       [](PlayerInfo& p) { return p.amountOfCoins(); }, 0, true, nullptr},
      {"coins overflow",
       [](PlayerInfo& p) {
         // INT_MAX plus 10 would wrap to a negative number in plain int arithmetic; the sum has to
         // stop at INT_MAX.
         p.amountOfCoins(INT_MAX);
         p.AddCoins(10);
       },
       [](PlayerInfo& p) { return p.amountOfCoins(); }, INT_MAX, true, nullptr},
      {"keys below 0", [](PlayerInfo& p) { p.amountOfKeys(-1); },
       [](PlayerInfo& p) { return p.amountOfKeys(); }, 0, true, nullptr},
      {"keys overflow", [](PlayerInfo& p) { p.AddKeys(INT_MAX); },
       [](PlayerInfo& p) { return p.amountOfKeys(); }, INT_MAX, true, nullptr},
      {"experience overflow",
       [](PlayerInfo& p) {
         p.amountOfExp(3);
         p.AddExp(INT_MAX);
       },
       [](PlayerInfo& p) { return p.amountOfExp(); }, INT_MAX, true, nullptr},
      {"level 0", [](PlayerInfo& p) { p.amountOfLevel(0); },
       [](PlayerInfo& p) { return p.amountOfLevel(); }, 1, true, nullptr},
      {"level 5000", [](PlayerInfo& p) { p.amountOfLevel(5000); },
       [](PlayerInfo& p) { return p.amountOfLevel(); }, 999, true, nullptr},
      {"lower best score", [](PlayerInfo& p) { p.highestScore(-3); },
       [](PlayerInfo& p) { return p.highestScore(); }, 0, false, nullptr},
      {"higher best score", [](PlayerInfo& p) { p.highestScore(30); },
       [](PlayerInfo& p) { return p.highestScore(); }, 30, true, nullptr},
      {"player segment 7", [](PlayerInfo& p) { p.playerLevel(7); },
       [](PlayerInfo& p) { return p.playerLevel(); }, 3, true, nullptr},
      {"free chests below 0", [](PlayerInfo& p) { p.openFreeChestCount(-4); },
       [](PlayerInfo& p) { return p.openFreeChestCount(); }, 0, false, nullptr},
      {"tasks completed", [](PlayerInfo& p) { p.completeTaskCount(2); },
       [](PlayerInfo& p) { return p.completeTaskCount(); }, 2, true, nullptr},
      {"same runs", [](PlayerInfo& p) { p.numberOfRuns(0); },
       [](PlayerInfo& p) { return p.numberOfRuns(); }, 0, false, nullptr},
      {"other runs", [](PlayerInfo& p) { p.numberOfRuns(4); },
       [](PlayerInfo& p) { return p.numberOfRuns(); }, 4, true, nullptr},
      {"same character", [](PlayerInfo& p) { p.currentCharacter(C::slick); },
       [](PlayerInfo& p) { return (int)p.currentCharacter(); }, 0, false, nullptr},
      {"same play count", [](PlayerInfo& p) { p.playOnceTimes(0); },
       [](PlayerInfo& p) { return p.playOnceTimes(); }, 0, true, nullptr},
      {"same video count", [](PlayerInfo& p) { p.watchFreeVideoTime(5); },
       [](PlayerInfo& p) { return p.watchFreeVideoTime(); }, 5, true, nullptr},
      {"double score", [](PlayerInfo& p) { p.doubleScore(true); },
       [](PlayerInfo& p) { return p.doubleScore(); }, 1, false,
       &PlayerInfo::onScoreMultiplierChanged},
      {"task sum from set",
       [](PlayerInfo& p) {
         // The set is started and then saved, so the later check shows whether reading the sum
         // marks the profile.
         p.InitCurrentTaskSet(4, 3, false, 0);
         p.Save();
       },
       [](PlayerInfo& p) { return p.taskCompletedSum(); }, 5, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new profile that has been saved once. Without removing the two slots
    // it would load the values of the case before.
    PlayerInfo::ResetInstance();
    engine::Files::Remove(Slot(0));
    engine::Files::Remove(Slot(1));
    PlayerInfo& p = CleanProfile();
    // Handlers are attached after the profile is ready, so events raised while it was being
    // created are not counted.
    int coins = 0, keys = 0, exp = 0, level = 0, other = 0;
    p.onCoinsChanged += [&] { ++coins; };
    p.onKeysChanged += [&] { ++keys; };
    p.onExpChanged += [&] { ++exp; };
    p.onLevelChanged += [&] { ++level; };
    if (c.event) (p.*c.event) += [&] { ++other; };
    c.set(p);
    // The getter runs before the dirty check, so a getter that marked the profile would be noticed
    // too.
    EXPECT_EQ(c.get(p), c.expected);
    EXPECT_EQ(p.IsDirty(), c.dirty);
    std::string n = c.name;
    // The beginning of the case name says which event is due: rfind with position 0 asks whether
    // the name starts with that word. Renaming a case can therefore change what it expects.
    EXPECT_EQ(coins > 0, n.rfind("coins", 0) == 0);
    EXPECT_EQ(keys > 0, n.rfind("keys", 0) == 0);
    EXPECT_EQ(exp > 0, n.rfind("experience", 0) == 0);
    // Exactly one for a level, but at least one for the others, since the overflow cases set their
    // value twice.
    EXPECT_EQ(level, n.rfind("level", 0) == 0 ? 1 : 0);
    if (c.event) {
      EXPECT_EQ(other, 1);
    }
  }
}

TEST_F(PlayerInfoTest, TheLevelSetterUploadsAndReportsEvenWhenTheLevelStays) {
  // The player's public record sends each level it is handed to the server.
  struct Uploads : ServerTransport {
    std::vector<std::string> levels;
    void Send(NetworkConnect::RequestCommand c, const Params& params, bool,
              std::function<void(const std::string&)>) override {
      auto key = params.find("key"), value = params.find("value");
      if (c == NetworkConnect::RequestCommand::UploadStringData && key != params.end() &&
          key->second == "playerLevel" && value != params.end())
        levels.push_back(value->second);
    }
    void Get(const std::string&, std::function<void(bool, const std::string&)>) override {}
  };
  PlayerInfo& p = CleanProfile();
  auto transport = std::make_unique<Uploads>();
  // The transport is moved into NetworkRequest below, so the test keeps a plain pointer for
  // reading the list.
  Uploads* uploads = transport.get();
  NetworkRequest::Instance().SetTransport(std::move(transport));
  SecondManager::Instance().SetUserId("me");
  ServeTimeUpdate::Instance().SetServerTime(1796817600);
  // Creates the public record that forwards the level. Without it the setter would have nothing to
  // send through.
  ServerManager::Instance().RequestUserInformation(PlatFormType::guest, "me");
  // Signing in may already have sent a level or a statistic, so both lists are emptied just before
  // the calls under test.
  uploads->levels.clear();
  OrbisSdk::SentStatistics().clear();
  int raised = 0;
  p.onLevelChanged += [&] { ++raised; };
  // A clean profile is at level 1 already, so both calls set the value it has. Two events, two
  // uploads and two statistics show that there is no shortcut for an equal level.
  p.amountOfLevel(1);
  p.amountOfLevel(1);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(uploads->levels, (std::vector<std::string>{"1", "1"}));
  ASSERT_EQ(OrbisSdk::SentStatistics().size(), 2u);
  EXPECT_EQ(OrbisSdk::SentStatistics()[0].c, "level_up");
  EXPECT_TRUE(p.IsDirty());
}

TEST_F(PlayerInfoTest, TutorialCompletedNeedsTheStepPastFour) {
  PlayerInfo& p = Profile();
  // The flag is set once, ahead of the step. The getter joins the two, so step 4 hides the flag
  // and step 5 reveals it without setting it again.
  p.tutorialCompleted(true);
  p.tutorialStep(4);
  EXPECT_FALSE(p.tutorialCompleted());
  p.tutorialStep(5);
  EXPECT_TRUE(p.tutorialCompleted());
}

TEST_F(PlayerInfoTest, TokensSaturateAndOnlyTheTableHasEntries) {
  WatchReports();
  PlayerInfo& p = Profile();
  int collected = 0;
  p.OnSymbolCollected += [&](C) { ++collected; };
  p.CollectSymbol(C::Caesar, 5);
  // Adding INT_MAX to the 5 already there would overflow, so the sum stops at INT_MAX. This second
  // call goes further beyond the price but must not report the character twice.
  p.CollectSymbol(C::Caesar, INT_MAX);
  EXPECT_EQ(p.GetCollectedSymbols(C::Caesar, 0), INT_MAX);
  EXPECT_TRUE(p.IsCollectionComplete(C::Caesar));
  EXPECT_EQ(Reported(TaskTarget::HaveCharacters), 1) << "reported when the price is first reached";
  EXPECT_EQ(collected, 2);
  // The first call brings the count exactly to 0, and the second would take it to -10 without the
  // lower limit.
  p.DecreaseSymbol(C::Caesar, INT_MAX);
  p.DecreaseSymbol(C::Caesar, 10);
  EXPECT_EQ(p.GetCollectedSymbols(C::Caesar, 0), 0);
  // `none` is past the fifteen-character table: reads give 0, writes only log.
  log->Clear();
  p.CollectSymbol(C::none, 3);
  EXPECT_EQ(p.GetCollectedSymbols(C::none, 0), 0);
  EXPECT_EQ(log->Errors(), 1);
  // A refused write raises no event, so listeners are not told of tokens that do not exist.
  EXPECT_EQ(collected, 2);
  EXPECT_FALSE(p.IsCollectionComplete(C::none));
}

TEST_F(PlayerInfoTest, ANewProfileWithoutACharacterTableHasNoTokens) {
  // The token list gets its length when the profile is created, so the table must be emptied
  // before the first Profile().
  Characters::characterData().Clear();
  PlayerInfo& p = Profile();
  EXPECT_TRUE(p.collectedCharacterTokens().empty());
  // There is no entry to write to, so the token is dropped instead of the list growing.
  p.CollectSymbol(C::slick, 1);
  EXPECT_EQ(p.GetCollectedSymbols(C::slick, 0), 0);
  p.Save();
  EXPECT_EQ(Reload().collectedCharacterTokens().size(), 0u);
}

TEST_F(PlayerInfoTest, OwnershipTokensAndOutfitsFollowTheTables) {
  auto& themes = CharacterThemes::characterCustomThemes();
  CharacterTheme bought;  // coins by default
  bought.price = 900;
  CharacterTheme tokenOutfit;
  tokenOutfit.unlockType = Characters::UnlockType::symbols;
  tokenOutfit.price = 20;
  // Outfit 0 is the default and is not in this list, so the two entries have the numbers 1 and 2.
  themes[C::frank] = {bought, tokenOutfit};
  PlayerInfo& p = Profile();
  // frank is bought with coins; his second outfit with 20 tokens beyond his price.
  EXPECT_EQ(p.GetCollectedSymbolsTotalPrice(C::frank), 20);
  EXPECT_EQ(p.GetCollectedSymbolsTotalPrice(C::spike), 50);
  EXPECT_EQ(p.GetCollectedSymbolsTotalPrice(C::slick), -1);
  EXPECT_FALSE(p.IsSymbolUseful(C::slick));
  EXPECT_TRUE(p.IsSymbolUseful(C::spike));
  int unlocked = 0;
  p.OnCharacterOutfitUnlocked += [&](C) { ++unlocked; };
  // One token short of the price at first; the next one brings the count to 20 and unlocks the
  // outfit without a further call.
  p.CollectSymbol(C::frank, 19);
  EXPECT_FALSE(p.IsThemeUnlockedForCharacter(C::frank, 2));
  p.CollectSymbol(C::frank, 1);
  EXPECT_EQ(p.GetCollectedSymbols(C::frank, 2), 20) << "frank is not owned: every token counts";
  EXPECT_TRUE(p.IsThemeUnlockedForCharacter(C::frank, 2));
  EXPECT_EQ(unlocked, 1);
  // Unlocking again changes nothing and raises nothing.
  p.Save();
  p.UnlockTheme(C::frank, 2);
  EXPECT_EQ(unlocked, 1);
  EXPECT_FALSE(p.IsDirty());
  // The default outfit counts as unlocked although it was not entered anywhere.
  EXPECT_TRUE(p.IsThemeUnlockedForCharacter(C::frank, 0));
  // Selections: the default outfit is no entry; an index past the list reads 0.
  p.currentCharacter(C::frank);
  p.currentThemeIndex(2);
  EXPECT_EQ(p.currentThemeIndex(), 2);
  // The list ends at outfit 2, so 7 must not come back as an index that callers would use.
  p.SetLastSelectedTheme(C::frank, 7);
  EXPECT_EQ(p.GetIndexForLastSelectedTheme(C::frank), 0);
  p.SetLastSelectedTheme(C::spike, 1);
  EXPECT_EQ(p.GetIndexForLastSelectedTheme(C::spike), 0) << "spike has no outfits";
  EXPECT_EQ(p.HasThemeUnlockedForCharactersNum(), 1 + 1);  // frank's outfit and slick
  // Of frank's two outfits the one sold for coins is still locked.
  EXPECT_EQ(p.GetLockSkinNum(), 1);
  // Purchasable: frank needs level 3 and 5000 coins.
  p.amountOfCoins(5000);
  EXPECT_FALSE(p.CanUnlockCharacter(C::frank));
  p.amountOfLevel(3);
  EXPECT_TRUE(p.CanUnlockCharacter(C::frank));
  EXPECT_TRUE(p.CanUnlockCharacter());
  // One coin below the price. The call without an argument asks whether there is at least one
  // character to buy, and now there is none.
  p.amountOfCoins(4999);
  EXPECT_FALSE(p.CanUnlockCharacter());
}

TEST_F(PlayerInfoTest, ConsumablesAndTiersOnlyForTheirKinds) {
  WatchReports();
  PlayerInfo& p = Profile();
  int amounts = 0, tiers = 0;
  p.onPowerupAmountChanged += [&] { ++amounts; };
  p.onPowerupTireChanged += [&](PropType) { ++tiers; };
  // A negative step from 0 must not leave a debt that later pickups would first have to pay off.
  p.IncreaseUpgradeAmount(PropType::headstart2000, -5);
  EXPECT_EQ(p.GetUpgradeAmount(PropType::headstart2000), 0);
  p.IncreaseUpgradeAmount(PropType::flypack, 1);
  EXPECT_TRUE(log->Contains("Trying to increase upgrade amount for a non-consumable"));
  // A new profile owns three helmets, so using one leaves 2.
  p.UseUpgrade(PropType::helmet);
  EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), 2);
  p.UseUpgrade(PropType::flypack);
  EXPECT_EQ(amounts, 2);
  p.IncreasePowerupTier(PropType::shield);
  // gem is no tiered kind: the call logs, and neither the tier event nor the sum below moves.
  p.IncreasePowerupTier(PropType::gem);
  EXPECT_TRUE(log->Contains("Trying to increase tier for a non-tiered upgrade"));
  EXPECT_EQ(tiers, 1);
  EXPECT_EQ(p.GetUpgradeTierSum(), 1);
  // The other tiered kinds are still at 0, so one raised kind does not lift the lowest tier.
  EXPECT_EQ(p.GetLowestTier(), 0);
  // The two reported totals equal the tier sum and the lowest tier read just above.
  EXPECT_EQ(Reported(TaskTarget::PowPropTimes), 1);
  EXPECT_EQ(Reported(TaskTarget::PowPropLevels), 0);
}

TEST_F(PlayerInfoTest, DurationsComeFromTheTierAndTheCharacterSkill) {
  Upgrade magnet;
  // Indexed by tier: 10 at tier 0, 20 at tier 1 and nothing beyond. There is a single extra text,
  // for tier 0.
  magnet.durations = std::vector<float>{10, 20};
  magnet.plusDescrip = std::vector<std::string>{"+1"};
  magnet.speed = 3;
  Upgrades::upgrades()[PropType::coinmagnet] = magnet;
  Upgrades::upgrades()[PropType::headstart2000] = magnet;
  // The skill opens at level 2 and adds 50 percent to the magnet: 10 becomes 15, and at tier 1 20
  // becomes 30.
  CharSkillConfig::AllcharSkilData()[C::slick] = {{"", "", 2, 50, CharSkillType::magnet_up}};
  PlayerInfo& p = Profile();
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::coinmagnet), 10)
      << "the skill is locked below level 2";
  p.amountOfLevel(2);
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::coinmagnet), 15);
  p.IncreasePowerupTier(PropType::coinmagnet);
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::coinmagnet), 30);
  // A known upgrade whose text list is too short gives X, whereas a kind without an upgrade entry
  // gives an empty text, as checked at the end.
  EXPECT_EQ(p.GetplusDescrip(PropType::coinmagnet), "X") << "no text for tier 1";
  p.IncreasePowerupTier(PropType::coinmagnet);
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::coinmagnet), 0) << "past the last tier";
  // This overload takes a prize kind and maps it to the power-up. Headspirnt has the same
  // durations but keeps its plain 10, and Coin has no power-up and gives 0.
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PrizeEntryType::Headspirnt), 10)
      << "head start has no skill";
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PrizeEntryType::Coin), 0);
  EXPECT_FLOAT_EQ(p.GetPowerupSpeed(PropType::coinmagnet), 3);
  EXPECT_FLOAT_EQ(p.GetPowerupSpeed(PropType::shield), 0);
  EXPECT_EQ(p.GetplusDescrip(PropType::shield), "");
}

TEST_F(PlayerInfoTest, AnUpgradePricedAtExactlyTheBalanceIsNotCounted) {
  Upgrade shield;
  // The price to pay is the one of the next tier, so an upgrade still at tier 0 costs 1000.
  shield.pricesRaw = std::vector<int>{0, 1000, 2000};
  Upgrades::upgrades()[PropType::shield] = shield;
  Upgrades::upgrades()[PropType::sprint] = shield;
  PlayerInfo& p = Profile();
  p.amountOfCoins(1000);
  EXPECT_EQ(p.CanIncreasePowerup(), 0);
  // The balance has to be above the price: 1001 pays for either kind. The kinds are counted one by
  // one, not as if bought together.
  p.amountOfCoins(1001);
  EXPECT_EQ(p.CanIncreasePowerup(), 2);
  // With a free upgrade on offer the offered kind is left out, and the offer itself counts.
  GameStats::Instance().tutorialUpgradeSkill(1);
  UpgradeScreen::curFreeType() = PropType::shield;
  // sprint is affordable and counts once; shield is left out as the offered kind, and the offer
  // adds the other one.
  EXPECT_EQ(p.CanIncreasePowerup(), 1 + 1);
}

TEST_F(PlayerInfoTest, TheScoreMultiplierAddsLevelBoostersAndSkillAndDoubles) {
  Upgrade plus;
  // The multiplier is whole: 2.9 is cut to 2, not rounded to 3.
  plus.durations = std::vector<float>{2.9f};
  Upgrades::upgrades()[PropType::plusMultiplier] = plus;
  Upgrade booster;
  booster.durations = std::vector<float>{5};
  Upgrades::upgrades()[PropType::scorebooster] = booster;
  // This skill is open from level 0 and adds 3.
  CharSkillConfig::AllcharSkilData()[C::slick] = {{"", "", 0, 3, CharSkillType::multiple}};
  PlayerInfo& p = Profile();
  p.amountOfLevel(4);
  EXPECT_EQ(p.scoreMultiplier(), 4 + 2 + 3);
  // The booster's 5 counts only while it is active in the current run.
  GameStats::Instance().scoreBooster5Activated = true;
  EXPECT_EQ(p.scoreMultiplier(), 4 + 2 + 3 + 5);
  p.doubleScore(true);
  // Doubling comes last and covers the whole sum: 4 + 2 + 3 + 5 = 14 becomes 28.
  EXPECT_EQ(p.scoreMultiplier(), 2 * (4 + 2 + 3 + 5));
  EXPECT_EQ(p.rawMultiplier(), 1);
  // The part that comes from the task set stops at 30, so set 40 gives no more than that. Level,
  // boosters and doubling do not enter it.
  p.InitCurrentTaskSet(40, 3, true, 0);
  EXPECT_EQ(p.rawMultiplier(), 30);
}

TEST_F(PlayerInfoTest, MissionSlotsAndAchievementsStayInsideTheirLists) {
  PlayerInfo& p = Profile();
  EXPECT_EQ(p.GetCurrentTaskProgress(1), 0) << "no progress list yet";
  // The index of the last claimed slot is static and may hold a value from before; -1 says that no
  // slot was claimed.
  TasksManager::CurCompleteIdx() = -1;
  p.InitCurrentTaskSet(2, 3, true, -1);
  p.SetCurrentTaskProgress(0, 4);
  p.SetCurrentTaskProgress(2, 6);
  // Names slot 2 as claimed. Starting the next set then clears that slot and lets slot 0 keep its
  // 4, so a player does not lose progress on unfinished tasks.
  TasksManager::CurCompleteIdx() = 2;
  p.InitCurrentTaskSet(3, 3, true, -1);
  EXPECT_EQ(p.GetCurrentTaskProgress(0), 4);
  EXPECT_EQ(p.GetCurrentTaskProgress(2), 0) << "only the claimed slot restarts";
  // A negative index is ignored on writing and reads 0, instead of reaching in front of the list.
  p.SetCurrentTaskProgress(-1, 9);
  EXPECT_EQ(p.GetCurrentTaskProgress(-1), 0);
  p.SetCurrentTaskRewardTrue(1);
  // Slots run from 0 to 2, so 3 is refused, and the claimed index below is still 1 from the call
  // before.
  p.SetCurrentTaskRewardTrue(3);
  EXPECT_TRUE(p.GetIndexTaskRewardPayedOut(1));
  EXPECT_FALSE(p.GetIndexTaskRewardPayedOut(3));
  EXPECT_EQ(TasksManager::CurCompleteIdx(), 1);
  EXPECT_TRUE(engine::Prefs::HasKey("TASKIDX1")) << "the slot's next set is stored";
  EXPECT_TRUE(p.TaskRewardAnyPayed());
  p.ResetTaskReward();
  EXPECT_FALSE(p.TaskRewardAnyPayed());
  int badgeRefreshes = 0;
  NotificationsObserver::Instance().RegisterUpdateNotificationValue(
      NotificationType::AchiementFinished, [&] { return ++badgeRefreshes, false; });
  // Achievement 19 is the last of twenty; 20 reads false.
  p.SetCurrentAchivementReward(19, true);
  EXPECT_TRUE(p.GetCurrentAchievementAward(19));
  EXPECT_FALSE(p.GetCurrentAchievementAward(20));
  EXPECT_EQ(badgeRefreshes, 1) << "a claimed reward refreshes the achievement badge";
}

// ---- the clocks ----

TEST_F(PlayerInfoTest, TheLogInStreakCountsLocalDaysAcrossTheYearEnd) {
  // The payout needs a table that is not empty. Seven entries also keep these short streaks from
  // wrapping.
  DailyLandingAwards::awards() = std::vector<DailyLandingAward>(7);
  struct Case {
    // Both times are UTC while the streak follows local dates. With the clock 60 minutes ahead,
    // the local day changes at 23:00 UTC.
    DateTime paidUtc, loginUtc;
    bool isToday;
    int streak;  // after one payout the streak is 1
  } cases[] = {
      {At(2026, 3, 4, 10), At(2026, 3, 4, 22, 30), true, 1},    // same local day
      {At(2026, 3, 4, 10), At(2026, 3, 4, 23, 30), false, 1},   // 00:30 local is the next day
      {At(2026, 3, 4, 10), At(2026, 3, 6, 10), false, 0},       // a day missed
      {At(2025, 12, 31, 10), At(2026, 1, 1, 10), false, 1},     // 31 December, then 1 January
      {At(2025, 12, 30, 10), At(2026, 1, 1, 10), false, 0},     // 30 December breaks it
      {At(2024, 12, 31, 10), At(2025, 1, 1, 9), false, 1},      // after a leap year's day 366
      {At(2025, 12, 30, 23, 30), At(2026, 1, 1, 9), false, 1},  // paid on local 31 December
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paidUtc.ToInvariantString() + " -> " + c.loginUtc.ToInvariantString());
    // Dropping the instance and both slots gives the next case a new profile without a payout
    // date. The clock is set before the profile is made, since creation reads it.
    PlayerInfo::ResetInstance();
    engine::Files::Remove(Slot(0));
    engine::Files::Remove(Slot(1));
    Clock::SetFixed(c.paidUtc, 60);
    PlayerInfo& p = Profile();
    bool isToday = true;
    p.GetDailyLandingDaysInRow(isToday);
    // The payout has to be due before and settled after; otherwise the streak below would not
    // start from one paid day.
    ASSERT_TRUE(p.DailyLandingPayOut());
    p.ReceiveDailyLandingPayout(1);
    ASSERT_FALSE(p.DailyLandingPayOut());
    // The payout date must be in the file, because the later log-in reads a loaded profile.
    p.Save();
    Clock::SetFixed(c.loginUtc, 60);
    PlayerInfo& q = Reload();
    EXPECT_EQ(q.GetDailyLandingDaysInRow(isToday), c.streak);
    EXPECT_EQ(isToday, c.isToday);
    // Within the same local day nothing is due. On another day a payout is due whether the streak
    // held or broke.
    EXPECT_EQ(q.DailyLandingPayOut(), !c.isToday);
  }
}

TEST_F(PlayerInfoTest, TheDailyPayoutPaysACopyOnceADayAndWrapsTheTable) {
  WatchReports();
  DailyLandingAward coins;
  coins.Amount = 100;
  DailyLandingAward keys;
  keys.type = DailyLandingAward::DailyLandingRewardType::Keys;
  keys.Amount = 2;
  // A table of two entries is short enough for the streak to run off its end within this test.
  DailyLandingAwards::awards() = {coins, keys};
  PlayerInfo& p = Profile();
  int called = 0;
  bool today = false;
  p.GetDailyLandingDaysInRow(today);
  // The first argument multiplies the amount: 100 x 2 = 200.
  p.ReceiveDailyLandingPayout(2, [&] { ++called; });
  auto& service = FreeRewardManager::Instance();
  ASSERT_TRUE(service.GetRewardPopupData());
  EXPECT_EQ(service.GetRewardPopupData()->num, 200);
  EXPECT_EQ(service.GetRewardPopupData()->method, "daily");
  EXPECT_EQ(DailyLandingAwards::awards()[0].Amount, 100) << "the table keeps its amounts";
  EXPECT_EQ(called, 0) << "the continuation waits for the player's claim";
  // Plays the part of the player claiming the reward, which is when the continuation runs.
  service.GetRewardPopupData()->getCallback();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Reported(TaskTarget::DailyQuests), 1);
  EXPECT_EQ(Reported(TaskTarget::DailyQuestInRow), 1);
  // A second call on the same day must not report the daily quest again.
  p.ReceiveDailyLandingPayout(2);
  EXPECT_EQ(Reported(TaskTarget::DailyQuests), 1) << "once a day";
  // On day 1 the streak is 1 and picks the keys, 2 of them. On day 2 it would be 2, past the
  // table, so it wraps to 0 and pays 100 coins again.
  for (int day = 1; day <= 2; ++day) {
    Clock::Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(p.GetDailyLandingDaysInRow(today), day % 2);
    p.ReceiveDailyLandingPayout(1);
    EXPECT_EQ(service.GetRewardPopupData()->num, day % 2 ? 2 : 100);
  }
}

TEST_F(PlayerInfoTest, WithoutAwardsThePayoutOnlyLogs) {
  PlayerInfo& p = Profile();
  // The award table is empty here, so there is nothing to pick.
  p.ReceiveDailyLandingPayout(1);
  EXPECT_EQ(log->Errors(), 1);
  // The failed payout is not marked as done: the day stays open and the streak does not grow.
  EXPECT_TRUE(p.DailyLandingPayOut());
  EXPECT_EQ(p.dailyLandingInRow(), 0);
  EXPECT_FALSE(FreeRewardManager::Instance().GetRewardPopupData());
}

TEST_F(PlayerInfoTest, ABrokenStreakResetsTheInARowMissions) {
  WatchReports();
  DailyLandingAwards::awards() = std::vector<DailyLandingAward>(7);
  PlayerInfo& p = Profile();
  bool today = false;
  p.GetDailyLandingDaysInRow(today);
  // Paying out once gives the in-a-row mission a progress of 1, which the checks below must keep
  // or clear.
  p.ReceiveDailyLandingPayout(1);
  p.CheckIfWeShouldRemoveProgressForDailyQuestInRow();
  EXPECT_EQ(Reported(TaskTarget::DailyQuestInRow), 1) << "the streak holds";
  // Three days without a payout break the streak, so progress that counts days in a row goes back
  // to 0.
  Clock::Advance(TimeSpan::FromDays(3));
  p.CheckIfWeShouldRemoveProgressForDailyQuestInRow();
  EXPECT_EQ(Reported(TaskTarget::DailyQuestInRow), 0);
}

TEST_F(PlayerInfoTest, TheFreeSpinComesBackFourHoursAfterTheLastOne) {
  // The profile is made at 9:00 and the spin used at 10:00, so the wait is seen to run from the
  // spin and not from the creation.
  Clock::SetFixed(At(2026, 3, 4, 9, 0, 0));
  PlayerInfo& p = Profile();
  Clock::SetFixed(At(2026, 3, 4, 10, 0, 0));
  ASSERT_TRUE(p.CheckIfLotteryCanFree());
  p.UseLotteryFree();
  EXPECT_FALSE(p.CheckIfLotteryCanFree());
  EXPECT_EQ(p.LotteryFreeTimeSpan(), "04:00:00");
  // The last second of the wait: still closed, and the countdown shows exactly one second.
  Clock::SetFixed(At(2026, 3, 4, 13, 59, 59));
  EXPECT_FALSE(p.CheckIfLotteryCanFree());
  EXPECT_EQ(p.LotteryFreeTimeSpan(), "00:00:01");
  Clock::SetFixed(At(2026, 3, 4, 14, 0, 1));
  EXPECT_TRUE(p.CheckIfLotteryCanFree());
  // The check also gives the spin back, so the remaining count is 1 afterwards.
  EXPECT_EQ(p.lotteryFreeRemainCount(), 1);
  EXPECT_EQ(p.LotteryFreeTimeSpan(), "00:00:-01");
}

TEST_F(PlayerInfoTest, VideoSpinsComeBackOnEveryNewUtcDate) {
  Clock::SetFixed(At(2025, 12, 31, 23, 0, 0));
  PlayerInfo& p = Profile();
  EXPECT_TRUE(p.CheckIfLotteryCanWatchFreeView());
  // Two video spins are allowed per date, so the second use empties the count.
  p.UseLotteryWatchView();
  p.UseLotteryWatchView();
  EXPECT_FALSE(p.CheckIfLotteryCanWatchFreeView());
  // Little more than an hour has passed, but the UTC date is new, and the date decides rather than
  // 24 hours.
  Clock::SetFixed(At(2026, 1, 1, 0, 0, 1));
  EXPECT_TRUE(p.CheckIfLotteryCanWatchFreeView());
  EXPECT_EQ(p.lotteryWatchViewRemainCount(), 2);
  p.UseLotteryWatchView();
  p.UseLotteryWatchView();
  // A date that merely differs from the stored one is enough, so a corrected clock does not lock
  // the player out.
  Clock::SetFixed(At(2025, 12, 30, 12, 0, 0));  // the clock went back a day
  EXPECT_TRUE(p.CheckIfLotteryCanWatchFreeView());
}

TEST_F(PlayerInfoTest, FreeUpgradesAreThreeADayTwoMinutesApart) {
  PlayerInfo& p = Profile();
  EXPECT_FALSE(p.CheckIfFreeUpgrade()) << "not before the upgrade lesson";
  GameStats::Instance().tutorialUpgradeSkill(1);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(p.CheckIfFreeUpgrade()) << i;
    p.UseFreeUpgrade();
    // Checked right after the use: the two-minute wait blocks the next upgrade even though the
    // day's three are not used up.
    EXPECT_FALSE(p.CheckIfFreeUpgrade());
    // Exactly 120 seconds are enough, as the check at the top of the next round shows.
    Clock::Advance(TimeSpan::FromSeconds(120));
  }
  // The wait after the third use is over as well, so what refuses here is the daily limit.
  EXPECT_FALSE(p.CheckIfFreeUpgrade()) << "three used today";
  // The first moment of a new date restores the allowance.
  Clock::SetFixed(At(2026, 3, 5, 0, 0, 0));
  EXPECT_TRUE(p.CheckIfFreeUpgrade());
}

TEST_F(PlayerInfoTest, TheDoubleCoinsDayCountsShiftWithTheDaysPassed) {
  PlayerInfo& p = Profile();
  // Each update moves the counts back by a day before the new last-day value is set, so a ends up
  // as the oldest and c as the newest.
  auto load = [&](int a, int b, int c) {
    p.UpdateGameOverDoubleCoinsShowCount();
    p.gameOverDoubleCoinsShowCountLastDay(a);
    p.UpdateGameOverDoubleCoinsShowCount();
    p.gameOverDoubleCoinsShowCountLastDay(b);
    p.UpdateGameOverDoubleCoinsShowCount();
    p.gameOverDoubleCoinsShowCountLastDay(c);
  };
  // The counts 1, 2 and 4 have different sums in each combination, so the total tells which are
  // left: 7 is all three, and 6 means that the oldest is gone.
  struct Case {
    int days, sum;
  } cases[] = {{1, 1 + 2 + 4}, {2, 2 + 4}, {3, 2}, {4, 0}};
  for (const auto& c : cases) {
    load(1, 2, 4);
    p.CheckGameOverDoubleCoinsSpanDays();  // stamps today
    Clock::Advance(TimeSpan::FromDays(c.days));
    p.CheckGameOverDoubleCoinsSpanDays();
    EXPECT_EQ(p.LastThreeDaysGameOverDoubleCoinsCount(), c.sum) << c.days;
  }
  EXPECT_EQ(p.CheckGameOverDoubleCoinViewRate(12345), 2);
}

// ---- rewards, runs and trials ----

TEST_F(PlayerInfoTest, ANewHighScoreCelebrationAlwaysComesLast) {
  PlayerInfo& p = Profile();
  auto reward = [](CelebrationRewardOrigin o, int64_t uid) {
    CelebrationReward r;
    r.CelebrationRewardOrigin = o;
    r.rewardType = CelebrationRewardType::coins;
    r.Uid = uid;
    return r;
  };
  // The order step by step: 1; then 1, 2; then 3 goes before the high score, giving 1, 3, 2; then
  // the new high score replaces the old one, giving 1, 3, 4. The last call brings id 3 again and
  // is dropped.
  p.AddPendingReward(reward(CelebrationRewardOrigin::Chest, 1));
  p.AddPendingReward(reward(CelebrationRewardOrigin::NewHighScore, 2));
  p.AddPendingReward(reward(CelebrationRewardOrigin::SuperChest, 3));
  p.AddPendingReward(reward(CelebrationRewardOrigin::NewHighScore, 4));
  p.AddPendingReward(reward(CelebrationRewardOrigin::Chest, 3));  // an id already listed
  std::vector<int64_t> ids;
  for (const auto& r : p.pendingRewards()) ids.push_back(r.Uid);
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 3, 4}));
  // Removal by id, else the first chest of the same origin.
  p.RemovePendingReward(reward(CelebrationRewardOrigin::SuperChest, 99));
  p.RemovePendingReward(
      reward(CelebrationRewardOrigin::HelmetUnlock, 77));  // no such id, not a chest
  ids.clear();
  for (const auto& r : p.pendingRewards()) ids.push_back(r.Uid);
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 4}));
}

TEST_F(PlayerInfoTest, TheFifthRunDecidesThePlayerMenuGuide) {
  struct Case {
    int ownedExtra;  // characters owned besides slick
    bool shown, ask;
  } cases[] = {{0, false, true}, {1, true, false}};
  for (const auto& c : cases) {
    PlayerInfo::ResetInstance();
    engine::Files::Remove(Slot(0));
    engine::Files::Remove(Slot(1));
    PlayerInfo& p = Profile();
    // 50 tokens are spike's full price, so collecting them makes him owned.
    if (c.ownedExtra) p.CollectSymbol(C::spike, 50);
    // Four runs must not trigger anything; the decision falls on the fifth.
    for (int i = 0; i < 4; ++i) p.RunCompleted();
    EXPECT_FALSE(p.shouldShowPlayerMenuPopup());
    p.RunCompleted();
    EXPECT_EQ(p.numberOfRuns(), 5);
    // A player who owns a second character is marked as having seen the guide without being asked,
    // while one with slick alone is asked.
    EXPECT_EQ(p.hasShownPlayerMenuPopup(), c.shown);
    EXPECT_EQ(p.shouldShowPlayerMenuPopup(), c.ask);
  }
}

TEST_F(PlayerInfoTest, RewardManagerGivesIdsSavesAndShowsTheLastAddedFirst) {
  PlayerInfo& p = CleanProfile();
  // Neither origin nor type is set, so the reward is refused with a log line and nothing is
  // queued.
  CelebrationReward notSet;
  RewardManager::AddRewardToUnlock(notSet, true);
  EXPECT_TRUE(log->Contains("RewardManager You can't add a not set reward to unlock"));
  EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);

  CelebrationReward chest;
  chest.CelebrationRewardOrigin = CelebrationRewardOrigin::Chest;
  chest.rewardType = CelebrationRewardType::coins;
  RewardManager::AddRewardToUnlock(chest, false);
  // The call writes the new id into the object passed in, so the caller can recognise its own
  // reward later.
  EXPECT_GT(chest.Uid, 0);
  EXPECT_FALSE(p.IsDirty()) << "saved whatever the flag says";
  EXPECT_EQ(Reload().pendingRewards().size(), 1u);
  // Fetched anew, because the reload above has replaced the instance that p referred to.
  PlayerInfo& q = Profile();

  int64_t first = chest.Uid;
  RewardManager::AddRewardToUnlock(chest, true);
  // The queued entry keeps its first id and the count stays 1. Just the caller's object changes,
  // as the last comparison with first confirms.
  EXPECT_NE(chest.Uid, first) << "the same object again only gets a fresh id";
  EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);

  CelebrationReward unlock;
  unlock.CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
  unlock.rewardType = CelebrationRewardType::character;
  RewardManager::AddRewardToUnlock(unlock, true);
  // Returns one reward at a time, the last one added. The chest comes into view after the unlock
  // is paid out and so removed.
  auto shown = RewardManager::GetRewardsToUnlockForCelebration();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Uid, unlock.Uid);
  RewardManager::RewardPayedOut(shown[0]);
  shown = RewardManager::GetRewardsToUnlockForCelebration();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Uid, first);
  EXPECT_TRUE(RewardManager::IsRewardChest(shown[0]));
  // Compares addresses: this is the profile's own list, not a copy, so changes to one show in the
  // other.
  EXPECT_EQ(&RewardManager::GetAllRewardsToUnlockForCelebration(), &q.pendingRewards());
  // This overload takes an origin alone, which suits prizes whose content is still unknown. A
  // chest passes without a message, a high score does not.
  RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::Chest);
  EXPECT_FALSE(log->Contains("RewardManger Use this method"));
  RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::NewHighScore);
  EXPECT_TRUE(log->Contains(
      "RewardManger Use this method for unknown prize only: MB, SMB,WCMB,WCSMB and MMB."));
}

TEST_F(PlayerInfoTest, AFilledTrialUnlocksItsPrizeQueuesItAndSaves) {
  // star stands third in this order, which is where the name of the statistic get_helmet3rd
  // checked below comes from.
  Helmets::helmOrder() = {Helmets::HelmType::normal, Helmets::HelmType::bouncer,
                          Helmets::HelmType::star};
  auto& trials = TrialManager::Instance();
  // The index picks the entry in the profile's list of two trial progresses, so it has to be 0 or
  // 1.
  trials.currentTrialIndex = 1;
  TrialInfo helm;
  helm.type = TrialType::Helmet;
  helm.helmetType = Helmets::HelmType::star;
  // Two levels of 50 each are needed before the helmet is given.
  helm.aim = 2;
  helm.taskAim = 50;
  trials.currentTrialInfo = helm;
  PlayerInfo& p = CleanProfile();
  p.IncreaseTrialProgress(30);
  EXPECT_EQ(p.CurrentTrialInfoProgress(), 30);
  EXPECT_EQ(p.CurrentTrialInfoLevel(), 0);
  // 30 + 30 passes the 50 needed: the level goes up by one and progress restarts at 0, so the 10
  // left over are not carried on.
  p.IncreaseTrialProgress(30);
  EXPECT_EQ(p.CurrentTrialInfoProgress(), 0);
  EXPECT_EQ(p.CurrentTrialInfoLevel(), 1);
  // Fills the second and last level. The helmet is unlocked and put on, the trial ends, and the
  // celebration is queued.
  p.IncreaseTrialProgress(50);
  EXPECT_TRUE(p.helmetUnlockStatus().GetOr(Helmets::HelmType::star, false));
  EXPECT_EQ(p.currentHelmet(), Helmets::HelmType::star);
  EXPECT_FALSE(trials.currentTrialInfo);
  ASSERT_EQ(p.pendingRewards().size(), 1u);
  EXPECT_EQ(p.pendingRewards()[0].CelebrationRewardOrigin, CelebrationRewardOrigin::HelmetUnlock);
  EXPECT_FALSE(p.IsDirty()) << "saved at the unlock";
  std::vector<std::string> events;
  for (const auto& s : OrbisSdk::SentStatistics()) events.push_back(s.c);
  // One fill event for each of the two levels.
  EXPECT_EQ(std::count(events.begin(), events.end(), "try_role_hoverboard_fill"), 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "get_helmet3rd"), 1);

  // A character trial gives all tokens; its slots need taskAim x 1000.
  TrialInfo character;
  character.type = TrialType::Character;
  character.characterType = C::Velanna;
  character.aim = 1;
  // A task aim of 2 means 2000 points here, so 1999 must leave the character locked.
  character.taskAim = 2;
  trials.currentTrialInfo = character;
  // The other progress entry, so nothing of the helmet trial counts here.
  trials.currentTrialIndex = 0;
  p.IncreaseTrialProgress(1999);
  EXPECT_FALSE(p.IsCollectionComplete(C::Velanna));
  p.IncreaseTrialProgress(1);
  EXPECT_EQ(p.GetCollectedSymbols(C::Velanna, 0), INT_MAX);
  EXPECT_EQ(p.currentCharacter(), C::Velanna);
  // Outside the progress list nothing happens.
  trials.currentTrialIndex = 5;
  p.IncreaseTrialProgress(1);
  EXPECT_TRUE(log->Contains("no trial progress at index 5"));
  // Each call moves one on and wraps at the given count: 0, 1, 0. The call without a count goes on
  // from there to 1.
  EXPECT_EQ(p.NextTrial(2), 0);
  EXPECT_EQ(p.NextTrial(2), 1);
  EXPECT_EQ(p.NextTrial(2), 0);
  EXPECT_EQ(p.NextTrial(), 1);
}

TEST_F(PlayerInfoTest, WallWalkHintsStopAfterTenShowings) {
  PlayerInfo& p = CleanProfile();
  for (int i = 0; i < 10; ++i) {
    // The check comes before each showing is counted, so the tenth hint is still allowed and the
    // eleventh is refused.
    EXPECT_TRUE(p.CheckWallWalkingTutorial(EnvType::Mine));
    p.AddWallWalkingTutorial(EnvType::Mine);
  }
  EXPECT_FALSE(p.CheckWallWalkingTutorial(EnvType::Mine));
  // Showings are counted per environment, so ten in the mine take nothing from the forest.
  EXPECT_TRUE(p.CheckWallWalkingTutorial(EnvType::Forest));
  EXPECT_FALSE(p.IsDirty()) << "hint counts make no dirty mark";
}

TEST_F(PlayerInfoTest, PreferenceMembersReadAndWriteThroughTheStore) {
  EXPECT_FALSE(PlayerInfo::TutorialForest());
  PlayerInfo::TutorialForest(false);
  // The argument is ignored on writing, so passing false cannot take the mark back.
  EXPECT_TRUE(PlayerInfo::TutorialForest()) << "any write marks it";
  EXPECT_EQ(engine::Prefs::GetInt("TutorialForest"), 1);
  PlayerInfo::DailyShowRole(true);
  EXPECT_EQ(engine::Prefs::GetInt("DailyShowRole"), 1);
  EXPECT_TRUE(PlayerInfo::DailyShowRole());
  PlayerInfo::GameFreeRoleVideoDailyTimes(3);
  EXPECT_EQ(PlayerInfo::GameFreeRoleVideoDailyTimes(), 3);
  // A preference that was not written reads 0.
  EXPECT_EQ(PlayerInfo::MyScoringChallengeScore(), 0);
}

}  // namespace
