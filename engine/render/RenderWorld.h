#pragma once
// The world's cameras, renderers and lights, kept by the components themselves from construction
// to destruction so that drawing never walks the whole object tree.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Lighting.h"

namespace engine {

class World;
class Camera;
class Renderer;
class Light;

class RenderWorld {
 public:
  // The current world's registry; null when no world exists.
  static RenderWorld* Current();

  template <class T>
  struct List {
    std::vector<T*> items;
    void Add(T* t) { items.push_back(t); }
    void Remove(T* t) {
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == t) {
          items[i] = items.back();
          items.pop_back();
          return;
        }
    }
  };

  List<Camera> cameras;
  List<Renderer> renderers;
  List<Light> lights;
  RenderSettingsData settings;
  LightmapSettingsData lightmapSettings;
  uint64_t nextOrder = 1;
  long frame = 0;  // drawn frames, for visibility changes
};

}  // namespace engine
