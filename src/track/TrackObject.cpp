#include "src/track/TrackObject.h"

ENGINE_REGISTER_COMPONENT(TrackObject)
ENGINE_REGISTER_COMPONENT(FlagObject)

void TrackObject::Activate() {
  OnActivate.Invoke();
  OnActivateNow();
}

void TrackObject::Deactivate() {
  OnDeactivate.Invoke();
}
