#pragma once
// The portal pickup inside an environment portal piece: touching it sets the generator's next
// environment and starts the run's environment transition, then collects like any pickup.

#include "src/pickups/IPickup.h"
#include "src/common/EnvType.h"

class TransltionPickup : public IPickup {
  ENGINE_COMPONENT(TransltionPickup)

 public:
  TransltionPickup() { kind_ = Kind::Portal; }

  EnvType nextEnvType = EnvType::Mine;

  // Takes nextEnvType from the piece above it.
  void Start() override;
  void NotifyPickup(PickupParticles* pickupParticles) override;
};
