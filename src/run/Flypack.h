#pragma once
// The flight of the flypack: rises above the track, flies a distance worth the power-up's time
// at twice the level speed over flight pieces laid below, leaves a coin trail at flight height
// and lands back into running. The timed power-ups that pause in a flight stand still meanwhile,
// and the runner cannot die.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "src/common/PropType.h"
#include "src/run/CharacterState.h"

struct ActiveProp;
namespace engine {
class Material;
}  // namespace engine

class Flypack : public CharacterState {
  ENGINE_COMPONENT(Flypack)

 public:
  static Flypack* Instance();

  bool isActive = false;
  float speedup = 2;
  float flyHeight = 95;
  float hitCeilingZPosition = 10;
  engine::Ref<engine::ParticleSystem> ceilingBrickExpolsion;
  float coinOffset = 200;
  float flyAheadDuration = 1.5f;
  float stopBeforeLandingChunkDistance = 50;
  float characterChangeTrackLength = 60;
  PropType powerType = PropType::flypack;
  std::shared_ptr<ActiveProp> Powerup;
  float trasitionTime = 1;
  float flyingDuration = 0;
  float flypackSpeed = 0;
  float flyAheadDistance = 0;
  float flypackDistance = 0;
  float extendedFlyDuration = 0;
  float startTime = 0;
  bool deactivateTurboHeadstart = false;
  float currentHeadstartTime = 0;
  engine::Event<> OnStart, OnStop, OnHidTurboHeadstartButtons, OnDeactivateTurboHeadstart;
  // The climb is over and the level flight begins (the speed stripes fade in).
  engine::Event<> OnLevelFlight;

  template <class A>
  void Fields(A& a) {
    a("speedup", speedup);
    a("flyHeight", flyHeight);
    a("hitCeilingZPosition", hitCeilingZPosition);
    a("ceilingBrickExpolsion", ceilingBrickExpolsion);
    a("coinOffset", coinOffset);
    a("flyAheadDuration", flyAheadDuration);
    a("stopBeforeLandingChunkDistance", stopBeforeLandingChunkDistance);
    a("characterChangeTrackLength", characterChangeTrackLength);
    a("trasitionTime", trasitionTime);
  }

  engine::Routine Begin() override;
  void HandleSwipe(SwipeDir swipeDir) override;
  bool PauseActiveModifiers() const override { return true; }
  void ResetDistance();
  void NotifyOnStart() { OnStart(); }
  void NotifyOnStop() { OnStop(); }
  void RevertFOV();

  void Awake() override;
};

// Speed stripes of the flight's look: hidden whenever a flight starts, nears its end or ends,
// and at the menu stage; they fade in as the level flight begins.
class SpeedStripes : public engine::Component {
  ENGINE_COMPONENT(SpeedStripes)

 public:
  engine::Ref<engine::Renderer> _renderer;
  engine::Ref<engine::GameObject> _animator;
  std::string _OriginalMaterial;
  float _fadeInTime = 0.5f;

  template <class A>
  void Fields(A& a) {
    a("_renderer", _renderer);
    a("_animator", _animator);
    a("_OriginalMaterial", _OriginalMaterial);
    a("_fadeInTime", _fadeInTime);
  }

  void Start() override;
  void OnDestroy() override;
  void Activate(float time);
  void Activate() { Activate(_fadeInTime); }
  void Deactivate();
  void Reset();

 private:
  void Show(bool visible);
  engine::Routine FadeIn(float time);
  std::shared_ptr<engine::Material> material_;
  engine::Color tint_ = engine::Color::White();
  std::vector<uint64_t> flypackIds_;
  uint64_t menuId_ = 0, levelId_ = 0;
};

// A cloud texture scrolling sideways under the flight.
class JetPackCloud : public engine::Component {
  ENGINE_COMPONENT(JetPackCloud)

 public:
  float startOffset = 0;
  float scrollSpeed = 0.5f;

  template <class A>
  void Fields(A& a) {
    a("startOffset", startOffset);
    a("scrollSpeed", scrollSpeed);
  }

  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<engine::Material> material_;
};
