/*
 * Passes a piece's activation and deactivation on to the bound listeners.
 */
#include "src/track/TrackObject.h"

ENGINE_DEFINE_COMPONENT(TrackObject)
ENGINE_DEFINE_COMPONENT(FlagObject)

void TrackObject::Activate() {
  OnActivate.Invoke();
  OnActivateNow();
}

void TrackObject::Deactivate() {
  OnDeactivate.Invoke();
}
