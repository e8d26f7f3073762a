#pragma once
// STAND-IN, to be removed: the leaderboard row base of the server subsystem, which the typed
// recycling list holds. Used only until src/server/RankCell.h exists.

#if __has_include("src/server/RankCell.h")
#include "src/server/RankCell.h"
#else
#include "engine/core/Component.h"

class RankCell : public engine::Component {
  ENGINE_COMPONENT(RankCell)
};
#define UI_STUB_RANK_CELL 1
#endif
