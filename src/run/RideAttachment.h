#pragma once
// What the mine-cart ride and the hill ride share: the runner they carry, the ride prop made
// from the runner model's template (kept hidden at world height 1000 until a marker shows it),
// the lean flag and the enter and exit events. Each ride is one instance per world.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/run/ICharacterAttachment.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Character;
class CharacterModel;
class CharacterRendering;

// An event whose listeners answer a delay: the answer of the last listener counts, 0 without any.
class RideEnterEvent {
 public:
  using Handler = std::function<float(engine::GameObject*, bool)>;
  // The id removes the listener again.
  uint64_t Add(Handler h) {
    if (!h) return 0;
    handlers_.push_back({next_, std::move(h)});
    return next_++;
  }
  void Remove(uint64_t id) {
    std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
  }
  bool Empty() const { return handlers_.empty(); }
  float Invoke(engine::GameObject* ride, bool flag) const {
    float answer = 0;
    auto snapshot = handlers_;
    for (const auto& e : snapshot) answer = e.second(ride, flag);
    return answer;
  }

 private:
  std::vector<std::pair<uint64_t, Handler>> handlers_;
  uint64_t next_ = 1;
};

class RideAttachment : public ICharacterAttachment {
 public:
  bool isActive = false;
  bool IsActive() const { return isActive; }
  engine::Ref<Character> character;
  engine::Ref<CharacterRendering> characterRendering;
  engine::Ref<CharacterModel> characterModel;
  engine::Ref<engine::Transform> currentTramcar;
  bool canLean = false;
  // The prop stands at a marker, waiting for the runner.
  bool waiting = false;

  RideEnterEvent OnEnterTramcar;
  engine::Event<bool> OnExitTramcar;
  engine::Event<> OnTramcarTutorial;

  bool ShouldPauseInFlypack() const override { return true; }
  void Reset() override {
    isActive = false;
    Paused(false);
  }

  // Shows the prop at the marker's place, turned a quarter about the vertical, and keeps the
  // marker's lean flag.
  void SetTramcarActive(engine::Transform* place, bool lean);
  void SetTramcarDeActive();
  // A marker laid while the ride is idle: the prop goes there unless it already waits ahead of
  // the runner at an earlier marker (a ride's markers are all laid with its first piece).
  void OfferPlace(engine::Transform* place, bool lean);
  // Takes the runner, its rendering and model when they are missing, and makes the prop once.
  void Bind();
  // The prop's object, none before the runner model exists.
  engine::GameObject* Prop() const;

 protected:
  virtual engine::Transform* MakeProp(CharacterModel& model) = 0;
  // How far the prop lies ahead of the runner, and the approach threshold of two frames.
  float DistanceToRunner() const;
  static float TwoFrames();
};
