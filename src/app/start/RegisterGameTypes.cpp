/*
 * Runs the engine's registration first, then each subsystem's in a fixed order, with the start-up
 * types last. Nothing here guards against a second call.
 */
#include "src/app/start/RegisterGameTypes.h"

#include "engine/RegisterTypes.h"
#include "src/app/RegisterAppTypes.h"
#include "src/app/menu/RegisterMenuTypes.h"
#include "src/app/start/RegisterStartTypes.h"
#include "src/meta/RegisterMetaTypes.h"
#include "src/pickups/RegisterPickupsTypes.h"
#include "src/profile/RegisterProfileTypes.h"
#include "src/rewards/RegisterRewardsTypes.h"
#include "src/run/RegisterRunTypes.h"
#include "src/run/TimeLinePlayables.h"
#include "src/server/RegisterServerTypes.h"
#include "src/track/RegisterTrackTypes.h"
#include "src/ui/RegisterUiTypes.h"
#include "src/ui/UIAnimatorController.h"

void RegisterGameTypes() {
  engine::RegisterTypes();
  RegisterProfileTypes();
  RegisterTrackTypes();
  RegisterRunTypes();
  // Cut-scene clips and, further down, screen state hooks have registration calls of their own,
  // beside those for the run and UI types.
  RegisterCutSceneClips();
  RegisterPickupsTypes();
  RegisterUiTypes();
  RegisterScreenStateHooks();
  RegisterRewardsTypes();
  RegisterMetaTypes();
  RegisterServerTypes();
  RegisterAppTypes();
  RegisterMenuTypes();
  RegisterStartTypes();
}
