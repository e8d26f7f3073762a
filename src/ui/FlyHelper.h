#pragma once
// Carries a reward to where it is counted. FlyHelper flies one icon along a curve from its
// slot to a target, with a trail and a burst where it lands (real time, so it also runs while
// the game is paused). Fly sends a stream of particles that slow down, hang and converge on a
// target (game time and frames). Neither changes the profile; the callers pay.

#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"

class FlyHelper : public engine::Component {
  ENGINE_COMPONENT(FlyHelper)

 public:
  engine::Ref<engine::Transform> item;  // the flying icon, a child of this object
  engine::Ref<engine::Transform> start, end;
  engine::AnimationCurve curveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve curveScale = engine::AnimationCurve::Linear(0, 1, 1, 1);

  template <class A>
  void Fields(A& a) {
    a("item", item);
    a("start", start);
    a("end", end);
    a("curveY", curveY);
    a("curveScale", curveScale);
  }

  // State of the current flight.
  engine::Ref<engine::ParticleSystem> currentFlyPs, currentBoomPs;
  float duration = 1;

  // Makes them the current trail and burst; the icon waits shown at the start, scale 1.
  void Selecte(engine::ParticleSystem* flyPs, engine::ParticleSystem* boomPs);
  // Flies the icon, bursts at the end and then calls action.
  void Flying(float seconds, std::function<void()> action);
  // Bursts at the start and flies; action runs as soon as it arrives.
  void OpenBoxFlying(float seconds, std::function<void()> action);

 private:
  engine::Routine Flight(float seconds, std::function<void()> action, bool openBox);
  void Place(float factor, engine::Vector3 from, engine::Vector3 to);
};

class Fly : public engine::Component {
  ENGINE_COMPONENT(Fly)

 public:
  engine::Ref<engine::ParticleSystem> start;  // optional
  engine::Ref<engine::ParticleSystem> fly;
  engine::Ref<engine::ParticleSystem> end;  // optional
  int count = 20;
  engine::Ref<engine::Transform> target;
  int maxVelocityFrame = 10;
  float slowVelocityFrame = 10;
  float minVelocityFrame = 5;
  float velocityRate = 1;
  float duration = 0.6f;
  float whenPlayEnd = 0.8f;

  template <class A>
  void Fields(A& a) {
    a("start", start);
    a("fly", fly);
    a("end", end);
    a("count", count);
    a("target", target);
    a("maxVelocityFrame", maxVelocityFrame);
    a("slowVelocityFrame", slowVelocityFrame);
    a("minVelocityFrame", minVelocityFrame);
    a("velocityRate", velocityRate);
    a("duration", duration);
    a("whenPlayEnd", whenPlayEnd);
  }

  bool isPlaying = false;
  engine::Ref<engine::ParticleSystem> fly2;  // a copy of fly for a second stream at once

  // The stream; the routine ends when it has arrived (callers wait for it).
  engine::Routine Begain();
  // Moves the target and the end effect to these world positions.
  void ResetTargetAndEnd(engine::Vector3 targetPosition, engine::Vector3 endPosition);
};
