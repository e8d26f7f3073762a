#pragma once
// Moves its object towards a target, covering a share of the remaining way every moment (more
// with higher strength); in real time unless ignoreTimeScale is cleared. It disables itself and
// runs onFinished on arrival.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UICallback.h"

namespace engine::ui {

class SpringPosition : public Component {
  ENGINE_COMPONENT(SpringPosition)

 public:
  Vector3 target;
  float strength = 10;
  bool worldSpace = false;
  bool ignoreTimeScale = true;
  template <class A>
  void Fields(A& a) {
    a("target", target);
    a("strength", strength);
    a("worldSpace", worldSpace);
    a("ignoreTimeScale", ignoreTimeScale);
  }

  UICallbackList onFinished;
  static SpringPosition* current;

  void Update() override;
  // Starts (or redirects) the spring of an object.
  static SpringPosition* Begin(GameObject* go, Vector3 position, float strength);
};

}  // namespace engine::ui
