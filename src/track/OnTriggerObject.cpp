/*
 * Holds only the component's definition macro; the forwarding is inline in the header.
 */
#include "src/track/OnTriggerObject.h"

ENGINE_DEFINE_COMPONENT(OnTriggerObject)
