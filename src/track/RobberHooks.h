#pragma once
// What the robber encounters read from, and tell, the rest of the game: the start-up's pool of
// robber models, the runner's robber state, its rendering and effects, and the run screen.
// Each owner sets its entries when it is built (src/app/start wires them); an empty entry
// gives the value noted. One instance per world, so tests start with every entry empty.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

class RobberModel;
namespace engine {
class Transform;
}

struct RobberHooks {
  static RobberHooks& Instance();

  // Start-up: GlobalInit.robbermodelList and the object the models live under; none.
  std::function<std::vector<engine::Ref<RobberModel>>*()> pool;
  std::function<engine::Transform*()> poolHome;

  // The runner (Character): its robber state; false, 0 and nothing.
  std::function<bool()> inAttackField;
  std::function<void(bool)> setInAttackField;
  std::function<void(engine::Transform*)> setAimRobber;
  std::function<void()> clearIntrackMoveContinue;
  std::function<int()> robberMoveDir;
  std::function<void(int)> setRobberMoveDir;
  std::function<bool()> isRolling;
  // Its rendering and effects: PlayRun, PlayRobberHitEffect, PlayRobberDeathEffect.
  std::function<void(bool noattack)> playRun;
  std::function<void(bool rolling)> playHitEffect;
  std::function<void(engine::Vector3)> playDeathEffect;
  // The run screen: when "IngameUI" is the top screen, its robber hit display and point
  // notice; nothing otherwise.
  std::function<void()> showHit;

  // The lanes that hold a targeted robber (CharacterRendering's RobberInRoad).
  std::vector<int> robberInRoad;
  // Robbers knocked away in this world (the run report and the tests).
  int knockedAway = 0;
  // The encounters' own draws (idle clips), apart from the shared source so that seeded
  // layouts do not change with them.
  engine::RandomSource random{0x5EED0B0Bu};

  bool InAttackField() const { return inAttackField && inAttackField(); }
  int RobberMoveDir() const { return robberMoveDir ? robberMoveDir() : 0; }
  bool IsRolling() const { return isRolling && isRolling(); }
  // Adds a lane unless listed; removes it when listed.
  void AddLane(int lane);
  void RemoveLane(int lane);
  // The runner is past a robber in `lane` (over: by its over volume): the lane is free again,
  // the run stops aiming and, when it was in the attack field, goes back to running.
  void PassRobber(int lane, bool over);
};
