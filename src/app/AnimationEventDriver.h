/*
 * Registers PlayParticleSystem under its name so an event can call it, and forwards the call to
 * ps.
 */
#pragma once
// Relays a clip event to a particle system.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"

class AnimationEventDriver : public engine::Component {
  ENGINE_COMPONENT(AnimationEventDriver)

 public:
  engine::Ref<engine::ParticleSystem> ps;
  template <class A>
  void Fields(A& a) {
    a("ps", ps);
  }
  static void Methods(engine::MethodTable<AnimationEventDriver>& m) {
    m.Add("PlayParticleSystem", &AnimationEventDriver::PlayParticleSystem);
  }
  void PlayParticleSystem() {
    // With no particle system set, the event does nothing.
    if (ps) ps->Play();
  }
};
