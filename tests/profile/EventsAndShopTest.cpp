// The app-update rewards, the shop's shared state, and the dormant season and collection packs
// with their reply readers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "src/profile/BattlePassManager.h"
#include "src/profile/CollectionManage.h"
#include "src/profile/ShopManager.h"
#include "src/profile/UpdateRewardManager.h"
#include "tests/profile/MissionFixture.h"

namespace {

using namespace profile_test;

UpdateReward Reward(UpdateRewardType type, int number) {
  UpdateReward r;
  r.rewardType = type;
  r.number = number;
  return r;
}

// The update reward tests build their own manager through Manager, while the shop, pack and season
// tests work on shared instances.
class EventsAndShopTest : public MissionFixture {
 protected:
  // The rewards are set after the component has been added, so they replace whatever it held by
  // then. The game object owns the component, and the returned reference is only good while that
  // object lives.
  UpdateRewardManager& Manager(std::vector<UpdateReward> rewards) {
    auto* go = engine::GameObject::Create("UpdateRewardManager");
    auto* m = go->AddComponent<UpdateRewardManager>();
    m->updateRewards = std::move(rewards);
    return *m;
  }
};

TEST_F(EventsAndShopTest, UpdateRewardsRotateTwoAtATime) {
  UpdateRewardManager& m =
      Manager({Reward(UpdateRewardType::Coins, 10), Reward(UpdateRewardType::Keys, 1),
               Reward(UpdateRewardType::Helmet, 2)});
  // Adding the component is enough to make it the instance; no further call registers it.
  EXPECT_EQ(UpdateRewardManager::Instance(), &m);
  const UpdateReward *one = nullptr, *two = nullptr;
  std::vector<std::pair<UpdateRewardType, UpdateRewardType>> pairs;
  for (int claim = 0; claim < 3; ++claim) {
    // The call fills both pointers and returns the index for the next claim, but it does not store
    // it. Without the line that saves it to the profile, each claim would offer the same pair.
    int next = m.GetUpdateRewardInfo(one, two);
    pairs.emplace_back(one->rewardType, two->rewardType);
    Profile().updateRewardIndex(next);
  }
  using U = UpdateRewardType;
  // The start moves by one per claim and the second reward wraps round, so the third claim pairs
  // the last reward with the first.
  EXPECT_EQ(pairs, (std::vector<std::pair<U, U>>{
                       {U::Coins, U::Keys}, {U::Keys, U::Helmet}, {U::Helmet, U::Coins}}));
  // The stored index may exceed the list, for instance after the list got shorter. It is taken
  // modulo the size: 7 % 3 = 1.
  Profile().updateRewardIndex(7);
  m.GetUpdateRewardInfo(one, two);
  EXPECT_EQ(one->rewardType, U::Keys) << "index 7 of three starts at the second";
}

TEST_F(EventsAndShopTest, WithoutUpdateRewardsNothingIsOffered) {
  UpdateRewardManager& m = Manager({});
  Profile().updateRewardIndex(4);
  // Both pointers are given a value other than null first, so the null checks below prove that the
  // call itself reset them.
  const UpdateReward *one = &m.updateRewards.emplace_back(), *two = one;
  m.updateRewards.clear();
  // An empty list gives back the stored index 4 as it is, since there is no size to take it
  // modulo.
  EXPECT_EQ(m.GetUpdateRewardInfo(one, two), 4) << "storing the answer changes nothing";
  EXPECT_EQ(one, nullptr);
  EXPECT_EQ(two, nullptr);
  // A null reward, which is what an empty list hands out, is accepted and pays nothing.
  UpdateRewardManager::GetReward(nullptr, 1);
}

TEST_F(EventsAndShopTest, AnUpdateRewardPaysItsKindTimesTheMultiple) {
  // The coin mission's aim of 1000 is far above the 100 coins paid here. It stays open, and its
  // progress can be read afterwards.
  Missions({MakeTask(TaskType::EarnCoin, 1000), MakeTask(TaskType::Jump, 10),
            MakeTask(TaskType::Roll, 10)},
           {});
  PlayerInfo& p = Profile();
  // The balances are read after the missions are in place, so only the payouts count.
  int coins = p.amountOfCoins(), keys = p.amountOfKeys();
  UpdateReward r = Reward(UpdateRewardType::Coins, 50);
  // The number is multiplied by the second argument: 50 * 2 = 100.
  UpdateRewardManager::GetReward(&r, 2);
  EXPECT_EQ(p.amountOfCoins(), coins + 100);
  EXPECT_EQ(Progress(0), 100) << "reported as coins earned";
  // These four kinds all end up as upgrade amounts, so one loop checks them, comparing each with
  // its own amount before the payout.
  for (auto [type, prop] : {std::pair{UpdateRewardType::HeadSprint, PropType::headstart2000},
                            std::pair{UpdateRewardType::ScoreBooster, PropType::scorebooster},
                            std::pair{UpdateRewardType::Helmet, PropType::helmet},
                            std::pair{UpdateRewardType::Chest, PropType::chest}}) {
    int before = p.GetUpgradeAmount(prop);
    r = Reward(type, 3);
    UpdateRewardManager::GetReward(&r, 1);
    EXPECT_EQ(p.GetUpgradeAmount(prop), before + 3) << engine::EnumName(type);
  }
  r = Reward(UpdateRewardType::Keys, 4);
  UpdateRewardManager::GetReward(&r, 1);
  // The starting value dates from before all the payouts, so this also shows that none of the
  // earlier kinds gave keys.
  EXPECT_EQ(p.amountOfKeys(), keys + 4);
  r = Reward(UpdateRewardType::Token, 6);
  UpdateRewardManager::GetReward(&r, 1);
  // The reward names no character. Its tokens go to nijia.
  EXPECT_EQ(p.GetCollectedSymbols(Characters::CharacterType::nijia, 0), 6);
}

TEST_F(EventsAndShopTest, OurUpdateRewardTemplateHoldsSeveralRewards) {
  // This reads the template the game loads, not a list made up in the test, so an edit that
  // empties it is caught here.
  engine::GameObject* go = engine::Resources::LoadTemplate("Prefabs/UpdateRewardManager");
  ASSERT_NE(go, nullptr);
  auto* m = go->GetComponent<UpdateRewardManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_GE(m->updateRewards.size(), 2u);
}

TEST_F(EventsAndShopTest, TheFreeChestWaitsThreeHoursAcrossRestarts) {
  ShopManager& shop = ShopManager::Instance();
  EXPECT_EQ(shop.chestType, ChestType::Normal);
  EXPECT_EQ(shop.barIndex, 0);
  // This starts the full wait of three hours.
  shop.SetNewTime();
  EXPECT_FALSE(shop.IsCoolingDownOver());
  EXPECT_EQ(shop.GetCoolingDownTime(), "03:00:00");
  shop.ForceCoolingDownOver();
  // Saving comes before the reload so that the forced end is in the stored preferences when they
  // are read back.
  engine::Prefs::Save();
  engine::Prefs::Reload();
  // A separate object is needed because the shared instance would answer from the end it already
  // holds in memory.
  ShopManager again;  // a new launch reads the stored end
  EXPECT_TRUE(again.IsCoolingDownOver());
  int bought = 0;
  // The call only records the offer and its callback. Nothing is bought until the popup data's
  // buyCallback runs.
  shop.SetShopType("Helmets", "prop_helmet", 3, 2, "900", [&] { ++bought; });
  ASSERT_TRUE(shop.GetShopPopupData());
  EXPECT_EQ(shop.GetShopPopupData()->num, 3);
  shop.GetShopPopupData()->buyCallback();
  EXPECT_EQ(bought, 1);
}

TEST_F(EventsAndShopTest, WithoutServerDataNoEventRuns) {
  // The season request is not sent before this step, and the last check lowers the step to show
  // it.
  Profile().tutorialStep(5);
  CollectionManage& packs = CollectionManage::Instance();
  BattlePassManager& season = BattlePassManager::Instance();
  EXPECT_EQ(packs.GetCurCollection(), nullptr);
  EXPECT_FALSE(season.IsInBattlePass());
  // A season check can reset this counter, so a value other than 0 is stored to show that without
  // data it is left alone.
  engine::Prefs::SetInt("ActiveMeters", 900);
  season.IsInBattlePass();
  EXPECT_EQ(engine::Prefs::GetInt("ActiveMeters", 0), 900) << "nothing is reset";
  packs.RequestCollectionInfo();
  EXPECT_EQ(packs.packTime, 30) << "the next request waits 30 s";
  Step(60 * 10);
  packs.RequestCollectionInfo();
  EXPECT_EQ(packs.packTime, 30);
  Profile().tutorialStep(4);
  // The early return is visible in packTime, which stays 0 instead of taking on a waiting time.
  season.RequestBattlePassInfo();
  EXPECT_EQ(season.packTime, 0) << "not before tutorial step 5";
}

TEST_F(EventsAndShopTest, ThePacksReaderTakesTheServersShapes) {
  // Numbers arrive bare or as text, even as 1.5e12, and both forms must be read. Times are in
  // milliseconds since 1970, so 1767225600000 is 1 January 2026. The third pack lacks its times
  // and goods and is still accepted.
  auto reply = nlohmann::ordered_json::parse(R"({"data": [
    {"title": "spring", "position": "1", "cgid": "3", "start_time": 0, "end_time": "1767225600000"},
    {"title": "collect acorns", "position": "2", "cgid": "40", "start_time": "1.5e12",
     "end_time": 1767225600000, "goods": [
       {"goods_type": "1", "goods_id": "1", "goods_num": "500"},
       {"goods_type": "1", "goods_id": "0", "goods_num": "-5"},
       {"goods_type": "1", "goods_id": "0", "goods_num": "0"},
       {"goods_type": "1", "goods_id": "0", "goods_num": "lots"}]},
    {"title": "collect again", "position": "3"},
    {"title": "broken", "cgid": 7},
    {"title": "after the error"}]})");
  CollectionManage& packs = CollectionManage::Instance();
  // The answer is true although the parse stops early, because the packs read before the malformed
  // one are kept. It is false when data is not a list, as the last check shows.
  EXPECT_TRUE(packs.Analysis(reply));
  ASSERT_TRUE(packs.packs);
  ASSERT_EQ(packs.packs->size(), 3u) << "the parse ends at the malformed pack";
  EXPECT_EQ((*packs.packs)[0].startPackTime, DateTime::FromCivil(1970, 1, 1));
  EXPECT_EQ((*packs.packs)[0].endPackTime, DateTime::FromCivil(2026, 1, 1));
  // The second and third packs both have a title with the word collect, and the earlier one is
  // returned.
  const CollectionManage::Pack* current = packs.GetCurCollection();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->title, "collect acorns") << "the first match in list order";
  EXPECT_EQ(current->cgId, 40);
  ASSERT_TRUE(current->goods);
  // Four goods were sent: 500 is kept, while -5, 0 and the unreadable text are dropped. A bad
  // amount costs only its own entry and does not end the parse.
  ASSERT_EQ(current->goods->size(), 1u) << "amounts that are not positive are dropped";
  EXPECT_EQ((*current->goods)[0].number, 500);
  EXPECT_FALSE(packs.Analysis(nlohmann::ordered_json::parse(R"({"data": {}})")));
}

TEST_F(EventsAndShopTest, AnEndedPackResetsTheWeeklyCountersOnEveryCheck) {
  CollectionManage& packs = CollectionManage::Instance();
  // No reply is read in this test, so the flag is set by hand.
  packs.campaignInfoFromServer = true;
  CollectionManage::Pack pack;
  pack.title = "collect week 9";
  // The test clock has to lie between 1 February and 1 December 2026: the pack must run with this
  // range and be over once its end is moved to February.
  pack.startPackTime = DateTime::FromCivil(2026, 1, 1);
  pack.endPackTime = DateTime::FromCivil(2026, 12, 1);
  // A count other than 0 makes a reset visible, and the default of -1 in the reads below tells a
  // stored 0 from a missing value.
  engine::Prefs::SetInt("CurCollectionNum", 12);
  EXPECT_TRUE(pack.Check()) << "a new title starts a new event that runs now";
  EXPECT_EQ(engine::Prefs::GetInt("CurCollectionNum", -1), 0);
  engine::Prefs::SetInt("CurCollectionNum", 12);
  EXPECT_TRUE(pack.Check());
  EXPECT_EQ(engine::Prefs::GetInt("CurCollectionNum", -1), 12) << "the same event goes on";
  pack.endPackTime = DateTime::FromCivil(2026, 2, 1);
  // The end date alone has changed and the title is the same, so it is the ended state that clears
  // the counter here.
  EXPECT_FALSE(pack.Check());
  EXPECT_EQ(engine::Prefs::GetInt("CurCollectionNum", -1), 0);
}

TEST_F(EventsAndShopTest, SeasonStepsReadTheirRewardCodes) {
  using SeasonStep = BattlePassManager::BattlePassItemData;
  // Reward codes outside the known range, such as 5 and -1, fall back to coins and keep their
  // amount. An amount of 0 or less gives notset and 0 whatever the code is. A missing or
  // unreadable level fails the whole step.
  struct Case {
    const char* json;
    bool ok;
    RewardType reward;
    int amount;
  };
  const Case cases[] = {
      {R"({"level": 1, "distance": "500", "free": {"id": 2, "num": 3}})", true, RewardType::keys,
       3},
      {R"({"level": "2", "distance": 900, "free": {"id": 0, "num": "40"}})", true,
       RewardType::coins, 40},
      {R"({"level": 3, "distance": 900, "free": {"id": 5, "num": 1}})", true, RewardType::coins, 1},
      {R"({"level": 4, "distance": 900, "free": {"id": -1, "num": 1}})", true, RewardType::coins,
       1},
      {R"({"level": 5, "distance": 900, "free": {"id": 4, "num": 0}})", true, RewardType::notset,
       0},
      {R"({"level": 6, "distance": 900, "free": {"id": 1, "num": "-20"}})", true,
       RewardType::notset, 0},
      {R"({"distance": 900})", false, RewardType::coins, 0},
      {R"({"level": "x", "distance": 900})", false, RewardType::coins, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    SeasonStep step;
    EXPECT_EQ(step.InitItemData(nlohmann::ordered_json::parse(c.json)), c.ok);
    // A step that failed has no defined reward, so the last two columns are not compared for those
    // rows.
    if (!c.ok) continue;
    EXPECT_EQ(step.Freereward, c.reward);
    EXPECT_EQ(step.FreerewardNum, c.amount);
  }
  BattlePassManager& season = BattlePassManager::Instance();
  season.BattlePassData = {SeasonStep{}, SeasonStep{}};
  // The lookup goes by the idx field and not by position: 7 finds the element at place 1, and an
  // unknown number gives null.
  season.BattlePassData[1].idx = 7;
  EXPECT_EQ(season.GetBattlePassItemData(7), &season.BattlePassData[1]);
  EXPECT_EQ(season.GetBattlePassItemData(8), nullptr);
}

}  // namespace
