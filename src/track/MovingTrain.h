#pragma once
// A train or cart that comes head-on along its own forward axis or crosses the track along
// its right axis. Its body (first child) is placed from the runner's distance every frame, so
// it reaches the train's origin when the runner does; the collider stays on the train's own
// object, shaped by the speed so that a touch lasts as long as a pass of the moving body would.
// A looping positional sound plays while it is laid.

#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Enum.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class BoxCollider;
class Transform;
}  // namespace engine

class MovingTrain : public engine::Component {
  ENGINE_COMPONENT(MovingTrain)

 public:
  ENGINE_NESTED_ENUM(TrainType, int, train, shield)
  ENGINE_NESTED_ENUM(Direction, int, vertical, acrossLTR, acrossRTL)

  static std::vector<engine::Ref<MovingTrain>>& activeTrains();
  static inline float autoPilotActivationDistance = 200;
  // Sets autoPilot on every listed train whose collider starts less than 200 ahead of the
  // runner, in the runner's frame.
  static void ActivateAutoPilot();

  TrainType trainType = TrainType::shield;
  Direction direction = Direction::vertical;
  float speed = 1;
  bool willStop = false;
  float stopDistance = 100;
  bool autoPilot = false, isInitialized = false, isPaused = false;
  engine::Ref<engine::Transform> train;
  engine::Ref<engine::BoxCollider> trainCollider;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::AudioSource> trainPassSource;
  std::shared_ptr<engine::AudioClip> trianPassClip;
  engine::Vector3 position;
  float dis = 0;
  // Whether Stop has ended it.
  bool stopped = false;

  template <class A>
  void Fields(A& a) {
    a("trainType", trainType);
    a("direction", direction);
    a("speed", speed);
    a("willStop", willStop);
    a("stopDistance", stopDistance);
    a("trainPassSource", trainPassSource);
    a("trianPassClip", trianPassClip);
  }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnActivate();
  void OnDeactivate();
  void Stop();
  void HandleOnPauseChange(bool paused);

 private:
  // False (and dis kept) for a direction outside the three.
  bool Distance(float& out) const;
  engine::Event<bool>::Id pauseId_ = 0;
  bool listening_ = false;
};
