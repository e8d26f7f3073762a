#pragma once
// The mine-cart ride, one of the run's modifiers: the runner is steered to the middle lane,
// runs up to the waiting cart, gets in (after the delay its rendering answers) and rides with
// the cart on its model until a stop is asked for: at the ride's end marker, at an environment
// change or by the run. A stop asked for before the runner reaches the cart passes through
// boarding (without the enter event), mounting and dismounting in one frame.

#include "src/run/RideAttachment.h"

class Tramcar : public RideAttachment {
 public:
  static Tramcar& Instance();
  engine::Routine Begain() override;

 protected:
  engine::Transform* MakeProp(CharacterModel& model) override;
};
