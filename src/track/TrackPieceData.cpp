/*
 * Defines the TrackPieceData component, whose data and field list the header holds.
 */
#include "src/track/TrackPieceData.h"

ENGINE_DEFINE_COMPONENT(TrackPieceData)
