/*
 * Supplies the component definition of the abstract mission list class.
 */
#include "src/ui/MissionListView.h"

ENGINE_DEFINE_COMPONENT(MissionListView)
