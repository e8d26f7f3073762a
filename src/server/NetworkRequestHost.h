#pragma once
// The scene object that drives the server layer each frame: the server clock's re-check
// schedule and the transport's finished transfers. It loads the picture cache when the game
// scene starts and reads the server settings file when there is one.

#include "engine/core/Component.h"

class NetworkRequestHost : public engine::Component {
  ENGINE_COMPONENT(NetworkRequestHost)

 public:
  template <class A>
  void Fields(A& a) {}
  void Awake() override;
  void Update() override;
};
