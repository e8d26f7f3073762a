/*
 * Keeps three lists of renderers for a world and, inside each renderer, its index in every list,
 * so joining or leaving needs no search. Insert appends and Erase fills the gap with the last
 * element, which breaks the order; Enabled repairs that by sorting when it is next asked.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderWorld* RenderWorld::Current() {
  World* w = World::TryCurrent();
  return w ? &w->Service<RenderWorld>() : nullptr;
}

const std::vector<Renderer*>& RendererRegistry::Enabled() {
  auto& list = lists_[kEnabled];
  if (!enabledSorted_) {
    std::sort(list.begin(), list.end(), [](const Renderer* a, const Renderer* b) {
      return a->places_[kAll] < b->places_[kAll];
    });
    // Sorting moved the pointers, so the stored indices are rewritten; Erase would otherwise take
    // out the wrong renderer.
    for (size_t i = 0; i < list.size(); ++i) list[i]->places_[kEnabled] = static_cast<int>(i);
    enabledSorted_ = true;
  }
  return list;
}

void RendererRegistry::Add(Renderer* r) {
  Insert(kAll, r);
}

void RendererRegistry::Remove(Renderer* r) {
  // A renderer last in All is also last in a sorted Enabled, so erasing it moves nothing and the
  // flag can stay.
  Erase(kEnabled, r);
  Erase(kVisible, r);
  // The last renderer takes the leaver's place in All, so the enabled ones need sorting again.
  if (r->places_[kAll] >= 0 && r->places_[kAll] + 1 < static_cast<int>(lists_[kAll].size()))
    enabledSorted_ = false;
  Erase(kAll, r);
}

void RendererRegistry::SetEnabled(Renderer* r, bool on) {
  if (r->places_[kAll] < 0) return;
  if (on) {
    if (r->places_[kEnabled] >= 0) return;
    Insert(kEnabled, r);
    enabledSorted_ = false;
  } else if (r->places_[kEnabled] >= 0) {
    Erase(kEnabled, r);
    enabledSorted_ = false;
  }
}

void RendererRegistry::SetVisible(Renderer* r, bool on) {
  if (r->places_[kAll] < 0) return;
  if (on) {
    if (r->places_[kVisible] < 0) Insert(kVisible, r);
  } else {
    Erase(kVisible, r);
  }
}

int RendererRegistry::Place(const Renderer* r) {
  return r->places_[kAll];
}

void RendererRegistry::Insert(Which w, Renderer* r) {
  r->places_[w] = static_cast<int>(lists_[w].size());
  lists_[w].push_back(r);
}

void RendererRegistry::Erase(Which w, Renderer* r) {
  int at = r->places_[w];
  if (at < 0) return;
  auto& list = lists_[w];
  list[at] = list.back();
  list[at]->places_[w] = at;
  list.pop_back();
  // Comes last: when r was the final element, the renumbering above wrote to r itself.
  r->places_[w] = -1;
}

}  // namespace engine
