#include "src/track/TrackPieceData.h"

ENGINE_REGISTER_COMPONENT(TrackPieceData)
