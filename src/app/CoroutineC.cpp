/*
 * Creates a host object on first request and hands routines to its StartCoroutine; Awake marks the
 * object to survive scene loads, so routines running on it continue.
 */
#include "src/app/CoroutineC.h"

#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(CoroutineC)

namespace {
engine::Ref<CoroutineC> gHost;
}

CoroutineC* CoroutineC::Instance() {
  if (!gHost) {
    engine::GameObject* go = engine::GameObject::Create("CoroutineC");
    gHost = go->AddComponent<CoroutineC>();
  }
  return gHost.Get();
}

void CoroutineC::Awake() {
  engine::DontDestroyOnLoad(gameObject());
}

engine::Coroutine CoroutineC::StartCoroutineC(engine::Routine routine) {
  return StartCoroutine(std::move(routine));
}
