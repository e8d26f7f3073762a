#pragma once
// Small enumerations of the run shared by the run controller, the movement states, the runner
// and the screens. The names are data where they are stored ("CurrentSkillType").

#include "engine/core/Enum.h"

ENGINE_ENUM(SwipeDir, int, Up, Down, Left, Right, None)

// How the runner died: FixedPoint (a fall or a scene hit) puts a revived runner back at its
// revive position.
ENGINE_ENUM(DieType, int, Hit, Stumble, FixedPoint, None)

// The chosen tap skill of a run.
ENGINE_ENUM(DoubleSkillType, int, Sprint, Shield, GetGold, AddScore, AddGems, Magnet, SuperSprint)
