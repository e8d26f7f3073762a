/*
 * Registers this folder's five listed component classes with the engine; the list is generated, so
 * a new component calls for running the script again, not a hand edit.
 */
#include "src/app/start/RegisterStartTypes.h"

#include "src/app/start/AutoPlay.h"
#include "src/app/start/FrontUIPreview.h"
#include "src/app/start/GlobalInit.h"
#include "src/app/start/LaunchAdpter.h"
#include "src/app/start/LoadScene.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterStartTypes() {
  ENGINE_REGISTER_COMPONENT(AutoPlay);
  ENGINE_REGISTER_COMPONENT(FrontUIPreview);
  ENGINE_REGISTER_COMPONENT(GlobalInit);
  ENGINE_REGISTER_COMPONENT(LaunchAdpter);
  ENGINE_REGISTER_COMPONENT(LoadScene);
}
