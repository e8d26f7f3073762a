#include "src/ui/stubs/RankCell.h"

// The leaderboard rows register with the server subsystem; the stand-in only when that is absent.
#ifdef UI_STUB_RANK_CELL
ENGINE_DEFINE_COMPONENT(RankCell)
#endif
