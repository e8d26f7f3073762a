#pragma once
// The sound of a cut-scene's timeline follows the game's sound switch: full volume while the
// switch is on, silent while it is off, also when it is switched during the cut-scene.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class TimeLineAudioCtrl : public engine::Component {
  ENGINE_COMPONENT(TimeLineAudioCtrl)

 public:
  engine::Ref<engine::AudioSource> AS;

  void Start() override;
  void Update() override;

 private:
  void Apply();
};
