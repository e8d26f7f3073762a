#pragma once
// The environment transition taken at the portal pickup: the image fades to a colour, the track
// switches to the next environment behind the fade, and the run goes on. No input is read.

#include "engine/core/Math.h"
#include "src/run/CharacterState.h"
#include "src/run/GameCamera.h"

class TraversingCity : public CharacterState {
  ENGINE_COMPONENT(TraversingCity)

 public:
  static TraversingCity* Instance();

  engine::Ref<CameraCulling> cameraCulling;
  engine::Vector3 position;
  float progress = 0;

  template <class A>
  void Fields(A& a) {
    a("cameraCulling", cameraCulling);
  }

  engine::Routine Begin() override;
  void Awake() override;
};
