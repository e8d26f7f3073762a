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

// Every renderer of a world, those enabled on active objects and those drawn in the last frame.
// Each renderer keeps its places in the lists, so that joining and leaving cost the same however
// many there are, and a frame walks only the enabled ones: parked pool pieces cost nothing.
class RendererRegistry {
 public:
  const std::vector<Renderer*>& All() const { return lists_[kAll]; }
  // In the order of All, which is the order drawing and visibility changes go in.
  const std::vector<Renderer*>& Enabled();
  const std::vector<Renderer*>& Visible() const { return lists_[kVisible]; }

  void Add(Renderer* r);
  void Remove(Renderer* r);
  void SetEnabled(Renderer* r, bool on);
  void SetVisible(Renderer* r, bool on);
  // Where the renderer stands in All; -1 when it is not there.
  static int Place(const Renderer* r);

 private:
  enum Which { kAll, kEnabled, kVisible, kCount };
  void Insert(Which w, Renderer* r);
  void Erase(Which w, Renderer* r);
  std::vector<Renderer*> lists_[kCount];
  bool enabledSorted_ = true;
};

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
  RendererRegistry renderers;
  List<Light> lights;
  RenderSettingsData settings;
  LightmapSettingsData lightmapSettings;
  uint64_t nextOrder = 1;
  long frame = 0;  // drawn frames, for visibility changes
};

}  // namespace engine
