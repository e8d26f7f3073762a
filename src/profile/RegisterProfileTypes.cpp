#include "src/profile/RegisterProfileTypes.h"

#include "src/profile/A.h"
#include "src/profile/MulLanguage.h"
#include "src/profile/UpdateRewardManager.h"
#include "src/profile/Version.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterProfileTypes() {
  ENGINE_REGISTER_COMPONENT(A);
  ENGINE_REGISTER_COMPONENT(MulLanguage);
  ENGINE_REGISTER_COMPONENT(UpdateRewardManager);
  ENGINE_REGISTER_COMPONENT(Version);
}
