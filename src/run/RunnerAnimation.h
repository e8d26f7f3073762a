#pragma once
// Receiver of the clip event on the run clips: the run clip speeds up with the game, once.

#include <string>

#include "engine/core/Component.h"

class RunnerAnimation : public engine::Component {
  ENGINE_COMPONENT(RunnerAnimation)

 public:
  float AnimationSpeedUpFactor = 0.5f;
  // Only the first event of the application's life acts.
  static bool& addedListeners();

  template <class A>
  void Fields(A& a) {
    a("AnimationSpeedUpFactor", AnimationSpeedUpFactor);
  }
  static void Methods(engine::MethodTable<RunnerAnimation>& m);

  void SetAnimationSpeedEvent(const std::string& parameter);
};
