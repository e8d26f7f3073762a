#pragma once
// What the runner's contact collects: a thing on the track that takes the runner's touch. The
// pickups implement it (every pickup, the environment portal among them, and the chest of a
// chest piece); the contact rules know of them only what they sort by.

#include "src/track/BaseO.h"

class Character;

class Collectable : public BaseO {
  ENGINE_COMPONENT(Collectable)

 public:
  // How the contact rules reach it: a pickup at once (not when it rides an obstacle), the
  // environment portal even on an obstacle, a chest after the rides' triggers.
  enum class Kind { Pickup, Portal, Chest };

  Kind ContactKind() const { return kind_; }
  // The runner touched it.
  virtual void Collect(Character& runner) = 0;

 protected:
  Kind kind_ = Kind::Pickup;
};
