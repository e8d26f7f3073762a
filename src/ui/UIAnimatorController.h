#pragma once
// The state-machine transition of a screen panel: its enter state's hook runs the screen's
// AfterShow (and starts the child animations, one after another or all at once), its exit
// state's hook runs PrepareHide at a threshold and Hide when the state is left. The trigger
// "trigger" leads to the exit state.

#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

// Hook on a screen's enter state: runs onStateUpdate once, when the state has played
// normalizedTime of its length.
class UIAnimatorEnterBehaviour : public engine::StateMachineBehaviour {
 public:
  std::function<void()> onStateUpdate;
  float normalizedTime = 0.6f;
  bool update = false;

  template <class A>
  void Fields(A& a) {
    a("normalizedTime", normalizedTime);
  }
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int layer) override;
};

// Hook on a screen's exit state: onStateUpdate once at the threshold, onStateExit each time the
// state is left.
class UIAnimatorExitBehaviour : public engine::StateMachineBehaviour {
 public:
  std::function<void()> onStateUpdate;
  std::function<void()> onStateExit;
  float normalizedTime = 0;
  bool update = false;

  template <class A>
  void Fields(A& a) {
    a("normalizedTime", normalizedTime);
  }
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                   int layer) override;
};

// Lets state-machine data name the two hooks above (assets/Animators/UI/*.json).
void RegisterScreenStateHooks();

class UIAnimatorController : public engine::Component {
  ENGINE_COMPONENT(UIAnimatorController)

 public:
  engine::Ref<engine::Animator> self;
  std::vector<engine::Ref<engine::Animator>> animators;
  bool limit = false;
  int limitCount = 5;
  bool immediately = false;
  float interval = 0.5f;

  template <class A>
  void Fields(A& a) {
    a("self", self);
    a("animators", animators);
    a("limit", limit);
    a("limitCount", limitCount);
    a("immediately", immediately);
    a("interval", interval);
  }
  static void Methods(engine::MethodTable<UIAnimatorController>& m);

  // Called by the screen's Show with its AfterShow, PrepareHide and Hide.
  void OnEnter(std::function<void()> EnterOnEnter, std::function<void()> EnterOnExit,
               std::function<void()> ExitOnExit);
  // Starts the exit; false without a state machine.
  bool OnExit();
  void AddAnimator(engine::Animator* child);
  void WaitForCancel();
  void PlayAnimators();
  void PlayAnimatorsImmediately();
  void PlayAnimatorsInterval();

 private:
  engine::Routine PlayAnimatorsInterval_C();
};
