/*
 * Adjusts the playback speed of the clip whose event is being dispatched, following the run's
 * speed.
 */
#include "src/run/RunnerAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "src/run/Game.h"

ENGINE_DEFINE_COMPONENT(RunnerAnimation)
bool& RunnerAnimation::addedListeners() {
  static bool added = false;
  return added;
}

void RunnerAnimation::Methods(engine::MethodTable<RunnerAnimation>& m) {
  m.Add("SetAnimationSpeedEvent", &RunnerAnimation::SetAnimationSpeedEvent);
}

void RunnerAnimation::SetAnimationSpeedEvent(const std::string&) {
  // The latch is a function static, so it outlasts world changes.
  if (addedListeners()) return;
  addedListeners() = true;
  const engine::AnimationEvent* e = engine::AnimationEvent::Dispatching();
  Game* game = Game::Instance();
  if (!e || !e->animationState || !game) return;
  // With factor 0.5, a normalized game speed of 1.4 gives a clip speed of 1.2.
  e->animationState->speed = (game->NormalizedGameSpeed() - 1) * AnimationSpeedUpFactor + 1;
}
