/*
 * Keeps a waiting list of material records and swaps each one once the camera is close enough.
 * Activators add and remove records through the manager, and LateUpdate tests the list, swaps the
 * near ones and drops them, so a record is swapped once per time it is added. A single static
 * reference names the current manager for both lookups.
 */
#include "src/track/RendererActivatorManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "src/track/Activators.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"

ENGINE_DEFINE_COMPONENT(RendererActivatorManager)
namespace {
engine::Ref<RendererActivatorManager>& Current() {
  static engine::Ref<RendererActivatorManager> current;
  return current;
}
}  // namespace

RendererActivatorManager* RendererActivatorManager::Existing() {
  return Current().Get();
}

RendererActivatorManager* RendererActivatorManager::Instance() {
  if (auto* m = Current().Get()) return m;
  if (auto* m = engine::FindObjectOfType<RendererActivatorManager>(true)) {
    Current() = m;
    return m;
  }
  // Nothing is stored here: Awake of the new component makes it the current manager.
  engine::GameObject* go = engine::GameObject::Create("RendererActivatorManager");
  return go->AddComponent<RendererActivatorManager>();
}

void RendererActivatorManager::Awake() {
  Current() = this;
}

void RendererActivatorManager::AddRendererActivator(const std::shared_ptr<RendererToMaterials>& r) {
  // Records are compared by pointer, so adding the same one twice keeps one entry.
  if (std::find(rendererActivators.begin(), rendererActivators.end(), r) == rendererActivators.end())
    rendererActivators.push_back(r);
}

void RendererActivatorManager::RemoveRendererActivator(
    const std::shared_ptr<RendererToMaterials>& r) {
  auto it = std::find(rendererActivators.begin(), rendererActivators.end(), r);
  if (it != rendererActivators.end()) rendererActivators.erase(it);
}

void RendererActivatorManager::LateUpdate() {
  if (rendererActivators.empty()) return;
  TrackController* tc = TrackController::Instance();
  engine::Transform* cam =
      TrackHooks::Instance().runnerCamera ? TrackHooks::Instance().runnerCamera() : nullptr;
  if (!tc || !cam) return;
  TmpRenders.clear();
  float A = tc->AheadAlpha;
  engine::Vector3 c = cam->Position();
  for (const auto& rec : rendererActivators) {
    engine::MeshRenderer* r = rec->renderer.Get();
    if (!r) continue;
    engine::Vector3 p = r->transform()->Position();
    float dx = p.x - c.x, dz = p.z - c.z;
    float depth = rec->Bounds.Size().z;
    // The reach shrinks by the record's depth along z: with AheadAlpha 100 and a depth of 30, the
    // swap comes within 70 units, measured on the ground plane without height.
    if (depth < A && std::sqrt(dx * dx + dz * dz) <= A - depth &&
        r->gameObject()->Name() != "Jungle_Cliff_start")
      TmpRenders.push_back(rec);
  }
  // A second pass, because removing a record changes the list that the first loop walks.
  for (const auto& rec : TmpRenders) {
    rec->SetMaterials(true);
    RemoveRendererActivator(rec);
    ++swaps;
  }
}
