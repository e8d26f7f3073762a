#pragma once
// The collectables of the track besides coins and chests: power-ups, the key, super chests,
// weekly tokens and jump pickups, each collected once per activation of its piece; and the
// invisible triggers that lock lane changes, change the sky or the camera's field of view, or
// move the runner to a lane, acting on every touch.

#include <string>

#include "src/pickups/IPickup.h"

// A collectable: its own steps, then the base collect (hidden, collider off, skills rolled).
class CollectablePickup : public IPickup {
 public:
  void NotifyPickup(PickupParticles* pickupParticles) override;

 protected:
  // False leaves the pickup where it is, still collectable.
  virtual bool CanCollect() const { return true; }
  virtual void Collect(PickupParticles* pickupParticles) = 0;
  // Stops after Collect without the base collect.
  virtual bool RunsBase() const { return true; }
  static void Particles(PickupParticles* pickupParticles);
};

class CoinMagnetPickup : public CollectablePickup {
  ENGINE_COMPONENT(CoinMagnetPickup)

 protected:
  void Collect(PickupParticles* pickupParticles) override;
};

class ShieldPickup : public CollectablePickup {
  ENGINE_COMPONENT(ShieldPickup)

 protected:
  void Collect(PickupParticles* pickupParticles) override;
};

class DoubleScoreMultiplierPickup : public CollectablePickup {
  ENGINE_COMPONENT(DoubleScoreMultiplierPickup)

 protected:
  void Collect(PickupParticles* pickupParticles) override;
};

class SprintPickup : public CollectablePickup {
  ENGINE_COMPONENT(SprintPickup)

 protected:
  void Collect(PickupParticles* pickupParticles) override;
};

class FlypackPickup : public CollectablePickup {
  ENGINE_COMPONENT(FlypackPickup)

 protected:
  void Collect(PickupParticles* pickupParticles) override;
};

class GemPickup : public CollectablePickup {
  ENGINE_COMPONENT(GemPickup)

 protected:
  void Collect(PickupParticles* pickupParticles) override;
};

class SuperShoesPickup : public CollectablePickup {
  ENGINE_COMPONENT(SuperShoesPickup)

 protected:
  void Collect(PickupParticles* pickupParticles) override;
};

// What a super chest holds: its celebration (origin SuperChest) reveals and pays it.
inline constexpr int kSuperChestKeys = 2;
// Queues one super chest's prize for the celebration, saved at once.
void QueueSuperChest();

class PickupSuperChest : public CollectablePickup {
  ENGINE_COMPONENT(PickupSuperChest)

 protected:
  void Collect(PickupParticles* pickupParticles) override;
};

// Counts once but stays visible with its collider on.
class SuperChestPickup : public CollectablePickup {
  ENGINE_COMPONENT(SuperChestPickup)

 protected:
  void Collect(PickupParticles* pickupParticles) override;
  bool RunsBase() const override { return false; }
};

class BoundJumpCoins;

// Collected, it leaps over the arc of bound-jump coins laid beside it (within kArcReach).
class BoundJumpPickup : public CollectablePickup {
  ENGINE_COMPONENT(BoundJumpPickup)

 public:
  static constexpr float kArcReach = 30;
  BoundJumpCoins* ArcBeside() const;

 protected:
  void Collect(PickupParticles* pickupParticles) override;
  // Not during a flight: it stays for after the landing.
  bool CanCollect() const override;
};

class SpringJumpPickup : public CollectablePickup {
  ENGINE_COMPONENT(SpringJumpPickup)

 protected:
  void Collect(PickupParticles* pickupParticles) override;
  bool CanCollect() const override;
};

class CollectPickup : public CollectablePickup {
  ENGINE_COMPONENT(CollectPickup)

 public:
  std::string title;

  template <class A>
  void Fields(A& a) {
    IPickup::Fields(a);
    a("title", title);
  }

 protected:
  void Collect(PickupParticles* pickupParticles) override;
};

// ---------------------------------------------------------------- triggers

class OutCtlPickup : public IPickup {
  ENGINE_COMPONENT(OutCtlPickup)

 public:
  bool canctl = false;
  template <class A>
  void Fields(A& a) {
    IPickup::Fields(a);
    a("canctl", canctl);
  }
  void NotifyPickup(PickupParticles* pickupParticles) override;
};

class ChangeSkyPickup : public IPickup {
  ENGINE_COMPONENT(ChangeSkyPickup)

 public:
  bool IsChangeBlack = false;
  template <class A>
  void Fields(A& a) {
    IPickup::Fields(a);
    a("IsChangeBlack", IsChangeBlack);
  }
  void NotifyPickup(PickupParticles* pickupParticles) override;
};

class GameCamera;

class RevertFOVPickup : public IPickup {
  ENGINE_COMPONENT(RevertFOVPickup)

 public:
  engine::Ref<GameCamera> characterCamera;
  float FOV = 71.11f;
  float fovTransition = 3;
  bool IsRevertFov = false;
  template <class A>
  void Fields(A& a) {
    IPickup::Fields(a);
    a("FOV", FOV);
    a("fovTransition", fovTransition);
    a("IsRevertFov", IsRevertFov);
  }
  void NotifyPickup(PickupParticles* pickupParticles) override;
};

class ForceMoveMidPickup : public IPickup {
  ENGINE_COMPONENT(ForceMoveMidPickup)

 public:
  engine::Ref<GameCamera> characterCamera;
  float FOV = 71.11f;
  float fovTransition = 1;
  template <class A>
  void Fields(A& a) {
    IPickup::Fields(a);
    a("FOV", FOV);
    a("fovTransition", fovTransition);
  }
  // Then the runner changes to the middle lane (Running::ForceMoveMid).
  void NotifyPickup(PickupParticles* pickupParticles) override;
};

class ForceMovePickup : public IPickup {
  ENGINE_COMPONENT(ForceMovePickup)

 public:
  bool IsForceRight = true;
  template <class A>
  void Fields(A& a) {
    IPickup::Fields(a);
    a("IsForceRight", IsForceRight);
  }
  void NotifyPickup(PickupParticles* pickupParticles) override;
};
