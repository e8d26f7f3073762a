/*
 * Defines the component; its clip data comes from its RideRenderingClips base.
 */
#include "src/run/FallRendering.h"

ENGINE_DEFINE_COMPONENT(FallRendering)
