/*
 * Plays reward effects as coroutines. For FlyHelper, Selecte comes first: it places the icon and
 * stores the trail and burst that Flight reads from shared fields, while Place sets the icon's
 * pose for a factor from 0 to 1. For Fly, Begain emits particles and takes them through free
 * flight, braking, a pause and a pull to the target. Both look their references up again after
 * waits, since the objects may have gone in the meantime.
 */
#include "src/ui/FlyHelper.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "src/app/AudioPlayer.h"

ENGINE_DEFINE_COMPONENT(FlyHelper)
ENGINE_DEFINE_COMPONENT(Fly)

namespace {
void FlySound(std::string_view name, bool play) {
  if (AudioPlayer* a = AudioPlayer::Instance()) {
    if (play)
      a->PlaySound(name, true);
    else
      a->StopSound(name);
  }
}
}  // namespace

// Either particle system may be null; the flight then runs without that effect.
void FlyHelper::Selecte(engine::ParticleSystem* flyPs, engine::ParticleSystem* boomPs) {
  currentFlyPs = flyPs;
  currentBoomPs = boomPs;
  engine::Transform* i = item.Get();
  if (!i) return;
  if (engine::Transform* s = start.Get()) i->SetPosition(s->Position());
  i->SetLocalScale(engine::Vector3::One());
  if (flyPs) flyPs->transform()->SetPosition(i->Position());
  i->gameObject()->SetActive(true);
}

void FlyHelper::Flying(float seconds, std::function<void()> action) {
  StartCoroutine(Flight(seconds, std::move(action), false));
}

void FlyHelper::OpenBoxFlying(float seconds, std::function<void()> action) {
  StartCoroutine(Flight(seconds, std::move(action), true));
}

void FlyHelper::Place(float factor, engine::Vector3 from, engine::Vector3 to) {
  engine::Transform* i = item.Get();
  if (!i) return;
  float x = from.x + (to.x - from.x) * factor;
  // x runs straight while y follows curveY, which bends the path. From x 0 to 100, factor 0.5
  // gives x 50, with y wherever the curve has it.
  float y = from.y + (to.y - from.y) * curveY.Evaluate(factor);
  i->SetLocalPosition({x, y, 0});
  float s = curveScale.Evaluate(factor);
  i->SetLocalScale({s, s, 1});
  if (engine::ParticleSystem* trail = currentFlyPs.Get())
    trail->transform()->SetPosition(i->Position());
}

engine::Routine FlyHelper::Flight(float seconds, std::function<void()> action, bool openBox) {
  duration = seconds;
  if (engine::ParticleSystem* trail = currentFlyPs.Get()) trail->Play();
  FlySound("prop_fly", true);
  co_await engine::NextFrame();
  // Both ends are fixed here, one frame after the call, so later moves of start or end do not bend
  // the path. The end is converted into this object's space because the icon is its child; without
  // an end the icon stays at its start.
  engine::Vector3 from = start ? start->LocalPosition() : engine::Vector3::Zero();
  engine::Vector3 to = end ? transform()->InverseTransformPoint(end->Position()) : from;
  if (openBox) {
    FlySound("prop_boom", true);
    if (engine::ParticleSystem* boom = currentBoomPs.Get()) {
      if (start) boom->transform()->SetPosition(start->Position());
      boom->Play();
    }
  }
  float factor = 0;
  while (true) {
    // A 0.5 second flight with 0.1 second frames gains 0.2 per frame. A duration of zero or less
    // arrives at once and avoids the division.
    factor = seconds > 0 ? std::min(1.0f, factor + engine::Time::UnscaledDeltaTime() / seconds) : 1;
    Place(factor, from, to);
    if (factor >= 1) break;
    co_await engine::NextFrame();
  }
  FlySound("prop_fly", false);
  if (engine::Transform* i = item.Get()) {
    if (engine::Transform* e = end.Get()) i->SetPosition(e->Position());
    i->gameObject()->SetActive(false);
  }
  // Stays 0 for an opened box, whose burst has already played at the start; otherwise action waits
  // for the landing burst's particle lifetime.
  float wait = 0;
  if (!openBox) {
    if (engine::ParticleSystem* boom = currentBoomPs.Get()) {
      if (end) boom->transform()->SetPosition(end->Position());
      boom->Play();
      wait = boom->main.startLifetime;
    }
    FlySound("prop_boom", true);
  }
  if (wait > 0) co_await engine::WaitForSecondsRealtime(wait);
  if (engine::ParticleSystem* trail = currentFlyPs.Get()) {
    trail->Stop();
    if (start) trail->transform()->SetPosition(start->Position());
  }
  if (action) action();
}

engine::Routine Fly::Begain() {
  if (engine::ParticleSystem* s = start.Get()) s->Play();
  engine::ParticleSystem* ps = fly.Get();
  // A stream already in flight keeps its own system: the new one uses a copy, made once and kept
  // in fly2, so that this run's velocity and position changes do not touch the first stream's
  // particles.
  if (isPlaying && ps) {
    if (!fly2) {
      engine::GameObject* copy = engine::Instantiate(ps->gameObject(), ps->transform()->Parent());
      if (copy) {
        copy->transform()->SetLocalPositionAndRotation(ps->transform()->LocalPosition(),
                                                       ps->transform()->LocalRotation());
        fly2 = copy->GetComponent<engine::ParticleSystem>();
      }
    }
    if (fly2) ps = fly2.Get();
  }
  engine::Ref<engine::ParticleSystem> stream = ps;
  isPlaying = true;
  if (ps) {
    // Particles are simulated relative to target, so position zero is the target itself; the pull
    // further down relies on this.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::Custom;
    ps->main.customSimulationSpace = target;
    ps->Emit(count);
  }
  for (int i = 0; i < maxVelocityFrame; ++i) co_await engine::NextFrame();
  FlySound("prop_fly", true);
  std::vector<engine::Particle> buffer;
  for (int n = 1; n <= static_cast<int>(slowVelocityFrame); ++n) {
    if (engine::ParticleSystem* s = stream.Get()) {
      s->GetParticles(buffer);
      // With slowVelocityFrame 10 and velocityRate 1, frame 5 gives k 0.5 and keeps 0.75 of the
      // current speed, and frame 10 keeps none. The factors multiply from frame to frame.
      float k = static_cast<float>(n) / slowVelocityFrame * velocityRate;
      float keep = 1 - std::min(1.0f, k * k);
      for (auto& p : buffer) p.velocity = p.velocity * keep;
      s->SetParticles(buffer);
    }
    co_await engine::NextFrame();
  }
  for (int i = 0; i < static_cast<int>(minVelocityFrame); ++i) co_await engine::NextFrame();
  float factor = 0;
  bool endPlayed = false;
  while (factor < 1) {
    factor = duration > 0 ? std::min(1.0f, factor + engine::Time::DeltaTime() / duration) : 1;
    if (engine::ParticleSystem* s = stream.Get()) {
      s->GetParticles(buffer);
      // Shrinks the distance still left, not the original one: at factor 0.5 a quarter of it goes,
      // and at factor 1 the particles sit exactly on the target.
      float pull = std::min(1.0f, factor * factor);
      for (auto& p : buffer) p.position = p.position * (1 - pull);
      s->SetParticles(buffer);
    }
    // The flag makes the end effect start once; with whenPlayEnd at 1 or more it does not play, as
    // factor stops at 1.
    if (!endPlayed && factor > whenPlayEnd) {
      endPlayed = true;
      if (engine::ParticleSystem* e = end.Get()) e->Play();
    }
    if (factor < 1) co_await engine::NextFrame();
  }
  FlySound("prop_fly", false);
  co_await engine::NextFrame();
  isPlaying = false;
  if (engine::ParticleSystem* s = stream.Get()) s->Clear();
}

void Fly::ResetTargetAndEnd(engine::Vector3 targetPosition, engine::Vector3 endPosition) {
  if (engine::Transform* t = target.Get()) t->SetPosition(targetPosition);
  if (engine::ParticleSystem* e = end.Get()) e->transform()->SetPosition(endPosition);
}
