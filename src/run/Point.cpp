/*
 * Holds just the component definition of the abstract waypoint type.
 */
#include "src/run/Point.h"

ENGINE_DEFINE_COMPONENT(Point)
