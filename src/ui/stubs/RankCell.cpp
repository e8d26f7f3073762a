#include "src/ui/stubs/RankCell.h"

#ifdef UI_STUB_RANK_CELL
ENGINE_REGISTER_COMPONENT(RankCell)
#endif
