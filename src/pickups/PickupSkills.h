#pragma once
// The pickup skills of the current character, rolled when a pickup that allows attachments is
// collected: magnetic_force adds the coin magnet, guard the shield, frantic starts a plain
// sprint, in that order and each on its own roll.

#include <functional>

#include "src/profile/CharSkillConfig.h"

class PickupSkills {
 public:
  // A skill value v fires when a whole number drawn from 0 to 99 is at most v; nothing is
  // drawn for v below 1, so the chance is (v + 1) percent and certain from 99 on.
  static bool Roll(int v, const std::function<int()>& draw0to99);
  // The three rolls with the current character's values and their effects on the run.
  static void RollAll();
  // The draw RollAll uses (the shared random source unless a test sets one); one per world.
  static std::function<int()>& Draw();
};
