#pragma once
// The animation assets of the current world: clips, state machines and timelines loaded by
// resource path once and shared, and keys under which code-made assets are found again when
// a component holding them is copied.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AnimationClip;
class AnimatorController;
class TimelineAsset;

class AnimationAssets {
 public:
  // The current world's (made on first use, gone with the world).
  static AnimationAssets& Current();

  // Null when missing or malformed; the error is logged once per path.
  std::shared_ptr<AnimationClip> Clip(std::string_view path);
  std::shared_ptr<AnimatorController> Controller(std::string_view path);
  std::shared_ptr<TimelineAsset> Timeline(std::string_view path);

  // The resource path, or a key that finds this code-made asset while it lives.
  std::string KeyFor(const std::shared_ptr<AnimationClip>& clip);
  std::string KeyFor(const std::shared_ptr<AnimatorController>& controller);
  std::string KeyFor(const std::shared_ptr<TimelineAsset>& timeline);

  // Forgets loaded assets nothing else holds.
  void DropUnused();

  template <class T>
  struct Cache {
    std::map<std::string, std::shared_ptr<T>, std::less<>> loaded;
    std::map<std::string, std::weak_ptr<T>, std::less<>> made;
    uint64_t next = 1;
  };

 private:
  template <class T>
  static std::shared_ptr<T> Find(Cache<T>& c, std::string_view path);
  Cache<AnimationClip> clips_;
  Cache<AnimatorController> controllers_;
  Cache<TimelineAsset> timelines_;
};

}  // namespace engine
