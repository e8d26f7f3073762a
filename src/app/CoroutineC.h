#pragma once
// A routine host that survives scene changes, for routines that must outlive their starter.

#include "engine/core/Component.h"

class CoroutineC : public engine::Component {
  ENGINE_COMPONENT(CoroutineC)

 public:
  // Made on first use; a CoroutineC placed in a scene is not picked up.
  static CoroutineC* Instance();
  engine::Coroutine StartCoroutineC(engine::Routine routine);

  void Awake() override;
};
