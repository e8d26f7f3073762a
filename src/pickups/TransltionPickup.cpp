/*
 * Copies the next environment from the enclosing track piece at start, then passes it to the track
 * controller when touched.
 */
#include "src/pickups/TransltionPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(TransltionPickup)

void TransltionPickup::Start() {
  for (engine::Transform* t = transform(); t; t = t->Parent())
    if (TrackPiece* piece = t->gameObject()->GetComponent<TrackPiece>()) {
      nextEnvType = piece->nextEnvType;
      return;
    }
  engine::Log::Error("Transltion is not under TrackPiece!", this);
}

void TransltionPickup::NotifyPickup(PickupParticles* pickupParticles) {
  if (!canPickup) return;
  // The controller gets the environment before the hook starts the transition, so whatever the
  // hook runs finds it already set.
  if (TrackController* tc = TrackController::Instance()) tc->nextEnvType = nextEnvType;
  const TrackHooks& hooks = TrackHooks::Instance();
  if (hooks.pickupTransition) hooks.pickupTransition();
  IPickup::NotifyPickup(pickupParticles);
}
