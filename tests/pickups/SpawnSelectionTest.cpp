// Power-up spawn selection: nothing in the first 250 metres, 300 metres between two choices, the
// weighted draw over the kinds not waiting, each kind's own wait; and the pickup-skill roll.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "src/profile/CollectionManage.h"
#include "src/run/GameStats.h"
#include "src/pickups/PickupSkills.h"
#include "src/pickups/SpawnUpgrade.h"
#include "src/profile/Upgrades.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

constexpr float kPerMeter = 8;  // the run controller's default, used without a run controller

class SpawnSelectionTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    ASSERT_TRUE(Upgrades::LoadFile());
    manager = &SpawnUpgradeManager::Instance();
    manager->runnerZ = [this] { return z; };
    manager->Restart();
    spawn = Spawn();
  }

  // A spawn point with its six kinds, in the manager's order.
  SpawnUpgrade* Spawn() {
    GameObject* root = GameObject::Create("SpawnUpgrade");
    auto* s = root->AddComponent<SpawnUpgrade>();
    engine::Ref<GameObject>* slots[] = {&s->doubleScoreMultiplier, &s->sprint, &s->shield,
                                        &s->magnetBooster,         &s->gem,    &s->chest};
    for (int i = 0; i < 6; ++i) {
      GameObject* kid = GameObject::Create(kinds[i], root->transform());
      *slots[i] = kid;
    }
    return s;
  }

  // The kind shown at distance metres, or "" for none; every other kind is switched off.
  std::string ShownAt(float metres) {
    z = metres * kPerMeter;
    std::vector<GameObject*> visit;
    spawn->PerformRandomizer(visit);
    int off = 0;
    for (engine::Transform* t : spawn->transform()->Children())
      if (!t->gameObject()->ActiveSelf()) ++off;
    EXPECT_EQ(off, 6 - static_cast<int>(visit.size()));
    EXPECT_LE(visit.size(), 1u);
    for (engine::Transform* t : spawn->transform()->Children()) t->gameObject()->SetActive(true);
    return visit.empty() ? "" : visit[0]->Name();
  }

  const char* kinds[6] = {"doubleScoreMultiplier", "sprint", "shield",
                          "magnetBooster",         "gem",    "chest"};
  SpawnUpgradeManager* manager = nullptr;
  SpawnUpgrade* spawn = nullptr;
  float z = 0;
};

TEST_F(SpawnSelectionTest, FirstAfter250MetresThenEvery300) {
  EXPECT_EQ(manager->pickups.size(), 6u);
  manager->draw = [](int) { return 0; };  // always the first candidate
  EXPECT_EQ(ShownAt(0), "");
  EXPECT_EQ(ShownAt(250), "");
  EXPECT_EQ(ShownAt(251), "doubleScoreMultiplier");
  // Within 300 m of the last choice nothing shows, whatever the weights.
  EXPECT_EQ(ShownAt(400), "");
  EXPECT_EQ(ShownAt(551), "");
  // Double score waits its own 500 m (the table's minimum), so the next candidate wins.
  EXPECT_EQ(ShownAt(552), "sprint");
  // Double score's wait ended at 751 m; sprint's runs to 1252 m.
  EXPECT_EQ(ShownAt(853), "doubleScoreMultiplier");
  EXPECT_EQ(ShownAt(1154), "shield");
  // A new run allows everything again from 250 m on.
  manager->Restart();
  EXPECT_EQ(ShownAt(200), "");
  EXPECT_EQ(ShownAt(260), "doubleScoreMultiplier");
}

TEST_F(SpawnSelectionTest, TheWeightedDrawOverTheKindsNotWaiting) {
  // Weights 0, 5, 5 for the first three; the other three still wait.
  manager->doubleScoreMultiplier.spawnProbability = 0;
  manager->sprint.spawnProbability = 5;
  manager->shield.spawnProbability = 5;
  for (auto* p : {&manager->magnetBooster, &manager->gem, &manager->chest}) p->spawnZ = 1e9f;
  struct Case {
    int r;
    const char* kind;
  } cases[] = {
      {0, "doubleScoreMultiplier"}, {1, "sprint"}, {5, "sprint"}, {6, "shield"}, {10, "shield"}};
  for (const Case& c : cases) {
    int asked = -1;
    manager->draw = [&](int max) {
      asked = max;
      return c.r;
    };
    manager->Restart();
    for (auto* p : {&manager->magnetBooster, &manager->gem, &manager->chest}) p->spawnZ = 1e9f;
    EXPECT_EQ(ShownAt(300), c.kind) << "r = " << c.r;
    EXPECT_EQ(asked, 10);  // r from 0 to 10: eleven values
  }
}

TEST_F(SpawnSelectionTest, WhenEveryKindWaitsNothingShowsAndTheNextPointTriesAtOnce) {
  manager->draw = [](int max) { return max; };  // always the last candidate: the chest
  EXPECT_EQ(ShownAt(300), "chest");
  // Only the chest has weight left; it waits 1500 m.
  for (auto* p : {&manager->doubleScoreMultiplier, &manager->sprint, &manager->shield,
                  &manager->magnetBooster, &manager->gem})
    p->spawnZ = 1e9f;
  EXPECT_EQ(ShownAt(700), "");
  float waitPoint = manager->spawnZ;
  EXPECT_EQ(ShownAt(1799), "");
  EXPECT_EQ(manager->spawnZ, waitPoint);
  EXPECT_EQ(ShownAt(1801), "chest");
}

TEST_F(SpawnSelectionTest, AMissingRowLeavesEverySpawnPointEmpty) {
  world->ResetService<SpawnUpgradeManager>();
  Upgrades::upgrades().Remove(PropType::gem);
  SpawnUpgradeManager& broken = SpawnUpgradeManager::Instance();
  EXPECT_TRUE(log->Contains("no row gem"));
  EXPECT_TRUE(broken.pickups.empty());
  broken.runnerZ = [] { return 1e6f; };
  broken.Restart();
  std::vector<GameObject*> visit;
  spawn->PerformRandomizer(visit);
  EXPECT_TRUE(visit.empty());
  for (engine::Transform* t : spawn->transform()->Children())
    EXPECT_FALSE(t->gameObject()->ActiveSelf());
}

TEST_F(SpawnSelectionTest, WithoutACollectionPackEveryWeeklyTokenStaysOff) {
  GameObject* root = GameObject::Create("CollectUpgrade");
  auto* tokens = root->AddComponent<CollectUpgrade>();
  engine::Ref<GameObject>* slots[] = {&tokens->task1, &tokens->task2, &tokens->task4,
                                      &tokens->task5};
  for (auto* slot : slots) *slot = GameObject::Create("token", root->transform());
  std::vector<GameObject*> visit;
  tokens->PerformRandomizer(visit);
  EXPECT_TRUE(visit.empty());
  for (auto* slot : slots) EXPECT_FALSE((*slot)->ActiveSelf());
}

// With a running weekly pack the token of its version comes on once the runner is far enough
// past the last token, unless the week's goal (the pack's cgId) is reached or its reward taken.
TEST_F(SpawnSelectionTest, AWeeklyPackShowsTheTokenOfItsVersionAtItsDistance) {
  struct Case {
    const char* version;
    float sinceLast;  // runner distance past the last token
    int collected;
    bool rewardTaken;
    int shown;  // index of the token on (task1, task2, task4, task5), -1 for none
  } cases[] = {
      {"1", 5000, 0, false, 0},  {"1", 4999, 0, false, -1}, {"2", 8000, 0, false, 1},
      {"2", 7000, 0, false, -1}, {"4", 6000, 2, false, 2},  {"5", 8000, 0, false, 3},
      {"5", 8000, 3, false, -1}, {"5", 9000, 9, false, -1}, {"1", 6000, 0, true, -1},
      {"3", 9000, 0, false, -1},
  };
  CollectionManage& packs = CollectionManage::Instance();
  packs.campaignInfoFromServer = true;
  CollectionManage::lastLocalTime = DateTime::MinValue();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " / " + std::to_string(c.sinceLast) + " / " +
                 std::to_string(c.collected));
    CollectionManage::Pack pack;
    pack.title = "collect acorns";
    pack.version = c.version;
    pack.cgId = 3;
    pack.startPackTime = DateTime::FromCivil(2000, 1, 1);
    pack.endPackTime = DateTime::FromCivil(2999, 1, 1);
    packs.packs = std::vector<CollectionManage::Pack>{pack};
    engine::Prefs::SetString("WeekLocalKey", pack.title);
    GameStats::CurCollectionNum(c.collected);
    GameStats::WeekCollectRewardGet(c.rewardTaken);
    EXPECT_EQ(GameStats::IsCollectFull(), c.collected >= 3);
    GameStats::Instance().LastCollectZ = -c.sinceLast;  // no runner: its distance reads 0

    GameObject* root = GameObject::Create("CollectUpgrade");
    auto* tokens = root->AddComponent<CollectUpgrade>();
    engine::Ref<GameObject>* slots[] = {&tokens->task1, &tokens->task2, &tokens->task4,
                                        &tokens->task5};
    for (auto* slot : slots) *slot = GameObject::Create("token", root->transform());
    std::vector<GameObject*> visit;
    tokens->PerformRandomizer(visit);
    EXPECT_TRUE(visit.empty()) << "a token is switched on directly, not listed";
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*slots[i])->ActiveSelf(), i == c.shown) << i;
    EXPECT_EQ(GameStats::Instance().LastCollectZ, c.shown >= 0 ? 0.0f : -c.sinceLast);
  }
  packs.packs.reset();
  EXPECT_FALSE(GameStats::IsCollectFull()) << "without a pack the collection is never full";
}

TEST(PickupSkillRoll, FiresWhenTheDrawIsAtMostTheValue) {
  struct Case {
    int value, draw;
    bool fires;
  } cases[] = {{0, 0, false},  {-3, 0, false},  {1, 0, true},    {1, 1, true},   {1, 2, false},
               {50, 50, true}, {50, 51, false}, {98, 99, false}, {99, 99, true}, {150, 99, true}};
  for (const Case& c : cases) {
    int draws = 0;
    auto draw = [&] {
      ++draws;
      return c.draw;
    };
    EXPECT_EQ(PickupSkills::Roll(c.value, draw), c.fires) << c.value << " / " << c.draw;
    // Below 1 nothing is drawn at all, so the shared sequence does not move.
    EXPECT_EQ(draws, c.value < 1 ? 0 : 1);
  }
}

}  // namespace
