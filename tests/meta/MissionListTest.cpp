// The mission list, the mission popup and its menu button: what a claim pays (once), the level
// it raises, the wait between mission sets with its two skips, the tab the popup opens and the
// menu badge.

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "src/meta/TaskPopup.h"
#include "src/common/PropType.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "tests/meta/ProgressionWorld.h"

namespace meta_test {
namespace {

// Drives the mission list and its popup headlessly and reads the results mostly from the profile,
// not from widgets. A test usually starts with CompleteInRun, which leaves a mission complete but
// unpaid. The claim then goes by a button click followed by stepped frames, or by the
// AutoGetReward routine run to its end and then freshTask. Two kinds of time are in play: Step and
// Seconds run frames, while Clock::Advance moves the wall clock that the wait between sets depends
// on.
class MissionListTest : public ProgressionWorld {};

// Slot k's reward, by kind: what the profile holds of it.
int Held(RewardType kind) {
  PlayerInfo& p = PlayerInfo::Instance();
  switch (kind) {
    case RewardType::coins:
      return p.amountOfCoins();
    case RewardType::keys:
      return p.amountOfKeys();
    case RewardType::headstart2000:
      return p.GetUpgradeAmount(PropType::headstart2000);
    case RewardType::scorebooster:
      return p.GetUpgradeAmount(PropType::scorebooster);
    default:
      // Kinds not listed read as 0, so a ClaimCase of such a kind could never reach before +
      // amount; add its case here first.
      return 0;
  }
}

// One claim to try. The slot counts from 0 and must stay below 3, the number of targets
// CompleteInRun knows; kind and amount repeat the table set up in ProgressionWorld and must change
// with it.
struct ClaimCase {
  bool byButton;
  int slot;
  RewardType kind;
  int amount;
};

class MissionClaimTest : public ProgressionWorld,
                         public ::testing::WithParamInterface<ClaimCase> {};

// Slots 0 to 2 pay coins, keys and head start; each claimed by the game-over pass and by the
// popup's button.
INSTANTIATE_TEST_SUITE_P(
    EachSlot, MissionClaimTest,
    ::testing::Values(ClaimCase{false, 0, RewardType::coins, 100},
                      ClaimCase{false, 1, RewardType::keys, 2},
                      ClaimCase{false, 2, RewardType::headstart2000, 1},
                      ClaimCase{true, 0, RewardType::coins, 100},
                      ClaimCase{true, 1, RewardType::keys, 2},
                      ClaimCase{true, 2, RewardType::headstart2000, 1}),
    [](const ::testing::TestParamInfo<ClaimCase>& info) {
      // Test names must be unique and hold only letters and digits here, so the two paths give
      // names such as GameOverSlot0 and ButtonSlot2.
      return std::string(info.param.byButton ? "Button" : "GameOver") + "Slot" +
             std::to_string(info.param.slot);
    });

TEST_P(MissionClaimTest, AClaimPaysItsKindOnceWithOneExperienceAndMovesTheSetOnOnce) {
  const ClaimCase& c = GetParam();
  PlayerInfo& p = PlayerInfo::Instance();
  // The run reports 10 of the slot's target, which meets each of the three goals (10 jumps, 5
  // coins, 10 rolls).
  CompleteInRun(c.slot);
  ASSERT_TRUE(Tasks().GetTaskInfo(c.slot).complete);
  ASSERT_FALSE(p.GetIndexTaskRewardPayedOut(c.slot)) << "nothing is paid in the run";
  // Read after the run, so that anything the run itself changed is not counted as part of the
  // claim.
  int before = Held(c.kind), exp = p.amountOfExp(), set = p.currentTaskSet();
  TaskList* list = BareList(c.byButton);
  list->Show();
  if (c.byButton) {
    // Button names count from 1 while slots count from 0: slot 0 is "Claim1".
    std::string button = "Claim" + std::to_string(c.slot + 1);
    list->OnClickGetReward(button);
    list->OnClickGetReward(button);  // a fast second tap
    // Checked before any frame has run: the first tap credits the reward at once, and the
    // animation only follows it.
    EXPECT_EQ(Held(c.kind), before + c.amount);
    Seconds(4);  // the fly-in and the count-up end, the set moves on
    list->OnClickGetReward(button);  // the new mission is not complete
  } else {
    // RunToEnd gives up after 600 frames without failing, so a routine that hangs shows only in
    // the checks below, such as Claiming().
    RunToEnd(list, list->AutoGetReward(c.slot));
    RunToEnd(list, list->AutoGetReward(c.slot));  // a second pass pays nothing
    list->freshTask(c.slot);
    list->freshTask(c.slot);  // and the set moves on once
  }
  EXPECT_EQ(Held(c.kind), before + c.amount);
  EXPECT_EQ(p.amountOfExp(), exp + 1);
  EXPECT_EQ(p.currentTaskSet(), set + 1);
  EXPECT_FALSE(Tasks().GetTaskInfo(c.slot).complete) << "the slot shows its next mission";
  EXPECT_FALSE(list->Claiming());
}

TEST_F(MissionListTest, TheScoreBoosterAndKindsThatPayNothing) {
  Task booster = profile_test::MakeTask(T::Score, 1, RewardType::scorebooster, 3);
  int held = Held(RewardType::scorebooster);
  EXPECT_TRUE(TaskList::PayReward(booster));
  EXPECT_EQ(Held(RewardType::scorebooster), held + 3);
  Task symbol = profile_test::MakeTask(T::Score, 1, RewardType::symbol, 3);
  // Held reads 0 for a symbol whatever happens, so the coin balance stands in as the sign that
  // nothing was paid.
  int coins = Profile().amountOfCoins();
  EXPECT_FALSE(TaskList::PayReward(symbol));
  EXPECT_EQ(Profile().amountOfCoins(), coins);
}

TEST_F(MissionListTest, ALevelCheckRaisesOneLevelAndKeepsNoExperience) {
  struct Case {
    int exp;
    bool rises;
  };
  // Three experience is enough at level 5. The surplus is dropped, not carried over: 10 still
  // gives only level 6 with 0 left.
  for (Case c : {Case{2, false}, Case{3, true}, Case{4, true}, Case{10, true}}) {
    SCOPED_TRACE("experience " + std::to_string(c.exp));
    PlayerInfo& p = Profile();
    p.amountOfLevel(5);
    p.amountOfExp(c.exp);
    TaskList* list = BareList();
    EXPECT_EQ(list->CheckPlayerLevel(), c.rises);
    EXPECT_EQ(p.amountOfLevel(), c.rises ? 6 : 5);
    EXPECT_EQ(p.amountOfExp(), c.rises ? 0 : c.exp);
    Step(2);
    EXPECT_EQ(FrontPopup(), c.rises ? "LevelUpPopup" : "");
    // Left open, this popup would still be in front in the next pass and satisfy its check without
    // a new one.
    if (c.rises) controller->ClosePopup();
    Seconds(1);
    Destroy(list->gameObject());
  }
}

TEST_F(MissionListTest, AClaimWithTwoExperienceRaisesTheLevelAndShowsTheLevelUpPopup) {
  PlayerInfo& p = Profile();
  // The claim adds one, and 2 + 1 = 3 reaches the next level, so the experience ends at 0.
  p.amountOfExp(2);
  CompleteInRun(0);
  TaskList* list = BareList(true);
  list->Show();
  list->OnClickGetReward("Claim1");
  Seconds(4);
  EXPECT_EQ(p.amountOfLevel(), 2);
  EXPECT_EQ(p.amountOfExp(), 0);
  EXPECT_EQ(FrontPopup(), "LevelUpPopup");
}

TEST_F(MissionListTest, TheWaitBetweenSetsAndItsSkips) {
  PlayerInfo& p = Profile();
  // Puts the profile back into a fresh wait. Each part below needs it again, because the skip
  // before it cleared the flag.
  auto waiting = [&] {
    p.waitingNextTaskSet(true);
    LevelExpManager::Instance().SetNewTime();
  };
  TaskList* list = BareList(true);

  // A video answer for another reward, or another answer, changes nothing.
  waiting();
  // The base for the whole test: the video, the free skip and the expired wait each add one,
  // ending at set + 3.
  int set = p.currentTaskSet();
  // The events are raised directly, without showing a video. The first has the right event but the
  // wrong reward, the second the right reward but the wrong event.
  OrbisSdkListener::OnAdEvent()(OrbisSdk::AdEventType::RewardAdShowFinished, 3, "");
  OrbisSdkListener::OnAdEvent()(OrbisSdk::AdEventType::RewardAdClosed, 17, "");
  Step(1);
  EXPECT_TRUE(p.waitingNextTaskSet());
  EXPECT_EQ(p.currentTaskSet(), set);

  // The video with reward 17 ends the wait once; the free skip stays.
  OrbisSdkListener::OnAdEvent()(OrbisSdk::AdEventType::RewardAdShowFinished, 17, "");
  OrbisSdkListener::OnAdEvent()(OrbisSdk::AdEventType::RewardAdShowFinished, 17, "");
  EXPECT_FALSE(p.waitingNextTaskSet());
  EXPECT_EQ(p.currentTaskSet(), set + 1);
  EXPECT_FALSE(p.hasFreeToNextTaskSet());
  EXPECT_EQ(engine::Prefs::GetInt(TaskList::kTipTaskSet), set + 1);

  // The free skip: once.
  waiting();
  list->OnClickFree();
  list->OnClickFree();
  EXPECT_TRUE(p.hasFreeToNextTaskSet());
  EXPECT_FALSE(p.waitingNextTaskSet());
  EXPECT_EQ(p.currentTaskSet(), set + 2);

  // A wait that runs out while the list shows starts the next set on the next frame.
  p.hasFreeToNextTaskSet(false);
  // The free skip was spent above; it is given back so that the last check can show the expired
  // wait spending it again.
  waiting();
  // The label is attached only now; the earlier parts run on a list without one.
  list->nextTaskTime = GameObject::Create("Time")->AddComponent<ui::UILabel>();
  Step(1);
  EXPECT_EQ(list->nextTaskTime->text, "04:00:00");
  Clock::Advance(TimeSpan::FromHours(4) + TimeSpan::FromSeconds(1));
  list->RefreshContents(true);
  EXPECT_TRUE(p.waitingNextTaskSet()) << "the slots stay hidden until the next frame";
  Step(1);
  EXPECT_FALSE(p.waitingNextTaskSet());
  EXPECT_EQ(p.currentTaskSet(), set + 3);
  EXPECT_TRUE(p.hasFreeToNextTaskSet()) << "a wait that ran out spends the free skip";
  EXPECT_EQ(list->nextTaskTime->text, "");
}

TEST_F(MissionListTest, TheStartValuesAndTheOneOfEachCount) {
  TaskList* list = BareList();
  Tasks().PlayerDidThis(TaskTarget::Jump, 4);
  EXPECT_TRUE(list->TaskNewChange());
  for (int i = 0; i < 3; ++i) RunToEnd(list, list->TaskPorgressUp(i));
  EXPECT_FALSE(list->TaskNewChange()) << "the bars caught up with the progress";
  EXPECT_EQ(TaskList::GetTaskStartValue(0), 4);
  // Slot 7 does not exist, so the write lands on slot 0 and replaces the 4 stored by the progress
  // routine.
  TaskList::SetTaskStartValue(7, 9);
  EXPECT_EQ(TaskList::GetTaskStartValue(0), 9) << "any other slot number is slot 0";
  EXPECT_EQ(TaskList::oneOfEach(), 4) << "outside a run";
}

TEST_F(MissionListTest, ThePopupOpensTheSeasonTabBeforeTheWeeklyOneAndAsked) {
  using S = TaskPopup::ShowType;
  struct Case {
    S asked;
    bool weekly, season;
    S opens;
  };
  // Only a request for the mission tab is redirected, and season wins when both flags are set. A
  // request for the weekly or season tab is kept even if the other one's flag is set.
  const Case cases[] = {{S::Mission, false, false, S::Mission}, {S::Mission, true, false, S::Weekly},
                        {S::Mission, true, true, S::Golbal},    {S::Mission, false, true, S::Golbal},
                        {S::Weekly, false, true, S::Weekly},    {S::Golbal, true, false, S::Golbal}};
  for (const Case& c : cases)
    EXPECT_EQ(TaskPopup::ChooseTab(c.asked, c.weekly, c.season), c.opens);
}

TEST_F(MissionListTest, TheMissionPopupCollectsCompletedSlotsInTurnAndItsTabsHaveNoDeadEnd) {
  PlayerInfo& p = Profile();
  CompleteInRun(0);
  CompleteInRun(1);
  TaskList::SetTaskStartValue(0, 10);  // the game-over screen has shown slot 0 already
  int coins = p.amountOfCoins(), keys = p.amountOfKeys(), set = p.currentTaskSet();
  // The wanted tab is a static value read when the popup shows, so it must be set before the push.
  // Showing puts it back to Mission, as checked below.
  TaskPopup::curshowType() = TaskPopup::ShowType::Weekly;
  controller->PushPopup("Task_popup");
  Step(2);
  auto* popup = dynamic_cast<TaskPopup*>(controller->GetScreenFromCache("Task_popup"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->shownTab(), TaskPopup::ShowType::Weekly);
  EXPECT_EQ(TaskPopup::curshowType(), TaskPopup::ShowType::Mission);
  // No server data: the weekly page shows its no-data look.
  GameObject* weekly = popup->weeklyon_list.Get();
  ASSERT_NE(weekly, nullptr);
  EXPECT_TRUE(weekly->ActiveInHierarchy());
  EXPECT_TRUE(weekly->transform()->Find("NoNet")->gameObject()->ActiveSelf());
  EXPECT_FALSE(weekly->transform()->Find("Content")->gameObject()->ActiveSelf());
  popup->ShowGlobal();
  GameObject* season = popup->globalon_list.Get();
  EXPECT_TRUE(season->ActiveInHierarchy());
  EXPECT_TRUE(season->transform()->Find("NoNet")->gameObject()->ActiveSelf());
  EXPECT_FALSE(weekly->ActiveInHierarchy());

  // The mission tab collects both slots, one after the other.
  popup->ShowMission();
  // About 54 frames: long enough for slot 0 to pay and too short for slot 1. A change to the
  // collection's timing has to keep this gap or move the check.
  Seconds(0.9);
  EXPECT_EQ(p.amountOfCoins(), coins + 100) << "slot 0 first";
  EXPECT_EQ(p.amountOfKeys(), keys);
  Seconds(2);
  EXPECT_EQ(p.amountOfKeys(), keys + 2);
  EXPECT_EQ(p.currentTaskSet(), set + 2);
  // One for each claim. Two stays below the three that raise a level, so no level-up popup
  // interrupts the collection.
  EXPECT_EQ(p.amountOfExp(), 2);
  EXPECT_FALSE(TaskPopup::showInMoving());
  // Shown again with nothing new: no collection, nothing paid.
  controller->ClosePopup();
  Seconds(1);
  controller->PushPopup("Task_popup");
  Seconds(3);
  EXPECT_EQ(p.amountOfCoins(), coins + 100);
  EXPECT_EQ(p.currentTaskSet(), set + 2);
  // SetUp clears the log at its end, so this counts only errors logged during the test.
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(MissionListTest, TheMenuBadgeShowsForAClaimAndOnceForANewSet) {
  GameObject* button = GameObject::Create("TaskBtn");
  auto* tip = GameObject::Create("Tip", button->transform())->AddComponent<ui::UISprite>();
  TaskHelper* helper = button->AddComponent<TaskHelper>();
  helper->tip = tip;
  Clock::Advance(TimeSpan::FromSeconds(1));  // no wait runs
  helper->Refresh();
  EXPECT_TRUE(helper->badgeShown()) << "a new profile's first set is new";
  // The first Refresh has used up the new-set badge, so a repeat without any change must hide it.
  helper->Refresh();
  EXPECT_FALSE(helper->badgeShown()) << "shown once for a set";
  CompleteInRun(2);
  helper->Refresh();
  EXPECT_TRUE(helper->badgeShown()) << "a claimable mission";
  EXPECT_TRUE(TaskHelper::HasRewardPayeOut());
  // Marks slot 2 as paid directly in the profile, with no list involved, which removes the only
  // reason left for the badge.
  Profile().SetCurrentTaskRewardTrue(2);
  helper->Refresh();
  EXPECT_FALSE(helper->badgeShown());
}

}  // namespace
}  // namespace meta_test
