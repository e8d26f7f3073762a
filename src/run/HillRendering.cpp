/*
 * Registers the hill ride's clip holder as an engine component.
 */
#include "src/run/HillRendering.h"

ENGINE_DEFINE_COMPONENT(HillRendering)
