/*
 * Moves its object between two local positions in a routine, with particles and trails on for the
 * trip, then stops them and runs the caller's callback.
 */
#include "src/rewards/FlyEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

ENGINE_DEFINE_COMPONENT(FlyEffect)

void FlyEffect::Awake() {
  for (auto& t : trailRenderers)
    if (t) t->SetActive(false);
}

void FlyEffect::Fly() {
  for (auto& p : particleSystems)
    if (p) p->Play();
  for (auto& t : trailRenderers)
    if (t) t->SetActive(true);
}

void FlyEffect::End() {
  for (auto& p : particleSystems)
    if (p) p->Stop();
  for (auto& t : trailRenderers)
    if (t) t->SetActive(false);
}

void FlyEffect::Flying(engine::Vector2 from, engine::Vector2 to, float seconds,
                       std::function<void()> action) {
  // FlyRoutine reads these fields while it runs, so they describe one flight at a time.
  start = from;
  end = to;
  duration = seconds;
  action_ = std::move(action);
  StartCoroutine("FlyRoutine", FlyRoutine());
}

engine::Routine FlyEffect::FlyRoutine() {
  flying_ = true;
  transform()->SetLocalPosition({start.x, start.y, 0});
  Fly();
  // The particles get a head start of 30% of the first system's start lifetime: 0.3 seconds for a
  // lifetime of 1.
  float wait = 0;
  if (!particleSystems.empty() && particleSystems[0])
    wait = 0.3f * particleSystems[0]->main.startLifetime;
  if (wait > 0) co_await engine::WaitForSeconds(wait);
  float factor = 0;
  while (factor < 1) {
    // With a duration of 0.6, a frame of 0.06 adds 0.1. A duration of zero or less finishes in one
    // step.
    factor = std::min(1.0f, factor + (duration > 0 ? engine::Time::DeltaTime() / duration : 1));
    transform()->SetLocalPosition(
        {start.x + (end.x - start.x) * factor, start.y + (end.y - start.y) * factor, 0});
    if (factor < 1) co_await engine::NextFrame();
  }
  transform()->SetLocalPosition({end.x, end.y, 0});
  End();
  flying_ = false;
  // The callback is moved to a local and flying_ is already false, so it may start a new flight.
  if (auto a = std::move(action_)) a();
}
