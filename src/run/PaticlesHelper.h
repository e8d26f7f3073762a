#pragma once
// A particle group switch for the runner's sprint trail and slide sparks: the particle systems
// below it, played, stopped, shown and hidden together, their emission scaled from the rates
// they were made with. It changes no game state.

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"

class PaticlesHelper : public engine::Component {
  ENGINE_COMPONENT(PaticlesHelper)

 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  std::vector<float> rates;
  bool IsPlaying = false;

  void Awake() override;
  void Play();
  void Stop();
  void SprintPlay();
  void SprintStop();
  void SetEmission(float rate);
};
