#include "src/app/DelayInvoke.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

ENGINE_DEFINE_COMPONENT(DelayInvoke)

namespace {
// Held as a reference, so a new world (or a destroyed host) makes the next use build a new one.
engine::Ref<DelayInvoke> gInstance;
}  // namespace

bool DelayInvoke::hasInit() {
  return static_cast<bool>(gInstance);
}
DelayInvoke* DelayInvoke::instance() {
  return gInstance.Get();
}

void DelayInvoke::init() {
  if (gInstance) return;
  engine::GameObject* go = engine::GameObject::Create("DelayInvoke");
  go->AddComponent<DelayInvoke>();
  engine::DontDestroyOnLoad(go);
}

void DelayInvoke::Awake() {
  // No per-frame work; routines still run on a switched-off component.
  SetEnabled(false);
  gInstance = this;
}

engine::Coroutine DelayInvoke::delayDo(Action action, float delayTime, bool ignoreTimeScale) {
  init();
  if (ignoreTimeScale)
    return gInstance->StartCoroutine(startIgnoreTimeScale(std::move(action), delayTime));
  return gInstance->StartCoroutine(start(std::move(action), delayTime));
}

engine::Routine DelayInvoke::start(Action action, float delayTime) {
  co_await engine::WaitForSeconds(delayTime);
  if (action) action();
}

engine::Routine DelayInvoke::startIgnoreTimeScale(Action action, float delayTime) {
  double noted = engine::Time::RealtimeSinceStartup();
  while (engine::Time::RealtimeSinceStartup() < noted + delayTime) co_await engine::NextFrame();
  if (action) action();
}

void DelayInvoke::stopCoroutine(engine::Coroutine routine) {
  init();
  if (routine) gInstance->StopCoroutine(routine);
}
