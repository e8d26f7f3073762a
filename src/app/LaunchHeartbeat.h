#pragma once
// Logs a line every second of game time; stands in the launch scene until start-up exists.

#include "engine/core/Component.h"

class LaunchHeartbeat : public engine::Component {
  ENGINE_COMPONENT(LaunchHeartbeat)

 public:
  float interval = 1.0f;
  template <class A>
  void Fields(A& a) {
    a("interval", interval);
  }

  void Update() override;

 private:
  double next_ = 0;
  int beats_ = 0;
};
