/*
 * Turns the touch of a hill marker into a ride. Activation arms the marker and offers its place;
 * the first touch disarms it, sets the runner's hill flags, adds the ride to the modifier list and
 * starts a cut-scene. The ride's routine reads InHill when it reaches the model, which tells entry
 * from exit.
 */
#include "src/run/HillAttachPickup.h"

#include "src/run/Character.h"
#include "src/run/CharacterAttachmentCollection.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/HillAttach.h"
#include "src/run/RunHooks.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(HillAttachPickup)

void HillAttachPickup::OnActivate() {
  if (engine::BoxCollider* box = trigger.Get()) box->SetEnabled(true);
  canPickup = true;
  HillAttach::Instance().OfferPlace(StartPlace.Get(), canLean);
}

void HillAttachPickup::OnDeactivate() {
  canPickup = false;
}

void HillAttachPickup::NotifyTake() {
  if (!canPickup) return;
  canPickup = false;
  if (engine::BoxCollider* box = trigger.Get()) box->SetEnabled(false);
  Game* g = Game::Instance();
  Character* c = Character::Instance();
  HillAttach& ride = HillAttach::Instance();
  RunHooks& hooks = RunHooks::Instance();
  switch (hilltype) {
    case HillType::HillInto:
      if (g && g->attachment) g->attachment->Add(&ride);
      if (c) {
        c->InHill = true;
        c->InHillbyFall = IsFall;
        TrackPiece* piece = c->characterMoveForward()->OnTrackPiece();
        // With no piece under the runner the angle falls back to 0.
        c->CurrentHillY = piece ? piece->transform()->LocalEulerAngles().y : 0;
      }
      hooks.PlayCutScene(IsFall ? "Director_FallInto_start" : "Director_HillInto_start");
      break;
    case HillType::HillOut:
      if (c) c->InHillbyFall = c->InHill = false;
      // Entry and exit share one ride object, so its active and paused states are cleared before
      // it is added again.
      ride.isActive = false;
      ride.Paused(false);
      if (g && g->attachment) g->attachment->Add(&ride);
      hooks.PlayCutScene(IsFall ? "Director_FallEnd_start" : "Director_HillEnd_start");
      break;
    default:
      break;
  }
}
