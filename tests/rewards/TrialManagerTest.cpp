// The trial schedule: which offer a start-up keeps or chooses in continuous and interval mode,
// the bounds of the campaign's orders, a try's begin and end, the safety net that undoes a
// selection left by an interrupted try, the progress towards owning the item, and the menu
// badge that hides once the offer's time is over.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "src/profile/RewardManager.h"
#include "src/rewards/TrialHelper.h"
#include "src/rewards/TrialManager.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

using namespace rewards_test;
using Character = Characters::CharacterType;
using profile_test::At;

TrialInfo CharacterTrial(Character c, int days = 7) {
  TrialInfo i;
  i.type = TrialType::Character;
  i.characterType = c;
  i.days = days;
  i.aim = 3;
  i.taskAim = 60;
  i.icon = "spike_icon";
  return i;
}
TrialInfo HelmetTrial(Helmets::HelmType h, int days = 7) {
  TrialInfo i;
  i.type = TrialType::Helmet;
  i.helmetType = h;
  i.days = days;
  i.aim = 2;
  i.taskAim = 100;
  i.icon = "helm_bouncer";
  return i;
}

class TrialManagerTest : public RewardsWorld {
 protected:
  void SetUp() override {
    RewardsWorld::SetUp();
    CleanProfile();
  }
  // A manager made as a scene makes it: the campaign is in place before it wakes. The campaign
  // starts on 1 March 2026; the fixture's clock stands at 4 March, 10:00 UTC.
  TrialManager* Start(std::vector<TrialInfo> infos, std::vector<int> orders, bool continuous,
                      int limit, int interval = 0) {
    if (manager) engine::Destroy(manager->gameObject());
    engine::GameObject* go = engine::GameObject::Create("TrialManager");
    go->SetActive(false);
    manager = go->AddComponent<TrialManager>();
    manager->infos = std::move(infos);
    manager->orders = std::move(orders);
    manager->year = 2026;
    manager->month = 3;
    manager->day = 1;
    manager->isContinue = continuous;
    manager->limitNumber = limit;
    manager->intervalDays = interval;
    go->SetActive(true);
    return manager;
  }
  TrialManager* manager = nullptr;
};

TEST_F(TrialManagerTest, AFreshProfileGetsTheFirstValidPositionUntilItsDaysAreOver) {
  // spike is owned, so the first position is passed over.
  Profile().CollectSymbol(Character::spike, 50);
  TrialManager* m =
      Start({CharacterTrial(Character::spike), HelmetTrial(Helmets::HelmType::bouncer, 5)}, {0, 1},
            true, 2);
  ASSERT_TRUE(m->currentTrialInfo);
  EXPECT_EQ(m->currentTrialInfo->type, TrialType::Helmet);
  EXPECT_EQ(Profile().currentTrialIndex(), 1);
  EXPECT_EQ(m->CurrentTrialIndex(), 1);
  EXPECT_EQ(Profile().totalTrialDays(), 3 + 5);  // 3 days since the start, then 5 more
  EXPECT_TRUE(engine::Prefs::HasKey("NewTrialOrder1"));

  // A restart while it runs keeps it; once it is over the next valid one comes (round again,
  // past the owned spike, back to the helmet) with its days counted from today.
  Start(m->infos, m->orders, true, 2);
  EXPECT_EQ(manager->currentTrialInfo->type, TrialType::Helmet);
  Clock::SetFixed(At(2026, 3, 9, 0, 0, 1), 60);
  Start(manager->infos, manager->orders, true, 2);
  ASSERT_TRUE(manager->currentTrialInfo);
  EXPECT_EQ(manager->currentTrialInfo->type, TrialType::Helmet);
  EXPECT_EQ(Profile().totalTrialDays(), 8 + 5);
}

TEST_F(TrialManagerTest, WithEveryItemOwnedThereIsNoOfferAndTheBadgeStaysHidden) {
  Profile().CollectSymbol(Character::spike, 50);
  Profile().UnlockHelmet(Helmets::HelmType::bouncer);
  TrialManager* m = Start(
      {CharacterTrial(Character::spike), HelmetTrial(Helmets::HelmType::bouncer)}, {0, 1}, true, 2);
  EXPECT_FALSE(m->currentTrialInfo);
  EXPECT_TRUE(m->nothingElse);
  EXPECT_EQ(Profile().currentTrialIndex(), -1);
  EXPECT_EQ(m->CurrentTrialIndex(), -1);

  engine::GameObject* holder = engine::GameObject::Create("Badge");
  engine::GameObject* button = engine::GameObject::Create("TrialBtn", holder->transform());
  holder->SetActive(false);
  auto* badge = holder->AddComponent<TrialHelper>();
  badge->showGo = button;
  holder->SetActive(true);
  Step(2);
  EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(TrialManagerTest, TheBadgeHidesAndClearsTheOfferOnceItsTimeIsOver) {
  Start({CharacterTrial(Character::spike, 2)}, {0}, true, 1);
  ASSERT_TRUE(manager->currentTrialInfo);
  engine::GameObject* holder = engine::GameObject::Create("Badge");
  engine::GameObject* button = engine::GameObject::Create("TrialBtn", holder->transform());
  button->SetActive(false);
  holder->SetActive(false);
  auto* badge = holder->AddComponent<TrialHelper>();
  badge->showGo = button;
  holder->SetActive(true);
  Step(2);
  EXPECT_TRUE(button->ActiveSelf());  // until 1 March + 3 + 2 days
  Clock::SetFixed(At(2026, 3, 6, 0, 0, 1), 60);
  Step(2);
  EXPECT_FALSE(button->ActiveSelf());
  EXPECT_FALSE(manager->currentTrialInfo);
}

TEST_F(TrialManagerTest, IntervalModeRunsThePositionsOnceThenPausesThenStartsAgain) {
  // Two offers of 2 days each from 1 March, then a pause of 10 days.
  std::vector<TrialInfo> infos{CharacterTrial(Character::spike, 2),
                               HelmetTrial(Helmets::HelmType::bouncer, 2)};
  // 4 March: the first offer (to 3 March) has passed; the second runs to 5 March.
  Start(infos, {0, 1}, false, 2, 10);
  ASSERT_TRUE(manager->currentTrialInfo);
  EXPECT_EQ(manager->currentTrialInfo->type, TrialType::Helmet);
  EXPECT_EQ(Profile().totalTrialDays(), 4);
  // 7 March: past the last position while the pause runs: nothing, and the position is -1.
  Clock::SetFixed(At(2026, 3, 7, 12), 60);
  Start(infos, {0, 1}, false, 2, 10);
  EXPECT_FALSE(manager->currentTrialInfo);
  EXPECT_TRUE(manager->nothingElse);
  EXPECT_EQ(Profile().currentTrialIndex(), -1);
  // 16 March, the pause over: a new cycle from position 0.
  Clock::SetFixed(At(2026, 3, 16, 12), 60);
  Profile().currentTrialIndex(1);  // as the helmet offer left it
  Profile().totalTrialDays(4);
  Start(infos, {0, 1}, false, 2, 10);
  ASSERT_TRUE(manager->currentTrialInfo);
  EXPECT_EQ(manager->currentTrialInfo->type, TrialType::Character);
  EXPECT_EQ(Profile().currentTrialIndex(), 0);
  EXPECT_EQ(Profile().totalTrialDays(), 4 + 2 + 10);
}

TEST_F(TrialManagerTest, AnOrderOutsideTheInfosOrTheProgressListIsNoCandidate) {
  struct Case {
    std::vector<int> orders;
    int limit;
    bool offer;
  } cases[] = {
      {{5, 0}, 2, true},    // the first order points past the infos: the second one is offered
      {{-1, 7}, 2, false},  // neither is an info
      {{2, 2}, 3, false},   // the third info has no progress value (two are kept)
  };
  for (const Case& c : cases) {
    Profile().currentTrialIndex(-1);
    Start({CharacterTrial(Character::spike), HelmetTrial(Helmets::HelmType::bouncer),
           CharacterTrial(Character::frank)},
          c.orders, true, c.limit);
    EXPECT_EQ(static_cast<bool>(manager->currentTrialInfo), c.offer) << c.orders[0];
    if (c.offer) EXPECT_GE(manager->CurrentTrialIndex(), 0);
  }
}

TEST_F(TrialManagerTest, ATryEndsWithTheFormerSelectionAndTheSafetyNetUndoesALeftoverOne) {
  Start({CharacterTrial(Character::spike), HelmetTrial(Helmets::HelmType::bouncer)}, {0, 1}, true,
        2);
  PlayerInfo& p = Profile();
  p.currentCharacter(Character::frank);
  manager->Begin();
  EXPECT_TRUE(manager->IsTestChar);
  EXPECT_EQ(p.currentCharacter(), Character::spike);
  manager->End();
  EXPECT_FALSE(manager->IsTestChar);
  EXPECT_TRUE(manager->preUseTryRole);
  EXPECT_EQ(p.currentCharacter(), Character::frank);
  manager->End();  // nothing runs: nothing changes
  EXPECT_EQ(p.currentCharacter(), Character::frank);

  // A try cut short (the game stopped mid-run) left the trial character selected.
  p.currentCharacter(Character::spike);
  p.currentHelmet(Helmets::HelmType::bouncer);
  Start(manager->infos, manager->orders, true, 2);
  EXPECT_EQ(p.currentCharacter(), Character::slick);
  // The walk stops at the first trial that is selected; the next start takes the helmet.
  Start(manager->infos, manager->orders, true, 2);
  EXPECT_EQ(p.currentHelmet(), Helmets::HelmType::normal);
}

TEST_F(TrialManagerTest, RunTimeFillsSlotsDropsTheRemainderAndOwnsTheCharacterAtTheAim) {
  Start({CharacterTrial(Character::spike)}, {0}, true, 1);
  PlayerInfo& p = Profile();
  p.IncreaseTrialProgress(45000);  // a 45 s try: no slot yet
  EXPECT_EQ(p.CurrentTrialInfoLevel(), 0);
  EXPECT_EQ(p.CurrentTrialInfoProgress(), 45000);
  p.IncreaseTrialProgress(20000);  // 65 s in all: one slot, the 5 s over are dropped
  EXPECT_EQ(p.CurrentTrialInfoLevel(), 1);
  EXPECT_EQ(p.CurrentTrialInfoProgress(), 0);
  p.IncreaseTrialProgress(60000);
  EXPECT_FALSE(p.IsCollectionComplete(Character::spike));
  p.IncreaseTrialProgress(60000);
  EXPECT_TRUE(p.IsCollectionComplete(Character::spike));
  EXPECT_FALSE(manager->currentTrialInfo);
  EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
  EXPECT_TRUE(Reload().IsCollectionComplete(Character::spike));
}

}  // namespace
