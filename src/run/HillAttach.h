#pragma once
// The hill ride, run by the hill and fall markers: after the entry marker the runner is carried
// (no input) until it reaches the ride model, then switched into hill mode; after the exit
// marker the same run up to the model switches it back. Hill mode itself lasts from one
// marker to the other, on the runner's InHill and InHillbyFall flags.

#include "src/run/RideAttachment.h"

class HillAttach : public RideAttachment {
 public:
  static HillAttach& Instance();
  engine::Routine Begain() override;
  // Tells the listeners that hill mode is over (restart: the run is left for the menu).
  void HillOver(bool restart);

 protected:
  engine::Transform* MakeProp(CharacterModel& model) override;
};
