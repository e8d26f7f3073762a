/*
 * Keeps the list of targeted lanes and carries out the steps that end an encounter, calling only
 * the hooks that are set.
 */
#include "src/track/RobberHooks.h"

#include <algorithm>

#include "engine/core/World.h"

RobberHooks& RobberHooks::Instance() {
  return engine::World::Current().Service<RobberHooks>();
}

void RobberHooks::AddLane(int lane) {
  if (std::find(robberInRoad.begin(), robberInRoad.end(), lane) == robberInRoad.end())
    robberInRoad.push_back(lane);
}

void RobberHooks::RemoveLane(int lane) {
  auto it = std::find(robberInRoad.begin(), robberInRoad.end(), lane);
  if (it != robberInRoad.end()) robberInRoad.erase(it);
}

void RobberHooks::PassRobber(int lane, bool over) {
  RemoveLane(lane);
  if (clearIntrackMoveContinue) clearIntrackMoveContinue();
  // The attack state is read before the next line clears it; the other way round, playRun would be
  // skipped.
  if (InAttackField() && playRun) playRun(over);
  if (setInAttackField) setInAttackField(false);
}
