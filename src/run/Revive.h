#pragma once
// Brings the dead runner back after a save-me: the revive particles and sound, the track ahead
// cleared or the runner put back at a safe place, the run controller's revive, and the in-run
// count-down that resumes the game. Also forwards a refused revive to the run controller.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Revive : public engine::Component {
  ENGINE_COMPONENT(Revive)

 public:
  static Revive* Instance();

  float WaitForParticlesDelay = 0.144f;
  float RemoveObstaclesDistance = 250;
  engine::Ref<engine::ParticleSystem> reviveParticle;
  engine::Event<> OnRevive;
  engine::Event<> OnSwitchToRunning;

  template <class A>
  void Fields(A& a) {
    a("WaitForParticlesDelay", WaitForParticlesDelay);
    a("RemoveObstaclesDistance", RemoveObstaclesDistance);
    a("reviveParticle", reviveParticle);
  }

  engine::Routine ReviveNow();
  void SendRevive();
  void SendSkipRevive();

  void Awake() override;
};
