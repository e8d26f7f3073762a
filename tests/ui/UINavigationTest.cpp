// The screen stack and the popup queue as the navigation controller keeps them, the transitions
// of the screen base, focus, and the application's pause and focus.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "src/app/LoadingState.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TasksManager.h"
#include "src/rewards/TrialManager.h"
#include "src/ui/ScreenHooks.h"
#include "tests/support/TestComponents.h"
#include "tests/ui/UIFrameworkWorld.h"

namespace ui_framework_test {

// The tests read two records kept by these screens: calls, the names of the hooks in the order
// they ran, and afterShows, a count. A test clears calls just before the step it examines, so
// hooks run during setup do not count.
TEST_COMPONENT(TestScreen)

namespace {

// Adds nothing to the base fixture and gives these tests their own suite name. Time moves when
// Step runs frames, sixty to the second, so Step(90) is 1.5 s. An expectation with no Step before
// it checks what happened inside the call itself.
class UINavigationTest : public UIFrameworkWorld {};

// The stack examples: each row starts from a stack and pushes one name.
TEST_F(UINavigationTest, PushingANameKeepsTheStackAsTheRulesSay) {
  // In the third row, pushing B onto A, B, C, D drops C, keeps the earlier B and adds a new one on
  // top, so the stack stays four long. The second row has a repeated name too, yet loses nothing
  // and grows to three.
  struct Case {
    Names start;
    std::string push;
    Names stack;
    std::string shownAgain;  // shown without a hide
  } cases[] = {
      {{"FrontUI"}, "CharacterScreen", {"FrontUI", "CharacterScreen"}, ""},
      {{"FrontUI", "CharacterScreen"}, "FrontUI", {"FrontUI", "CharacterScreen", "FrontUI"}, ""},
      {{"A", "B", "C", "D"}, "B", {"A", "B", "D", "B"}, ""},
      {{"A", "B"}, "B", {"A", "B"}, "B"},
      {{}, "A", {"A"}, ""},
  };
  for (const auto& c : cases) {
    // The rows share one controller. Clearing the stack forgets the names but leaves the screens
    // cached and possibly active, so the loops below reuse those screens and hide the ones still
    // showing from the row before.
    controller->_screenStack.clear();
    for (const char* n : {"FrontUI", "CharacterScreen", "A", "B", "C", "D"})
      if (!controller->GetScreenFromCache(n)) AddScreen(n);
    for (auto& [name, screen] : controller->_cachedScreens)
      if (screen && screen->isActive()) screen->Hide();
    // The start stack is built through SwitchScreen instead of being assigned, so the screens'
    // active states match it. The assertion after it stops the test if this setup did not give the
    // stack the row asks for.
    for (const auto& n : c.start) controller->SwitchScreen(n);
    ASSERT_EQ(controller->_screenStack, c.start);
    std::string oldTop = controller->GetTopScreenName();
    // The cast holds because the screens in this cache were made by AddScreen, which hands out
    // TestScreen objects.
    auto* pushed = static_cast<TestScreen*>(controller->GetScreenFromCache(c.push));
    pushed->calls.clear();
    // The row with an empty start has no top name, so old stays null and the checks on the
    // outgoing screen are skipped.
    auto* old =
        oldTop.empty() ? nullptr : static_cast<TestScreen*>(controller->GetScreenFromCache(oldTop));
    // When the top itself is pushed, old and pushed are the same object, and its record was
    // cleared above.
    if (old && old != pushed) old->calls.clear();
    EXPECT_TRUE(controller->PushScreen(c.push));
    EXPECT_EQ(controller->_screenStack, c.stack) << c.push;
    EXPECT_TRUE(pushed->isActive());
    if (!c.shownAgain.empty()) {
      EXPECT_EQ(pushed->calls, Names{"Show"});  // again, without a hide
    } else if (old && old != pushed) {
      EXPECT_FALSE(old->isActive());
      // A screen without a transition goes through both hooks inside PushScreen, since no frame
      // runs between the push and this check.
      EXPECT_EQ(old->calls, (Names{"PrepareHide", "Hide"})) << c.push;
    }
  }
}

TEST_F(UINavigationTest, TheNewScreenWaitsForTheOldOnesExitAnimation) {
  AddScreen("FrontUI", Transition::Animator, false, 2.0f);
  AddScreen("GameoverUI");
  controller->SwitchScreen("FrontUI");
  // Lets the entrance finish first, so the push below starts an exit from a fully shown screen.
  Step(60);
  controller->PushScreen("GameoverUI");
  Step(90);  // 1.5 s into the two-second exit
  // While the exit runs, the stack still names the old screen as top. The new name goes in when
  // the hide completes, not when the push is made.
  EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
  EXPECT_FALSE(controller->GetScreenFromCache("GameoverUI")->isActive());
  // Brings the exit to 130 frames, about 2.17 s, just past its two seconds.
  Step(40);
  EXPECT_EQ(controller->GetTopScreenName(), "GameoverUI");
  EXPECT_TRUE(controller->GetScreenFromCache("GameoverUI")->isActive());
  EXPECT_FALSE(controller->GetScreenFromCache("FrontUI")->isActive());
  EXPECT_EQ(controller->_screenStack, (Names{"FrontUI", "GameoverUI"}));
}

TEST_F(UINavigationTest, TheLatestChangeRequestedDuringAHideWins) {
  AddScreen("A", Transition::Tween, false, 1.0f);
  AddScreen("B");
  AddScreen("C");
  controller->SwitchScreen("A");
  // 70 frames outlast A's one-second fade-in, so the hide started below has a full second to run.
  Step(70);
  controller->PushScreen("B");
  Step(10);
  controller->PushScreen("C");  // replaces the continuation to B
  // The hide began with the push of B and is now 80 frames old, about 1.33 s, so its continuation
  // has run. Had the push of C queued a second change instead of replacing the first, B would be
  // in the stack.
  Step(70);
  EXPECT_EQ(controller->_screenStack, (Names{"A", "C"}));
  EXPECT_FALSE(controller->GetScreenFromCache("B")->isActive());
  // Asking for the hiding screen itself calls the change off: it stays, shown.
  controller->PushScreen("A");
  // Ten frames into A's sixty-frame entrance, the push of C turns it round.
  Step(10);
  controller->PushScreen("C");
  Step(10);
  // A had shown for ten frames when its hide began, and the change to C is expected after ten
  // more, not after a full second.
  EXPECT_EQ(controller->GetTopScreenName(), "C");
  controller->PushScreen("C");  // C is top and not hiding: shown again
  auto* c = static_cast<TestScreen*>(controller->GetScreenFromCache("C"));
  EXPECT_TRUE(c->isActive());
}

TEST_F(UINavigationTest, AskingForTheHidingTopAgainDropsThePendingChange) {
  TestScreen* a = AddScreen("A", Transition::Tween, false, 1.0f);
  AddScreen("B");
  controller->SwitchScreen("A");
  Step(70);
  controller->PushScreen("B");
  Step(20);  // A is fading out
  controller->PushScreen("A");
  // Two seconds are twice the length of the fade. If the hide were still under way it would have
  // ended by now, and B would have taken over.
  Step(120);
  EXPECT_EQ(controller->_screenStack, Names{"A"});
  EXPECT_TRUE(a->isActive());
  // The screen's own active state and its object's are separate, so both are checked;
  // NoSetActiveHide, tested further down, leaves them different.
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
  EXPECT_FALSE(controller->GetScreenFromCache("B")->isActive());
  EXPECT_FLOAT_EQ(a->GetComponent<UIPanel>()->alpha, 1);  // faded back in, not out
}

// One condition is set at a time and undone before the next, so each refusal has a single cause.
// PushScreen reports a refusal by returning false, and the checks of the top name show that the
// stack was left alone.
TEST_F(UINavigationTest, RunRulesRefusePauseAndRunScreens) {
  AddScreen("IngameUI");
  AddScreen("PauseUI");
  Game* game = AddRunController();
  controller->SwitchScreen("IngameUI");
  game->isDead = true;
  EXPECT_FALSE(controller->PushScreen("PauseUI"));
  game->isDead = false;
  HoldRunning(true);
  EXPECT_FALSE(controller->PushScreen("PauseUI"));
  HoldRunning(false);
  EXPECT_TRUE(controller->PushScreen("PauseUI"));
  EXPECT_EQ(controller->GetTopScreenName(), "PauseUI");
  EXPECT_FALSE(controller->PushScreen("IngameUI"));
  EXPECT_EQ(controller->GetTopScreenName(), "PauseUI");
  EXPECT_FALSE(controller->PushScreen(""));
  RemoveRunController();
  controller->SwitchScreen("IngameUI");
  EXPECT_FALSE(controller->PushScreen("PauseUI"));  // no run controller
}

TEST_F(UINavigationTest, GoingBackAndItsErrors) {
  AddScreen("A");
  AddScreen("B");
  controller->SwitchScreen("A");
  // With a single entry there is nothing to go back to: the call logs an error and keeps the
  // stack, so the controller is not left without a screen.
  controller->BackToPrevious();
  EXPECT_TRUE(log->Contains("Tried to remove the only screen in the stack. You dun goofed."));
  EXPECT_EQ(controller->_screenStack, Names{"A"});
  controller->PushScreen("B");
  controller->BackToPrevious();
  EXPECT_EQ(controller->_screenStack, Names{"A"});
  EXPECT_TRUE(controller->GetScreenFromCache("A")->isActive());
  EXPECT_FALSE(controller->GetScreenFromCache("B")->isActive());
  // A name without a template changes nothing.
  controller->PushScreen("NoSuchScreen");
  EXPECT_EQ(controller->_screenStack, Names{"A"});
  EXPECT_TRUE(controller->GetScreenFromCache("A")->isActive());
  EXPECT_TRUE(log->Contains("NoSuchScreen"));
}

TEST_F(UINavigationTest, QueuedPopupsWaitTheirTurn) {
  TestScreen* screen = AddScreen("FrontUI");
  controller->SwitchScreen("FrontUI");
  // The third argument makes this a popup, which goes through the popup queue and leaves the
  // screen stack as it is.
  TestScreen* a = AddScreen("A", Transition::None, true);
  TestScreen* b = AddScreen("B", Transition::None, true);
  Names shown, closed;
  int last = 0;
  controller->OnPopupShown.Add([&](std::string n) { shown.push_back(n); });
  controller->OnPopupClosed.Add([&](std::string n) { closed.push_back(n); });
  controller->OnLastPopupClosed.Add([&] { ++last; });
  controller->QueuePopup("A");
  EXPECT_TRUE(a->isActive());
  EXPECT_FALSE(screen->colliders[0]->enabled());  // the screen lost its focus
  controller->QueuePopup("B");
  EXPECT_FALSE(b->isActive());
  EXPECT_EQ(controller->GetCurrentPopupName(), "A");
  // Closing A shows B within the same call. The screen's collider stays disabled through the
  // handover, because focus passes from popup to popup and returns to the screen when the queue is
  // empty.
  controller->ClosePopup("A");
  EXPECT_FALSE(a->isActive());
  EXPECT_TRUE(b->isActive());
  EXPECT_EQ(closed, Names{"A"});
  EXPECT_EQ(shown, (Names{"A", "B"}));
  EXPECT_FALSE(screen->colliders[0]->enabled());
  controller->ClosePopup("B");
  EXPECT_FALSE(b->isActive());
  EXPECT_TRUE(screen->colliders[0]->enabled());
  // Two popups have closed by now, so a count of one shows that closing A, with B still waiting,
  // did not raise the event.
  EXPECT_EQ(last, 1);
  EXPECT_TRUE(controller->IsPopupQueueEmpty());
  controller->ClosePopup("B");  // nothing queued: nothing happens
  EXPECT_EQ(last, 1);
  // Closing by another name closes the front one and warns.
  controller->QueuePopup("A");
  controller->ClosePopup("B");
  EXPECT_FALSE(a->isActive());
  EXPECT_TRUE(log->Contains("closes the front popup 'A'"));
}

TEST_F(UINavigationTest, PushedPopupsComeInFrontWithRaisedDepths) {
  AddScreen("FrontUI");
  controller->SwitchScreen("FrontUI");
  TestScreen* a = AddScreen("A", Transition::None, true);
  a->GetComponent<UIPanel>()->depth = 12;
  TestScreen* b = AddScreen("B", Transition::None, true);
  b->GetComponent<UIPanel>()->depth = 3;
  GameObject* inner = GameObject::Create("Inner", b->transform());
  inner->AddComponent<UIPanel>()->depth = 5;
  controller->QueuePopup("A");
  controller->PushPopup("B");
  // B's own depth of 3 is lifted by 10 to 13, one above A's 12. The inner panel gets the same
  // lift, from 5 to 15, which keeps the spacing inside the popup.
  EXPECT_EQ(b->GetComponent<UIPanel>()->depth, 13);
  EXPECT_EQ(inner->GetComponent<UIPanel>()->depth, 15);
  EXPECT_TRUE(a->isActive());
  EXPECT_FALSE(a->colliders[0]->enabled());  // behind, without the focus
  EXPECT_TRUE(b->colliders[0]->enabled());
  // The front of the queue is the current popup. PushPopup inserts there and leaves A showing
  // behind, whereas QueuePopup appends and waits.
  EXPECT_EQ(controller->_popupQueue, (Names{"B", "A"}));
  controller->ClosePopup();
  EXPECT_TRUE(a->colliders[0]->enabled());
  EXPECT_EQ(controller->GetCurrentPopupName(), "A");
  // Raised depths are kept for later shows.
  controller->ClosePopup();
  controller->QueuePopup("B");
  // B is now the sole popup, yet its depth has not gone back to 3.
  EXPECT_EQ(b->GetComponent<UIPanel>()->depth, 13);
}

TEST_F(UINavigationTest, ClosingAllShownPopupsLetsTheQueuedOneIn) {
  AddScreen("FrontUI");
  controller->SwitchScreen("FrontUI");
  TestScreen* a = AddScreen("A", Transition::None, true);
  TestScreen* b = AddScreen("B", Transition::None, true);
  TestScreen* c = AddScreen("C", Transition::None, true);
  controller->QueuePopup("A");
  controller->PushPopup("B");
  controller->QueuePopup("C");
  // The queue is now B, A, C. The first two are showing and C waits, which is the difference
  // CloseAllPopups goes by.
  EXPECT_FALSE(c->isActive());
  controller->CloseAllPopups();
  EXPECT_FALSE(a->isActive());
  EXPECT_FALSE(b->isActive());
  EXPECT_TRUE(c->isActive());
  EXPECT_EQ(controller->_popupQueue, Names{"C"});
  // Up to and including a name.
  controller->PushPopup("A");
  controller->PushPopup("B");
  // The queue is B, A, C with all three showing, since C was already up when the others were
  // pushed over it. The call closes from the front through A and stops there, so C stays. A name
  // that is not queued closes nothing.
  controller->CloseActivePopups("A");
  EXPECT_EQ(controller->_popupQueue, Names{"C"});
  EXPECT_TRUE(c->isActive());
  controller->CloseActivePopups("Missing");
  EXPECT_EQ(controller->_popupQueue, Names{"C"});
}

TEST_F(UINavigationTest, CelebrationsGoInFrontOrWait) {
  AddScreen("FrontUI");
  controller->SwitchScreen("FrontUI");
  AddScreen("CelebrationPopup", Transition::None, true);
  AddScreen("UnlockCharacterPopup", Transition::None, true);
  AddScreen("Task_popup", Transition::None, true);
  controller->QueueChest();
  EXPECT_EQ(controller->_popupQueue, Names{"CelebrationPopup"});
  controller->QueueChest();  // already in front
  EXPECT_EQ(controller->_popupQueue, Names{"CelebrationPopup"});
  // A different celebration goes in front of the current one, while a repeat of the one in front
  // is ignored.
  controller->QueueUnlockCharacterChest();
  EXPECT_EQ(controller->_popupQueue, (Names{"UnlockCharacterPopup", "CelebrationPopup"}));
  controller->CloseAllPopups();
  controller->QueuePopup("Task_popup");
  controller->QueueChest();
  EXPECT_EQ(controller->_popupQueue, (Names{"CelebrationPopup", "Task_popup"}));
  // Requeued right after the current one: moved to the end.
  controller->QueuePopupRightAfterCurrentActivePopup("CelebrationPopup");
  EXPECT_EQ(controller->_popupQueue, (Names{"Task_popup", "CelebrationPopup"}));
}

// A popup with no template behind another is skipped; the screen's buttons come back to life,
// and a popup queued after it still shows.
TEST_F(UINavigationTest, APopupThatCannotLoadIsSkippedAndTheScreenRegainsFocus) {
  TestScreen* screen = AddScreen("FrontUI");
  controller->SwitchScreen("FrontUI");
  TestScreen* a = AddScreen("A", Transition::None, true);
  TestScreen* b = AddScreen("B", Transition::None, true);
  controller->QueuePopup("A");
  // Queued behind A, the missing template matters only when A closes. ClosePopup must then skip it
  // and return the focus itself, or the screen's buttons would stay dead with no popup left to
  // close.
  controller->QueuePopup("NoSuchPopup");
  controller->ClosePopup("A");
  EXPECT_TRUE(controller->IsPopupQueueEmpty());
  EXPECT_TRUE(screen->colliders[0]->enabled()) << "the top screen got its focus back";
  EXPECT_TRUE(log->Contains("NoSuchPopup")) << "the skipped popup is named in the log";

  controller->QueuePopup("A");
  controller->QueuePopup("NoSuchPopup");
  controller->QueuePopup("B");
  controller->ClosePopup("A");
  EXPECT_TRUE(b->isActive()) << "the popup after the missing one shows";
  // The screen stays without focus here because B took over from A in the same call, past the
  // missing entry.
  EXPECT_FALSE(screen->colliders[0]->enabled());
  controller->ClosePopup("B");
  EXPECT_TRUE(screen->colliders[0]->enabled());
  EXPECT_FALSE(a->isActive());

  // A missing popup queued alone leaves the screen as it was.
  controller->QueuePopup("NoSuchPopup");
  EXPECT_TRUE(controller->IsPopupQueueEmpty());
  EXPECT_TRUE(screen->colliders[0]->enabled());
}

TEST_F(UINavigationTest, DelayedPopupsReturnAndTheScreenGetsItsFocusBack) {
  TestScreen* screen = AddScreen("FrontUI");
  controller->SwitchScreen("FrontUI");
  AddScreen("A", Transition::None, true);
  TestScreen* b = AddScreen("B", Transition::None, true);
  controller->QueuePopup("A");
  controller->QueuePopup("B");
  // With this flag set, closing the front popup moves the waiting ones to _delayedPopups instead
  // of showing the next. The visible queue is then empty, so the screen gets its focus back as
  // after a last popup.
  controller->doSaveAndDelayRemainingPopups = true;
  controller->ClosePopup();
  EXPECT_TRUE(controller->IsPopupQueueEmpty());
  EXPECT_EQ(controller->_delayedPopups, Names{"B"});
  EXPECT_FALSE(b->isActive());
  EXPECT_TRUE(screen->colliders[0]->enabled());
  controller->RequeueDelayedPopups();
  EXPECT_TRUE(b->isActive());
  EXPECT_TRUE(controller->_delayedPopups.empty());
}

TEST_F(UINavigationTest, FocusRestoresTheCollidersAsTheyWere) {
  TestScreen* s = AddScreen("FrontUI");
  GameObject* off = GameObject::Create("Off", s->transform());
  off->AddComponent<UIWidget>();
  off->AddComponent<UICollider>()->SetEnabled(false);
  // Init runs again after the second collider is added, because the checks below need it in the
  // screen's list. It starts disabled, so restoring focus must not simply enable everything.
  s->Init();
  controller->SwitchScreen("FrontUI");
  ASSERT_EQ(s->colliders.size(), 2u);
  s->LooseFocus();
  s->LooseFocus();  // a second switch-off keeps the first one's memory
  EXPECT_FALSE(s->colliders[0]->enabled());
  // One GainFocus undoes both losses: focus is a state, not a count. Had the second loss recorded
  // the colliders afresh, it would have stored them as disabled and nothing would come back on.
  s->GainFocus();
  EXPECT_TRUE(s->colliders[0]->enabled());
  EXPECT_FALSE(s->colliders[1]->enabled());
  // A button the screen itself turns off stays off after a popup came and went.
  s->colliders[0]->SetEnabled(false);
  AddScreen("P", Transition::None, true);
  controller->QueuePopup("P");
  controller->ClosePopup();
  EXPECT_FALSE(s->colliders[0]->enabled());
  EXPECT_FALSE(s->colliders[1]->enabled());
}

TEST_F(UINavigationTest, ClosedRunsOncePerHideOnEveryPath) {
  for (Transition t : {Transition::None, Transition::Tween, Transition::Animator}) {
    // The transition's number goes into the name because the cache finds screens by name, and a
    // shared name would mix the three cases.
    TestScreen* s = AddScreen("S" + std::to_string(static_cast<int>(t)), t);
    s->Show();
    Step(60);
    int closed = 0;
    s->Closed = [&] { ++closed; };
    s->TryHide();
    Step(120);
    EXPECT_EQ(closed, 1) << static_cast<int>(t);
    EXPECT_FALSE(s->isActive());
    s->Show();
    Step(60);
    s->TryHide();
    Step(120);
    EXPECT_EQ(closed, 1) << static_cast<int>(t);  // cleared after it ran
  }
  // NoSetActiveHide runs it too and leaves the object on.
  TestScreen* s = AddScreen("Kept");
  s->Show();
  int closed = 0;
  s->Closed = [&] { ++closed; };
  s->NoSetActiveHide();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(s->gameObject()->ActiveSelf());
  EXPECT_FALSE(s->isActive());
  // A Closed set from inside the running one is kept for the next hide.
  std::vector<int> order;
  s->Closed = [&] {
    // Closed has to be cleared before it is called. If it were cleared afterwards, the assignment
    // made on the next line would be wiped and the second hide would add nothing to order.
    order.push_back(1);
    s->Closed = [&] { order.push_back(2); };
  };
  s->Hide();
  EXPECT_EQ(order, std::vector<int>{1});
  s->Show();
  s->TryHide();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(UINavigationTest, ScreensWithoutTransitionCloseInsideTryHideAndNeverGetAfterShow) {
  TestScreen* s = AddScreen("Plain");
  s->Show();
  Step(30);
  bool closed = false;
  s->Closed = [&] { closed = true; };
  s->calls.clear();
  // No frame runs between this call and the checks, so Closed must have fired before TryHide
  // returned. The thirty frames before it gave a stray AfterShow time to appear.
  s->TryHide();
  EXPECT_TRUE(closed);
  EXPECT_EQ(s->calls, (Names{"PrepareHide", "Hide"}));
  EXPECT_EQ(s->afterShows, 0);
}

TEST_F(UINavigationTest, TweenedScreensRunAfterShowOncePerShow) {
  TestScreen* s = AddScreen("Faded", Transition::Tween, false, 0.5f);
  s->Show();
  s->Show();  // twice in a row: one pending AfterShow
  Step(40);
  EXPECT_EQ(s->afterShows, 1);
  s->Show();
  // Showing a screen that is already fully in still earns an AfterShow, and it comes within five
  // frames instead of the thirty a whole half-second tween takes.
  Step(5);
  EXPECT_EQ(s->afterShows, 2);
  // Hidden before its show tween ended: AfterShow first, then Hide.
  s->TryHide();
  Step(40);
  s->calls.clear();
  s->Show();
  Step(10);
  s->TryHide();
  Step(60);
  // PrepareHide runs at once when the hide is asked for. The AfterShow still owed is delivered
  // before Hide, so code that pairs the two sees them in order.
  EXPECT_EQ(s->calls, (Names{"Show", "PrepareHide", "AfterShow", "Hide"}));
}

TEST_F(UINavigationTest, AnimatedScreensRunTheirHooksOnTheirStates) {
  TestScreen* s = AddScreen("Anim", Transition::Animator, false, 1.0f);
  s->Show();
  // AfterShow is due at 60 % of 0.5 s, which is 0.3 s or 18 frames. Ten frames are too early, and
  // the forty reached after the next Step are well past it.
  Step(10);
  EXPECT_EQ(s->afterShows, 0);
  Step(30);  // past 60 % of the half-second enter state
  EXPECT_EQ(s->afterShows, 1);
  s->calls.clear();
  s->TryHide();
  Step(5);
  EXPECT_EQ(s->calls, Names{"PrepareHide"});
  EXPECT_TRUE(s->gameObject()->ActiveSelf());
  // 75 frames, or 1.25 s, have passed since TryHide, more than the one-second exit. Hide waited
  // for that state to end.
  Step(70);
  EXPECT_EQ(s->calls, (Names{"PrepareHide", "Hide"}));
  // Shown again, the rebuilt hooks fire again.
  s->Show();
  Step(40);
  EXPECT_EQ(s->afterShows, 2);
}

TEST_F(UINavigationTest, ChildAnimationsStartInSequenceUpToTheLimit) {
  TestScreen* s = AddScreen("List", Transition::Animator, false, 1.0f);
  auto* ctrl = s->GetComponent<UIAnimatorController>();
  std::vector<Animator*> cells;
  for (int i = 0; i < 12; ++i) {
    GameObject* cell = GameObject::Create("Cell" + std::to_string(i), s->transform());
    auto* a = cell->AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Pop", {}, 0.4f);
    a->SetController(c);
    // The cells start disabled because the sequence starts a cell by enabling its Animator, and
    // that is what the counter below measures.
    a->SetEnabled(false);
    ctrl->AddAnimator(a);
    cells.push_back(a);
  }
  ctrl->AddAnimator(cells[0]);  // not twice
  EXPECT_EQ(ctrl->animators.size(), 12u);
  ctrl->limit = true;
  ctrl->limitCount = 5;
  // The gap is a fraction of the cell's clip length: 0.4 s x 0.5 gives 0.2 s between starts.
  ctrl->interval = 0.5f;
  s->Show();
  Step(20);  // AfterShow at 0.3 s: cell 0 starts
  auto started = [&] {
    int n = 0;
    for (auto* a : cells) n += a->enabled();
    return n;
  };
  EXPECT_EQ(started(), 1);
  Step(13);  // 0.2 s later (0.4 x 0.5) cell 1
  EXPECT_EQ(started(), 2);
  // The fifth cell is due at about 0.3 + 4 x 0.2 = 1.1 s, and 93 frames make 1.55 s. Without the
  // limit the twelfth would wait until 2.5 s.
  Step(60);
  EXPECT_EQ(started(), 12);  // after the fifth, the rest together
}

TEST_F(UINavigationTest, LosingFocusSavesAndFreezesALiveRunThenPausesIt) {
  AddScreen("IngameUI");
  AddScreen("PauseUI");
  AddRunController();
  controller->SwitchScreen("IngameUI");
  PlayerInfo& profile = PlayerInfo::Instance();
  // Makes the profile dirty, so a clean one after the focus loss proves that it was saved.
  profile.AddCoins(10);
  ASSERT_TRUE(profile.IsDirty());
  int resumed = 0;
  auto id = UIScreenController::OnApplicationResumed().Add([&] { ++resumed; });
  world->SendApplicationFocus(false);
  EXPECT_FALSE(profile.IsDirty());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
  EXPECT_FALSE(controller->GameIsFocused());
  world->SendApplicationFocus(true);
  EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");  // late in the next frame
  Step(1);
  EXPECT_EQ(controller->GetTopScreenName(), "PauseUI");
  EXPECT_EQ(resumed, 1);
  // The event is reached through the class, not through this test's controller, and the handler
  // refers to a local variable, so it must be removed before the test returns.
  UIScreenController::OnApplicationResumed().Remove(id);
}

TEST_F(UINavigationTest, ARefusedPauseScreenDoesNotLeaveTheRunFrozen) {
  AddScreen("IngameUI");
  AddScreen("PauseUI");
  AddRunController();
  HoldRunning(true);  // the lean tip holds the run
  controller->SwitchScreen("IngameUI");
  world->SendApplicationFocus(false);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
  world->SendApplicationFocus(true);
  Step(1);
  EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
  // The freeze came with the focus loss and the pause screen was refused, so no screen is there to
  // resume the run. The controller has to restore the time scale itself.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST_F(UINavigationTest, FocusDuringTheIntroAndInTheMenus) {
  AddScreen("IngameUI");
  AddScreen("PauseUI");
  AddScreen("FrontUI");
  AddRunController();
  controller->SwitchScreen("IngameUI");
  PlayerInfo& profile = PlayerInfo::Instance();
  profile.AddCoins(1);
  UIScreenController::isGetBtnPressed = true;  // the run's intro
  world->SendApplicationFocus(false);
  // During the intro a focus loss neither saves nor freezes. The coin stays unsaved, which lets
  // the menu part below show that a pause there does save.
  EXPECT_TRUE(profile.IsDirty());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
  world->SendApplicationFocus(true);
  Step(1);
  EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
  // The flag is static and would carry over into later tests.
  UIScreenController::isGetBtnPressed = false;
  // In the menus only the profile is saved.
  controller->SwitchScreen("FrontUI");
  world->SendApplicationPause(true);
  EXPECT_FALSE(profile.IsDirty());
  world->SendApplicationPause(false);
  Step(1);
  EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

// A world that wires nothing above the screens (a test stage, a picture scene): the way from a
// run's end back to the menu, popups over the helmet screen and the model anchors' switching
// all work, and the screens leave the trials alone.
TEST_F(UINavigationTest, WithNothingAboveWiredTheScreensStillNavigate) {
  // Replaces the hooks with a default-constructed set, undoing whatever was wired before.
  ScreenHooks::Instance() = ScreenHooks{};
  AddScreen("IngameUI");
  AddScreen("GameoverUI");
  AddScreen("FrontUI");
  AddScreen("HelmScreen");
  AddScreen("Notice", Transition::None, true);
  AddRunController();
  TrialManager::Instance().IsTestHelm = true;
  controller->SwitchScreen("IngameUI");
  controller->GameOverTriggered();
  controller->GoToMainMenuFromGame();
  Step(3);
  EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
  // Still set because ending the try goes through the hooks. In the wired game-over test below,
  // the same way back clears it.
  EXPECT_TRUE(TrialManager::Instance().IsTestHelm);
  controller->PushScreen("HelmScreen");
  controller->QueuePopup("Notice");
  Step(2);
  ASSERT_EQ(controller->GetCurrentPopupName(), "Notice");
  controller->ClosePopup("Notice");
  Step(2);
  EXPECT_EQ(controller->GetCurrentPopupName(), "");
  EXPECT_EQ(controller->GetTopScreenName(), "HelmScreen");
}

TEST_F(UINavigationTest, BackgroundPanelShowsBehindAllButTheMenuAndTheRun) {
  AddScreen("FrontUI");
  AddScreen("Shop");
  // The test never pushes this panel; its active state follows from which screen the controller
  // brings to the top.
  TestScreen* bg = AddScreen("NotebookPanel");
  controller->SwitchScreen("Shop");
  EXPECT_TRUE(bg->isActive());
  controller->PushScreen("FrontUI");
  EXPECT_FALSE(bg->isActive());
}

TEST_F(UINavigationTest, GameOverAndTheWayBackToTheMenu) {
  AddScreen("IngameUI");
  AddScreen("GameoverUI");
  AddScreen("FrontUI");
  Game* game = AddRunController();
  TasksManager::Instance().inRun(true);
  TrialManager::Instance().IsTestHelm = true;  // a helmet try runs
  controller->SwitchScreen("IngameUI");
  controller->GameOverTriggered();
  EXPECT_EQ(controller->GetTopScreenName(), "GameoverUI");
  EXPECT_FALSE(TasksManager::Instance().inRun());
  // The game-over step already took the missions out of run mode. Pausing and setting the mode
  // again gives the way back to the menu something to undo.
  game->TriggerPause(true);
  TasksManager::Instance().inRun(true);
  controller->GoToMainMenuFromGame();
  Step(1);
  EXPECT_EQ(controller->GetTopScreenName(), "GameoverUI");  // two frames later
  Step(2);
  EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
  // The run was ended on the way: the try ended, the missions left their run mode and the pause
  // was lifted.
  EXPECT_FALSE(TrialManager::Instance().IsTestHelm);
  EXPECT_TRUE(TrialManager::Instance().preUseTryRole);
  EXPECT_FALSE(TasksManager::Instance().inRun());
  EXPECT_FALSE(game->isPaused());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
  // The main menu waits for loading to finish.
  controller->SwitchScreen("GameoverUI");
  LoadingState::Instance().created = true;
  LoadingState::Instance().finished = false;
  controller->ShowMainMenu();
  Step(3);
  EXPECT_EQ(controller->GetTopScreenName(), "GameoverUI");
  LoadingState::Instance().finished = true;
  // ShowMainMenu was called once, before loading ended, so the request itself keeps waiting and
  // goes through without a second call.
  Step(2);
  EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
}

TEST_F(UINavigationTest, FloatingTextRisesFadesAndGoes) {
  controller->SpawnCollectText(superPopups->transform()->Position(), "+5");
  ASSERT_EQ(superPopups->transform()->ChildCount(), 1);
  // The Ref tests false once its object is destroyed, which is how the last check sees that the
  // text is gone.
  Ref<GameObject> text = superPopups->transform()->GetChild(0)->gameObject();
  Ref<UILabel> label = text->GetComponent<UILabel>();
  EXPECT_FALSE(label->supportEncoding);
  EXPECT_EQ(text->GetComponent<UIPanel>()->depth, 11);
  float y0 = text->transform()->LocalPosition().y;
  Step(12);  // faded in after 0.1 s
  EXPECT_FLOAT_EQ(label->color.a, 1);
  Step(48);  // about 0.9 s into the one-second rise; the fade-out has begun
  ASSERT_TRUE(text);
  float risen = text->transform()->LocalPosition().y - y0;
  // The rise is measured from the starting local height, so the result does not depend on where
  // the parent sits. The bounds leave room for frame rounding.
  EXPECT_GT(risen, 40);
  EXPECT_LT(risen, 50);
  EXPECT_LT(label->color.a, 1);
  // Now at 72 frames, or 1.2 s.
  Step(12);
  EXPECT_FALSE(text);  // gone after about 1.15 s
}

TEST_F(UINavigationTest, TouchThresholdsFollowTheScreenDensity) {
  // The fixture's controller started on a 160 dpi screen.
  EXPECT_FLOAT_EQ(UIEventSystem::Get(*world).dragThreshold, 16);
  EXPECT_FLOAT_EQ(UIEventSystem::Get(*world).clickThreshold, 16);
}

}  // namespace
}  // namespace ui_framework_test
