#pragma once
// Advances and samples every clip animation, state machine, timeline and particle system in
// the frame's PostUpdate phase, after the updates and the routines: timelines first (they
// drive objects and clips), then state machines, clip animations and particles.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class Animation;
class Animator;
class ParticleSystem;
class PlayableDirector;

class AnimationSystem final : public WorldSystem {
 public:
  // The current world's, added on first use.
  static AnimationSystem& Get();
  // Null when the world has none yet.
  static AnimationSystem* Find();

  void Add(Animation* a);
  void Remove(Animation* a);
  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  void Add(PlayableDirector* d);
  void Remove(PlayableDirector* d);

  // The particle systems enabled on active objects (those it ticks), in no set order.
  template <class F>
  void ForEachParticleSystem(F f) const {
    for (const auto& r : particles_.items)
      if (ParticleSystem* p = r.Get()) f(p);
  }

  void PostUpdate() override;

 private:
  // Entries may come and go while the list is walked (a clip event may switch objects off).
  template <class T>
  struct List {
    std::vector<Ref<T>> items;
    int walking = 0;
    bool holes = false;
    void Add(T* t) {
      for (auto& r : items)
        if (r.Get() == t) return;
      items.emplace_back(t);
    }
    void Remove(T* t) {
      for (auto& r : items)
        if (r.Get() == t) {
          r.Reset();
          holes = true;
        }
      Compact();
    }
    void Compact() {
      if (walking || !holes) return;
      std::erase_if(items, [](const Ref<T>& r) { return !r; });
      holes = false;
    }
    template <class F>
    void Walk(F f) {
      ++walking;
      for (size_t i = 0; i < items.size(); ++i)
        if (T* t = items[i].Get()) f(*t);
      --walking;
      holes = true;
      Compact();
    }
  };

  List<PlayableDirector> directors_;
  List<Animator> animators_;
  List<Animation> animations_;
  List<ParticleSystem> particles_;
};

}  // namespace engine
