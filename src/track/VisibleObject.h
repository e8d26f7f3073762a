#pragma once
// Tells its listeners when its object's renderer starts (true) or stops (false) being drawn by
// any camera.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class VisibleObject : public engine::Component {
  ENGINE_COMPONENT(VisibleObject)

 public:
  engine::Event<bool> OnVisibleChange;

  static void Methods(engine::MethodTable<VisibleObject>& m);
  void OnBecameVisible();
  void OnBecameInvisible();
};
