/*
 * Runs a small state machine frame by frame and checks which state it is in and which callbacks
 * were heard on the way. The panel controller is written as JSON, loaded and set on an Animator
 * for each test; Hook behaviours named in that JSON append to one shared list as their states are
 * entered, updated and left. Tests then set parameters, jump with Play, pause time or switch the
 * panel off, and compare the state name, the normalised time or the list. The last test loads
 * controllers of its own, some of them faulty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {

// Shared by the Hooks, which the animator creates from the controller data, so a test has no
// object of its own to collect into. SetUp empties it between tests.
std::vector<std::string> gHooks;

// Notes each enter, exit and the first update past a threshold of its state.
class Hook : public StateMachineBehaviour {
 public:
  std::string label = "?";
  float normalizedTime = 1000;  // at this, the first update is noted
  // Nothing in Hook sets this back, so one Hook notes at most one update however often its state
  // is entered.
  bool noted = false;
  // Not listed in Fields, so it can be set from code only and not from the JSON.
  std::function<void(Animator&)> onExit;
  template <class A>
  void Fields(A& a) {
    a("label", label);
    a("normalizedTime", normalizedTime);
  }
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override {
    gHooks.push_back("enter " + s.name);
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
    if (!noted && s.normalizedTime >= normalizedTime) {
      noted = true;
      // Cutting to four characters does not round: 0.625 is written as 0.62.
      gHooks.push_back(label + " at " + std::to_string(s.normalizedTime).substr(0, 4));
    }
  }
  void OnStateExit(Animator& a, const AnimatorStateInfo& s, int) override {
    // Noted before onExit runs, since that callback may switch the whole panel off.
    gHooks.push_back("exit " + s.name);
    if (onExit) onExit(a);
  }
};
// The initialiser registers the class at program start, so that the JSON can ask for "Hook" by
// name. Nothing reads the variable itself.
[[maybe_unused]] const bool registered_Hook = ENGINE_REGISTER_STATE_BEHAVIOUR(Hook);

// A panel: Enter (1 s) -> Idle at its end; "trigger" from any state -> Exit (0.5 s) -> Hidden.
const char* kPanel = R"({
  "parameters": [{"name": "trigger", "type": "Trigger"}, {"name": "open", "type": "Bool"},
                 {"name": "level", "type": "Int", "default": 2}],
  "states": [
    {"name": "Enter", "length": 1, "behaviours": [{"type": "Hook",
        "fields": {"label": "shown", "normalizedTime": 0.6}}],
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Idle", "length": 1, "loop": true, "behaviours": [{"type": "Hook"}],
     "transitions": [{"to": "Big", "conditions": [{"parameter": "level", "mode": "Greater",
                                                   "threshold": 4}]}]},
    {"name": "Exit", "length": 0.5, "behaviours": [{"type": "Hook",
        "fields": {"label": "closing", "normalizedTime": 0}}],
     "transitions": [{"to": "Hidden", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Hidden", "length": 1, "behaviours": [{"type": "Hook"}]},
    {"name": "Big", "length": 1, "behaviours": [{"type": "Hook"}]}
  ],
  "anyStateTransitions": [{"to": "Exit", "conditions": [{"parameter": "trigger", "mode": "If"}]}]
})";

class AnimatorTest : public anim_test::AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    gHooks.clear();
    Write("Animators/Panel.json", kPanel);
    panel = GameObject::Create("Panel");
    anim = panel->AddComponent<Animator>();
    anim->SetController(AnimatorController::Load("Animators/Panel"));
    // A fatal failure in SetUp makes gtest skip the test body, so the tests need not check the
    // controller again.
    ASSERT_NE(anim->runtimeAnimatorController(), nullptr);
  }
  std::string Current() const { return anim->GetCurrentAnimatorStateInfo(0).name; }
  GameObject* panel = nullptr;
  Animator* anim = nullptr;
};

constexpr double kAnimatorDt = 0.125;

TEST_F(AnimatorTest, ExitTimeAndTriggerTransitionsCallEnterAndExitInOrder) {
  // The JSON names no default state, so the first one listed is current, even before a step.
  EXPECT_EQ(Current(), "Enter");
  // The fourth step ends at 0.5, under the threshold of 0.6; the fifth is the first past it and is
  // noted as 0.62.
  Step(5, kAnimatorDt);  // 0.625 of Enter
  EXPECT_EQ(gHooks, (std::vector<std::string>{"enter Enter", "shown at 0.62"}));
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.625f);
  Step(3, kAnimatorDt);  // reaches 1.0: on to Idle
  EXPECT_EQ(Current(), "Idle");
  gHooks.clear();
  // 2.5 s are several passes of the loop. The only way from Idle to Big needs a level above 4, and
  // the default is 2.
  Step(20, kAnimatorDt);
  EXPECT_EQ(Current(), "Idle") << "a looping state stays without a condition";
  anim->SetTrigger("trigger");
  // A trigger that is set but not yet used reads as true.
  EXPECT_TRUE(anim->GetBool("trigger"));
  Step(1, kAnimatorDt);
  EXPECT_EQ(Current(), "Exit");
  EXPECT_FALSE(anim->GetBool("trigger")) << "the transition used the trigger up";
  // Exit is entered and updated in the same step at time 0: the step that makes the transition
  // adds nothing to the new state's time.
  EXPECT_EQ(gHooks, (std::vector<std::string>{"exit Idle", "enter Exit", "closing at 0.00"}));
  // Because Exit began at 0, four steps of 0.125 s bring it exactly to its 0.5 s end.
  Step(4, kAnimatorDt);
  EXPECT_EQ(Current(), "Hidden");
  EXPECT_EQ(gHooks.back(), "enter Hidden");
  EXPECT_EQ(gHooks[gHooks.size() - 2], "exit Exit");
}

TEST_F(AnimatorTest, ParameterConditionsPlayAndSpeed) {
  Step(8, kAnimatorDt);
  ASSERT_EQ(Current(), "Idle");
  anim->SetInteger("level", 4);
  Step(1, kAnimatorDt);
  EXPECT_EQ(Current(), "Idle") << "4 is not greater than 4";
  anim->SetInteger("level", 5);
  Step(1, kAnimatorDt);
  EXPECT_EQ(Current(), "Big");
  anim->SetFloat("level", 1);  // wrong type: a warning, nothing else
  // The value set before is kept; the float is neither converted nor stored.
  EXPECT_EQ(anim->GetInteger("level"), 5);
  EXPECT_TRUE(log->Contains("level"));

  // Play jumps without a transition, at a chosen normalised time.
  anim->Play("Exit", 0, 0.5f);
  EXPECT_EQ(Current(), "Big") << "takes effect at the next evaluation";
  // The same step makes the jump and advances the state: 0.5 + 0.125 / 0.5 = 0.75.
  Step(1, kAnimatorDt);
  EXPECT_EQ(Current(), "Exit");
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
  anim->Play("Nowhere");
  EXPECT_TRUE(log->Contains("Nowhere"));

  anim->Play("Enter", 0, 0);
  anim->speed = 2;
  // Two steps at double speed are 0.5 s of the one-second Enter.
  Step(2, kAnimatorDt);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, UnscaledModeRunsWhilePausedAndEnablingStartsOver) {
  world->timeScale = 0;
  // 1.25 s of steps would carry Enter past its end, but with the time scale at 0 the animator gets
  // none of it.
  Step(10, kAnimatorDt);
  EXPECT_EQ(Current(), "Enter");
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  Step(10, kAnimatorDt);
  EXPECT_EQ(Current(), "Idle");
  world->timeScale = 1;

  // Disabled: evaluated only by hand; enabled again: the default state, fresh behaviours.
  Hook* before = anim->GetBehaviour<Hook>();
  // Marks the present Hook, so that a fresh one can be told by its cleared flag.
  before->noted = true;
  panel->SetActive(false);
  // An update of zero length is enough to bring a switched-off animator back to its default state.
  anim->Update(0);
  EXPECT_EQ(Current(), "Enter");
  // One whole second in a single call reaches Enter's exit time, just as eight steps do.
  anim->Update(1);
  EXPECT_EQ(Current(), "Idle");
  panel->SetActive(true);
  EXPECT_EQ(Current(), "Enter");
  Hook* after = anim->GetBehaviour<Hook>();
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(after->noted);
  // One Hook for each of the five states, not only for the current one.
  EXPECT_EQ(anim->GetBehaviours<Hook>().size(), 5u);
}

TEST_F(AnimatorTest, ABehaviourThatSwitchesThePanelOffInItsExitIsSafe) {
  anim->GetBehaviour<Hook>();
  for (Hook* h : anim->GetBehaviours<Hook>())
    h->onExit = [](Animator& a) { a.gameObject()->SetActive(false); };
  // The eighth step leaves Enter, so its exit callback switches the panel off in the middle of the
  // transition.
  Step(8, kAnimatorDt);
  EXPECT_FALSE(panel->ActiveSelf());
  // Steps while the panel is off, to show that the broken-off transition does no harm later.
  Step(5, kAnimatorDt);
  panel->SetActive(true);
  Step(1, kAnimatorDt);
  EXPECT_EQ(Current(), "Enter");
}

TEST_F(AnimatorTest, ClipStatesPoseTheObjectAndBadDataIsReported) {
  Write("Animations/Slide.json", R"({"curves": [{"property": "m_LocalPosition.x",
      "keys": [[0, 0], [1, 10]]}]})");
  // "defaultState" picks the starting state by name.
  Write("Animators/Slider.json", R"({"defaultState": "Go", "states": [
      {"name": "Go", "clip": "Animations/Slide", "speed": 0.5}]})");
  // A parameter type that is not known makes the load return null, unlike the faults in Odd below.
  Write("Animators/Bad.json", R"({"parameters": [{"name": "p", "type": "Colour"}],
      "states": [{"name": "A"}]})");
  Write("Animators/Odd.json", R"({"parameters": [{"name": "go", "type": "Trigger"}],
      "states": [{"name": "A", "transitions": [{"to": "Nowhere", "hasExitTime": true},
                                             {"to": "B"},
                                             {"to": "B", "conditions": [{"parameter": "go"}]}]},
                 {"name": "B", "behaviours": [{"type": "NoSuchHook"},
                     {"type": "Hook", "fields": {"normalizedTime": "soon"}}]}]})");
  Write("Prefabs/Slider.json", R"({"name": "Slider", "components": [{"type": "Animator",
      "fields": {"controller": "Animators/Slider"}}]})");
  GameObject* slider = Resources::Instantiate("Prefabs/Slider");
  ASSERT_NE(slider, nullptr);
  Step(8, kAnimatorDt);  // 1 s at half speed
  // One second at half speed is 0.5 s of a clip that moves 10 per second.
  EXPECT_FLOAT_EQ(slider->transform()->LocalPosition().x, 5.0f);
  // The reported length takes the speed in: 1 s / 0.5 = 2 s.
  EXPECT_FLOAT_EQ(slider->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().length, 2.0f);

  EXPECT_EQ(AnimatorController::Load("Animators/Bad"), nullptr);
  EXPECT_TRUE(log->Contains("Animators/Bad"));
  // Emptied so that the count below covers only what loading Odd reports.
  log->Clear();
  auto odd = AnimatorController::Load("Animators/Odd");
  ASSERT_NE(odd, nullptr) << "what can work still works";
  // Of A's three transitions, one leads to an unknown state and one has neither a condition nor an
  // exit time; the one waiting on "go" is kept.
  EXPECT_EQ(odd->FindState("A")->transitions.size(), 1u);
  // The two dropped transitions, the unknown behaviour type and the field that is no number.
  EXPECT_EQ(log->Count("Animators/Odd"), 4);
  EXPECT_TRUE(log->Contains("NoSuchHook"));
  EXPECT_TRUE(log->Contains("normalizedTime")) << "a bad behaviour field, once, with the file";
}

}  // namespace
