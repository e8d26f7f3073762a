/*
 * Hands out clips, state machines and timelines by key, so that a path is loaded once and shared,
 * and turns an asset back into its key for saving. Loaded assets are keyed by resource path and
 * held by the cache until DropUnused finds no other holder. Assets without a path get a "#" key
 * with a running number and are held only weakly. The ArchiveValue overloads write the key and
 * look it up again on reading.
 */
#include "engine/anim/AnimationAssets.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Archive.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {

namespace {

template <class T>
void Drop(AnimationAssets::Cache<T>& c) {
  for (auto it = c.loaded.begin(); it != c.loaded.end();) {
    // A count of 1 means that only the cache still holds the asset. Null entries, left by failed
    // loads, stay, so those paths are not tried again.
    if (it->second && it->second.use_count() == 1)
      it = c.loaded.erase(it);
    else
      ++it;
  }
  for (auto it = c.made.begin(); it != c.made.end();) {
    if (it->second.expired())
      it = c.made.erase(it);
    else
      ++it;
  }
}

template <class T>
std::string Key(AnimationAssets::Cache<T>& c, const std::shared_ptr<T>& asset) {
  if (!asset) return {};
  if (!asset->ResourcePath().empty()) return asset->ResourcePath();
  // An asset without a path keeps the key it was first given, so saving it twice writes the same
  // one.
  for (const auto& [key, weak] : c.made)
    if (weak.lock() == asset) return key;
  std::string key = "#" + std::to_string(c.next++);
  c.made.emplace(key, asset);
  return key;
}

void RegisterUnloadHandler() {
  // Registered once per process, so the handler looks up the current world when it runs and does
  // nothing if there is none.
  static bool registered = false;
  if (registered) return;
  registered = true;
  Resources::AddUnloadHandler([] {
    World* w = World::TryCurrent();
    if (auto* a = w ? w->FindService<AnimationAssets>() : nullptr) a->DropUnused();
  });
}

}  // namespace

template <class T>
std::shared_ptr<T> AnimationAssets::Find(Cache<T>& c, std::string_view path) {
  if (path.empty()) return nullptr;
  // A "#" key cannot be loaded from anywhere: it gives null once the asset's last owner has let
  // go.
  if (path.front() == '#') {
    auto it = c.made.find(path);
    return it == c.made.end() ? nullptr : it->second.lock();
  }
  auto it = c.loaded.find(path);
  if (it != c.loaded.end()) return it->second;
  std::shared_ptr<T> asset;
  if (const Json* doc = Resources::LoadJson(path)) asset = T::FromJson(*doc, path);
  // Makes Key return this path when the asset is saved.
  if (asset) asset->resourcePath_ = std::string(path);
  // A failure is kept too, so that it is reported once.
  c.loaded.emplace(std::string(path), asset);
  return asset;
}

AnimationAssets& AnimationAssets::Current() {
  RegisterUnloadHandler();
  return World::Current().Service<AnimationAssets>();
}

std::shared_ptr<AnimationClip> AnimationAssets::Clip(std::string_view path) {
  return Find(clips_, path);
}
std::shared_ptr<AnimatorController> AnimationAssets::Controller(std::string_view path) {
  return Find(controllers_, path);
}
std::shared_ptr<TimelineAsset> AnimationAssets::Timeline(std::string_view path) {
  return Find(timelines_, path);
}

std::string AnimationAssets::KeyFor(const std::shared_ptr<AnimationClip>& clip) {
  return Key(clips_, clip);
}
std::string AnimationAssets::KeyFor(const std::shared_ptr<AnimatorController>& controller) {
  return Key(controllers_, controller);
}
std::string AnimationAssets::KeyFor(const std::shared_ptr<TimelineAsset>& timeline) {
  return Key(timelines_, timeline);
}

void AnimationAssets::DropUnused() {
  Drop(clips_);
  Drop(controllers_);
  Drop(timelines_);
}

namespace {

template <class T, class Load>
void ArchiveAsset(Archive& a, std::shared_ptr<T>& asset, const char* what, Load load) {
  // A missing asset is written as null, which the reading side turns back into no asset.
  if (a.IsWriting()) {
    Json j = asset ? Json(AnimationAssets::Current().KeyFor(asset)) : Json(nullptr);
    a.ValueOf(j);
    return;
  }
  Json j;
  a.ValueOf(j);
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    asset.reset();
  } else if (j.is_string()) {
    asset = load(j.get_ref<const std::string&>());  // a missing file is logged: no asset
  } else {
    // The asset keeps its former value when the data is of the wrong type.
    a.AddError(std::string("expected the resource path of ") + what);
  }
}

}  // namespace

// Since "#" keys are accepted too, a clip without a path survives being written and read back for
// as long as something keeps it alive.
void ArchiveValue(Archive& a, std::shared_ptr<AnimationClip>& clip) {
  ArchiveAsset(a, clip, "an animation clip",
               [](const std::string& k) { return AnimationAssets::Current().Clip(k); });
}
void ArchiveValue(Archive& a, std::shared_ptr<AnimatorController>& controller) {
  ArchiveAsset(a, controller, "a state machine",
               [](const std::string& k) { return AnimationAssets::Current().Controller(k); });
}
void ArchiveValue(Archive& a, std::shared_ptr<TimelineAsset>& timeline) {
  ArchiveAsset(a, timeline, "a timeline",
               [](const std::string& k) { return AnimationAssets::Current().Timeline(k); });
}

}  // namespace engine
