// Slide-in notices: one at a time in real time, equal ones in a row dropped, held by the
// game-over screen; and the message label beside them.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/ui/UISliderInController.h"
#include "tests/ui/UIFrameworkWorld.h"

namespace ui_framework_test {
namespace {

class UINoticesTest : public UIFrameworkWorld {
 protected:
  void SetUp() override {
    UIFrameworkWorld::SetUp();
    GameObject* go = GameObject::Create("SlideIns", rootObject->transform());
    go->SetActive(false);
    notices = go->AddComponent<UISliderInController>();
    error = Banner<UISlideInErrorMessage>("Error", go);
    error->messageLabel = LabelOn(error->gameObject());
    task = Banner<UISlideInTaskHelper>("Task", go);
    task->line1 = LabelOn(task->gameObject(), "l1");
    task->line2 = LabelOn(task->gameObject(), "l2");
    tip = Banner<UISlideInTopRunTip>("Tip", go);
    tip->_tipLabel = LabelOn(tip->gameObject());
    notices->errorMessageSlide = error;
    notices->taskHelperSlide = task;
    notices->topRunTipSlide = tip;
    GameObject* msg = GameObject::Create("Message", rootObject->transform());
    msg->AddComponent<UILabel>();
    message = msg->AddComponent<UIMessageHelper>();
    notices->messageHelper = message;
    controller->messageHelper = message;
    go->SetActive(true);
    Step(4);  // the banners warm up and put themselves away
  }
  template <class B>
  B* Banner(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent->transform());
    return go->AddComponent<B>();
  }
  UILabel* LabelOn(GameObject* go, const char* name = "label") {
    return GameObject::Create(name, go->transform())->AddComponent<UILabel>();
  }
  // The banner showing now, by what it shows.
  std::string Showing() {
    if (error->gameObject()->ActiveSelf()) return "error:" + error->messageLabel->text;
    if (task->gameObject()->ActiveSelf()) return "task:" + task->line1->text;
    if (tip->gameObject()->ActiveSelf()) return "tip:" + tip->_tipLabel->text;
    return "";
  }
  // Steps until the showing banner changes; the shown sequence.
  Names Play(int frames) {
    Names seen;
    std::string last = Showing();
    if (!last.empty()) seen.push_back(last);
    for (int i = 0; i < frames; ++i) {
      Step(1);
      std::string now = Showing();
      if (now != last && !now.empty()) seen.push_back(now);
      last = now;
    }
    return seen;
  }
  using SlideIn = UISliderInController::SlideIn;
  using Type = UISliderInController::SlideInType;

  UISliderInController* notices = nullptr;
  UISlideInErrorMessage* error = nullptr;
  UISlideInTaskHelper* task = nullptr;
  UISlideInTopRunTip* tip = nullptr;
  UIMessageHelper* message = nullptr;
};

TEST_F(UINoticesTest, EqualNoticesInARowAreDropped) {
  notices->OnRunMeters("250");  // showing
  notices->OnErrorMessage("x");
  notices->OnErrorMessage("x");  // dropped: equal to the last waiting one
  notices->OnErrorMessage("y");
  notices->OnErrorMessage("x");  // kept: another notice between
  EXPECT_EQ(notices->queueSliderIn.size(), 3u);
  EXPECT_EQ(Play(60 * 9), (Names{"tip:250", "error:x", "error:y", "error:x"}));
  // The one on screen is not compared.
  notices->OnErrorMessage("z");
  notices->OnErrorMessage("z");
  EXPECT_EQ(Play(60 * 5), Names{"error:z"});
}

TEST_F(UINoticesTest, NoticesRunInRealTimeWhileThePauseHoldsTheGame) {
  Time::SetTimeScale(0);
  notices->OnErrorMessage("first");
  notices->OnErrorMessage("second");
  int frames = 0;
  while (Showing() == "error:first" && frames < 600) {
    Step(1);
    ++frames;
  }
  // 1.5 s on screen, then 0.5 s after the slide-out began: about 2 s of real time.
  EXPECT_NEAR(frames / 60.0, 2.0, 0.05);
  EXPECT_EQ(Showing(), "error:second");
  // It sprang down onto its place meanwhile.
  Step(60);
  EXPECT_NEAR(error->transform()->LocalPosition().y, 0, 0.2);
  Time::SetTimeScale(1);
}

TEST_F(UINoticesTest, TheGameOverScreenHoldsNoticesAndRefusesNetworkOnes) {
  AddScreen("GameoverUI");
  AddScreen("FrontUI");
  controller->SwitchScreen("GameoverUI");
  notices->OnNetErrorPickedUp();
  notices->OnDataErrorPickedUp();
  notices->OnGetSuccessPickedUp();
  notices->OnTrialFinished();
  EXPECT_TRUE(notices->queueSliderIn.empty());
  EXPECT_EQ(Showing(), "");
  notices->Stop(true);
  TasksManager::Instance().onTaskComplete.Invoke(
      "Run 500 m");  // a mission done during the count-up
  EXPECT_EQ(Play(200), Names{});
  controller->SwitchScreen("FrontUI");
  notices->Stop(false);
  EXPECT_EQ(Showing(), "task:Run 500 m");
  EXPECT_EQ(task->line2->text, Strings::Get(LanguageKey::UI_TOP_TIP_MISSION_COMPLETE));
  notices->OnNetErrorPickedUp();
  EXPECT_EQ(notices->queueSliderIn.size(), 1u);
  EXPECT_EQ(notices->queueSliderIn[0].payload(), Strings::Get(LanguageKey::UI_TOP_TIP_NET_ERROR));
}

TEST_F(UINoticesTest, AMessageAndANoticeShowSideBySide) {
  notices->QueueMessage("Swipe up to jump");
  notices->QueueMessage("Swipe down to roll");
  notices->OnErrorMessage("oops");
  UILabel* label = message->GetComponent<UILabel>();
  EXPECT_TRUE(message->gameObject()->ActiveSelf());
  EXPECT_EQ(label->text, "Swipe up to jump");
  EXPECT_EQ(label->fontSize, 40);
  EXPECT_EQ(Showing(), "error:oops");
  Step(60 * 3);  // 2 s, the fold, 0.5 s: the next message
  EXPECT_EQ(label->text, "Swipe down to roll");
  // A popup dismisses the label; the fade still releases the next message.
  AddScreen("P", Transition::None, true);
  controller->QueuePopup("P");
  EXPECT_FALSE(label->enabled());
  EXPECT_TRUE(message->_wasPermanentlyHidden);
  message->SetTemporaryHidden(false);
  EXPECT_FALSE(label->enabled());
  Step(60 * 3);
  EXPECT_FALSE(notices->messageIsShowing);
}

TEST_F(UINoticesTest, TaskSetNoticesAreCountedAndShowTheLevel) {
  notices->taskSetHelperSlide = Banner<UISlideInTaskSetHelper>("Set", notices->gameObject());
  auto* set = notices->taskSetHelperSlide.Get();
  set->line1 = LabelOn(set->gameObject(), "l1");
  set->lineReward = LabelOn(set->gameObject(), "reward");
  Step(2);
  notices->OnRunMeters("500");
  TasksManager::Instance().onTaskSetComplete.Invoke();
  notices->OnErrorMessage("e");
  TasksManager::Instance().onTaskSetComplete.Invoke();
  EXPECT_EQ(notices->NumberOfTaskSetSlideIns(), 2);
  Step(60 * 2 + 5);
  EXPECT_TRUE(set->gameObject()->ActiveSelf());
  EXPECT_EQ(set->lineReward->text, "lV." + std::to_string(PlayerInfo::Instance().amountOfLevel()));
}

}  // namespace
}  // namespace ui_framework_test
