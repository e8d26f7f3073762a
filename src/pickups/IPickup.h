#pragma once
// Base of every collectable on the track, and the runner's pickup effect. A pickup works while
// its piece is laid (bound to its object's TrackObject relay); the runner hands it the touch.
// ChestPickup is the chest of a chest piece, counted in the run's chest bit set.

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "src/track/BaseO.h"
class PickupParticles;

class IPickup : public BaseO {
  ENGINE_COMPONENT(IPickup)

 public:
  bool canPickup = false;
  engine::Ref<engine::Collider> pickupCollider;
  bool IsCanPickupAttachment = false;

  template <class A>
  void Fields(A& a) {
    a("pickupCollider", pickupCollider);
    a("IsCanPickupAttachment", IsCanPickupAttachment);
  }

  void OnActivate() override;
  void OnDeactivate() override;
  // Collects the pickup: collider off, hidden, no longer collectable, then its own behaviour.
  virtual void NotifyPickup(PickupParticles* pickupParticles);

 protected:
  virtual void OnPickup(PickupParticles* pickupParticles) {}
  void SetVisible(bool visible);
  engine::Collider* PickupCollider();
};

class ChestPickup : public IPickup {
  ENGINE_COMPONENT(ChestPickup)

 public:
  // Only while it can be picked up: the chest's bit, the next chest index and the pickup score.
  void NotifyPickup(PickupParticles* pickupParticles) override;
};

class PickupParticles : public engine::Component {
  ENGINE_COMPONENT(PickupParticles)

 public:
  // The standard local offset of the coin pickup effect.
  static engine::Vector3& coinEfxOffset();
  engine::Ref<engine::Transform> CoinEFX;

  template <class A>
  void Fields(A& a) {
    a("CoinEFX", CoinEFX);
  }
};
