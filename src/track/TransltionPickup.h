#pragma once
// The portal pickup inside an environment portal piece: touching it sets the generator's next
// environment and starts the run's environment transition.

#include "src/track/BaseO.h"
#include "src/track/EnvType.h"

class PickupParticles;

class TransltionPickup : public BaseO {
  ENGINE_COMPONENT(TransltionPickup)

 public:
  EnvType nextEnvType = EnvType::Mine;
  bool canPickup = false;

  // Takes nextEnvType from the piece above it.
  void Start() override;
  void OnActivate() override { canPickup = true; }
  void OnDeactivate() override { canPickup = false; }
  void NotifyPickup(PickupParticles* pickupParticles);
};
