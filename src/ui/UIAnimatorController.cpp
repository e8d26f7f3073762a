/*
 * Links a screen's show and hide steps to the states of its animator. OnEnter freezes the child
 * animators, switches the panel's own animator on and stores the screen's callbacks in the state
 * hooks; the hooks then run them as the states play. The enter hook also starts the children, and
 * OnExit only sets the trigger that leads to the exit state.
 */
#include "src/ui/UIAnimatorController.h"

#include <algorithm>

ENGINE_DEFINE_COMPONENT(UIAnimatorController)

void RegisterScreenStateHooks() {
  ENGINE_REGISTER_STATE_BEHAVIOUR(UIAnimatorEnterBehaviour);
  ENGINE_REGISTER_STATE_BEHAVIOUR(UIAnimatorExitBehaviour);
}

void UIAnimatorEnterBehaviour::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& s,
                                             int) {
  if (update || s.normalizedTime < normalizedTime) return;
  update = true;
  // Taken out first: the callback may set a new one.
  auto fn = std::move(onStateUpdate);
  onStateUpdate = nullptr;
  if (fn) fn();
}

void UIAnimatorExitBehaviour::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& s,
                                            int) {
  // With the default threshold of 0 the first update in the exit state already passes; the flag
  // stops later updates from running the callback again.
  if (update || s.normalizedTime < normalizedTime) return;
  update = true;
  auto fn = std::move(onStateUpdate);
  onStateUpdate = nullptr;
  if (fn) fn();
}

void UIAnimatorExitBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&,
                                          int) {
  // Copied rather than moved out, so the callback stays set for the next exit and the running copy
  // survives if the call replaces the member.
  if (auto fn = onStateExit) fn();
}

void UIAnimatorController::Methods(engine::MethodTable<UIAnimatorController>& m) {
  m.Add("PlayAnimatorsInterval", &UIAnimatorController::PlayAnimatorsInterval);
}

void UIAnimatorController::OnEnter(std::function<void()> EnterOnEnter,
                                   std::function<void()> EnterOnExit,
                                   std::function<void()> ExitOnExit) {
  WaitForCancel();
  engine::Animator* a = self.Get();
  if (!a) return;
  a->SetEnabled(true);
  // The hook fires later, when this component may be gone, so it holds a Ref and checks it instead
  // of capturing this.
  engine::Ref<UIAnimatorController> me(this);
  if (auto* enter = a->GetBehaviour<UIAnimatorEnterBehaviour>()) {
    enter->onStateUpdate = [EnterOnEnter, me] {
      if (EnterOnEnter) EnterOnEnter();
      if (UIAnimatorController* c = me.Get()) c->PlayAnimators();
    };
  }
  if (auto* exit = a->GetBehaviour<UIAnimatorExitBehaviour>()) {
    exit->onStateUpdate = std::move(EnterOnExit);
    exit->onStateExit = std::move(ExitOnExit);
  }
}

bool UIAnimatorController::OnExit() {
  engine::Animator* a = self.Get();
  if (!a) return false;
  a->SetTrigger("trigger");
  return true;
}

void UIAnimatorController::AddAnimator(engine::Animator* child) {
  if (!child) return;
  for (const auto& r : animators)
    if (r.Get() == child) return;
  animators.emplace_back(child);
}

void UIAnimatorController::WaitForCancel() {
  // A routine left from an earlier show would switch the children back on after they are frozen
  // here.
  StopCoroutine("PlayAnimatorsInterval_C");
  for (size_t i = 0; i < animators.size(); ++i) {
    engine::Animator* a = animators[i].Get();
    if (!a) continue;
    a->SetEnabled(false);
    // With limit, immediately and a limitCount of 5, children 0 to 4 get a step of 0 and those
    // from index 5 on a step of 1.
    bool skipToEnd = limit && immediately && static_cast<int>(i) >= limitCount;
    a->Update(skipToEnd ? 1.0f : 0.0f);
  }
}

void UIAnimatorController::PlayAnimators() {
  if (animators.empty()) return;
  if (immediately)
    PlayAnimatorsImmediately();
  else
    PlayAnimatorsInterval();
}

void UIAnimatorController::PlayAnimatorsImmediately() {
  for (auto& r : animators)
    if (engine::Animator* a = r.Get()) a->SetEnabled(true);
  if (!limit) return;
  // The clamp comes before the cast because a negative limitCount would turn into a huge index and
  // skip the loop; -1 counts as 0.
  for (size_t i = static_cast<size_t>(std::max(0, limitCount)); i < animators.size(); ++i)
    if (engine::Animator* a = animators[i].Get()) a->Update(1.0f);
}

void UIAnimatorController::PlayAnimatorsInterval() {
  StartCoroutine("PlayAnimatorsInterval_C", PlayAnimatorsInterval_C());
}

engine::Routine UIAnimatorController::PlayAnimatorsInterval_C() {
  size_t n = animators.size();
  if (limit) n = std::min(n, static_cast<size_t>(std::max(0, limitCount)));
  for (size_t i = 0; i < n; ++i) {
    // The list can change while the routine waits, so the index is checked again on each pass.
    engine::Animator* a = i < animators.size() ? animators[i].Get() : nullptr;
    if (!a) continue;
    a->SetEnabled(true);
    float length = a->GetCurrentAnimatorStateInfo(0).length;
    // The wait is a share of the clip: a state 0.8 long with interval 0.5 holds the next child
    // back for 0.4 seconds.
    co_await engine::WaitForSeconds(length * interval);
  }
  // Children past the limit start together after the last wait: with limit 5 and 8 children, 5 to
  // 7 follow at once.
  for (size_t i = n; i < animators.size(); ++i)
    if (engine::Animator* a = animators[i].Get()) a->SetEnabled(true);
}
