#pragma once
// The single instance of a scene component, found by type on first use and kept for the
// world. A search that finds nothing is repeated at most once a frame, and only once something
// new could be found, so callers may ask every frame for a component the scene lacks.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

template <class T>
struct SceneInstanceSlot {
  engine::Ref<T> ref;
  long searchedFrame = -1;
  uint64_t missedVersion = 0;  // the findable version a search found nothing at, or 0
};

template <class T>
T* SceneInstance() {
  engine::World* world = engine::World::TryCurrent();
  if (!world) return nullptr;
  auto& s = world->Service<SceneInstanceSlot<T>>();
  if (T* t = s.ref.Get()) return t;
  if (s.searchedFrame == world->FrameCount()) return nullptr;
  s.searchedFrame = world->FrameCount();
  // Nothing that could be found has changed since the last search found nothing.
  if (s.missedVersion == engine::World::FindableVersion()) return nullptr;
  s.ref = engine::FindObjectOfType<T>(true);
  s.missedVersion = s.ref ? 0 : engine::World::FindableVersion();
  return s.ref.Get();
}

// Makes a component the instance, as those that claim it when they are created do.
template <class T>
void SetSceneInstance(T* t) {
  if (engine::World* world = engine::World::TryCurrent()) {
    auto& s = world->Service<SceneInstanceSlot<T>>();
    s.ref = t;
    s.missedVersion = 0;
  }
}
