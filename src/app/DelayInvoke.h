#pragma once
// Runs an action once after a delay in game time or real time, on a host that survives scene
// changes.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DelayInvoke : public engine::Component {
  ENGINE_COMPONENT(DelayInvoke)

 public:
  using Action = std::function<void()>;

  static bool hasInit();
  static DelayInvoke* instance();
  static void init();
  static engine::Coroutine delayDo(Action action, float delayTime, bool ignoreTimeScale);
  // Routines not yet started: the caller runs them on its own object.
  static engine::Routine start(Action action, float delayTime);
  static engine::Routine startIgnoreTimeScale(Action action, float delayTime);
  static void stopCoroutine(engine::Coroutine routine);

  void Awake() override;
};
