#pragma once
// Base of every collectable on the track, the chest of chest pieces, and the runner's pickup
// effect. A pickup works while its piece is laid (bound to its object's TrackObject relay); the
// runner hands it the touch (as a Collectable of the run's) and it collects with the runner's
// pickup effect.

#include <array>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/pickups/PickupEffects.h"
#include "src/run/Collectable.h"

class PickupParticles;

class IPickup : public Collectable {
  ENGINE_COMPONENT(IPickup)

 public:
  // NotifyPickup with the runner's pickup effect.
  void Collect(Character& runner) override;
  engine::Ref<engine::Collider> pickupCollider;
  engine::Ref<engine::Renderer> meshRenderer;
  std::vector<engine::Ref<engine::Renderer>> meshrenderers;
  engine::Ref<Glow> glow;
  bool IsCanPickupAttachment = false;
  bool canPickup = false;

  template <class A>
  void Fields(A& a) {
    a("pickupCollider", pickupCollider);
    a("meshRenderer", meshRenderer);
    a("meshrenderers", meshrenderers);
    a("glow", glow);
    a("IsCanPickupAttachment", IsCanPickupAttachment);
  }

  void OnActivate() override;
  void OnDeactivate() override;
  // Shows or hides the renderers and the glow; the collider is left alone.
  virtual void SetVisible(bool visible);
  // The scene object switched on, then as OnActivate; Deactivate the reverse.
  virtual void Activate();
  virtual void Deactivate();
  // Collects the pickup: collider off, hidden, no longer collectable, then its own behaviour
  // and, when the template allows, the character's pickup skills.
  virtual void NotifyPickup(PickupParticles* pickupParticles);

  static void SetGlowVisible(Glow* glow, bool visible);

 protected:
  virtual void OnPickup(PickupParticles* pickupParticles) {}
  engine::Collider* PickupCollider() const { return pickupCollider.Get(); }
};

// The chest of a chest piece; counted in the run's chest bit set. Not a pickup of the base kind:
// the runner's touch reaches it through Character::NotifyPickupCheck.
class ChestPickup : public Collectable {
  ENGINE_COMPONENT(ChestPickup)

 public:
  ChestPickup() { kind_ = Kind::Chest; }
  // NotifyPickup with the runner's pickup effect.
  void Collect(Character& runner) override;
  engine::Ref<engine::Collider> pickupCollider;
  engine::Ref<engine::Renderer> meshRenderer;
  // The model's other parts (lid, band, lock), switched with the main renderer.
  std::vector<engine::Ref<engine::Renderer>> meshrenderers;
  engine::Ref<Glow> glow;
  bool canPickup = false;

  template <class A>
  void Fields(A& a) {
    a("pickupCollider", pickupCollider);
    a("meshRenderer", meshRenderer);
    a("meshrenderers", meshrenderers);
    a("glow", glow);
  }

  void OnActivate() override;
  void OnDeactivate() override;
  // Only while it can be picked up: the chest's bit, the next chest index and the pickup score.
  void NotifyPickup(PickupParticles* pickupParticles);
};

// On the runner: the sound and sparkle of collecting. The coin sound climbs a scale while coins
// are taken off the ground and starts over on the ground.
class PickupParticles : public engine::Component {
  ENGINE_COMPONENT(PickupParticles)

 public:
  // Semitone steps of the coin melody.
  static constexpr std::array<int, 17> slendro = {12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                  21, 22, 23, 24, 25, 26, 27, 28};

  // A flash: its target turns by a random angle, scales by the curve over `duration` seconds and
  // fades from white to black, then hides.
  struct EffectDetails {
    engine::Ref<engine::Transform> target;
    float duration = 0.05f;
    engine::AnimationCurve scaleCurve;
    template <class A>
    void Fields(A& a) {
      a("target", target);
      a("duration", duration);
      a("scaleCurve", scaleCurve);
    }
  };

  // The shared rest offset of the coin effect (the coin magnet moves CoinEFX).
  static engine::Vector3& coinEfxOffset();
  engine::Ref<engine::Transform> CoinEFX;
  engine::Ref<engine::Transform> PowerUpEFX;
  // Pitch curve, in octaves, of coins collected high in the air, by flyCount / 48.
  engine::AnimationCurve compressCurve;
  EffectDetails coinEffect;
  EffectDetails powerupEffect;
  engine::Ref<engine::ParticleSystem> coinPs;
  int coinStairway = 0;
  int flyCount = 0;

  template <class A>
  void Fields(A& a) {
    a("CoinEFX", CoinEFX);
    a("PowerUpEFX", PowerUpEFX);
    a("compressCurve", compressCurve);
    a("coinEffect", coinEffect);
    a("powerupEffect", powerupEffect);
    a("coinPs", coinPs);
  }

  void Start() override;
  void OnDestroy() override;

  // Coin sound at the coin's height-dependent pitch, then the sparkle.
  void PickedupCoin(IPickup* pickup);
  // Power-up pickups: the power-up sound, then the flash of powerupEffect; the flash alone
  // (defined with the pickup effects, src/pickups/PickupEffects.cpp).
  void PickedupPowerUp();
  void PickedupDefaultPowerUp();
  // Ends the flash and the sparkle at once (a pause leaves neither hanging in the picture).
  void StopEffects();
  // The pitch the next coin at world height y plays; advances the melody.
  float CoinPitch(float y);

 private:
  uint64_t flypackStopId_ = 0;
  uint64_t pauseId_ = 0;
};
