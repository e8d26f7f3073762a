/*
 * Offers the waiting cart when the marker is activated, and ends a running ride the first time the
 * marker is taken after that.
 */
#include "src/run/TramcarPickup.h"

#include "src/run/Character.h"
#include "src/run/Game.h"
#include "src/run/Tramcar.h"

ENGINE_DEFINE_COMPONENT(TramcarPickup)

void TramcarPickup::OnActivate() {
  if (engine::BoxCollider* box = trigger.Get()) {
    box->SetEnabled(true);
    if (!fix) {
      Character* c = Character::Instance();
      Game* g = Game::Instance();
      float jump = c ? c->JumpLength(g ? g->currentSpeed : 0, c->jumpHeightNormal) : 0;
      engine::Vector3 centre = box->Center();
      // With a jump length of 30 the centre lies at z -50; without a character the jump counts as
      // 0, giving -20.
      centre.z = -20 - jump;
      box->SetCenter(centre);
    }
  }
  canPickup = true;
  Tramcar::Instance().OfferPlace(transform(), canLean);
}

void TramcarPickup::NotifyTake() {
  if (!canPickup) return;
  if (engine::BoxCollider* box = trigger.Get()) box->SetEnabled(false);
  Tramcar& ride = Tramcar::Instance();
  if (ride.isActive) {
    ride.Stop(StopFlag::STOP);
    // Cleared here too, so readers need not wait for the ride's routine to reach its dismount.
    ride.isActive = false;
    ride.Paused(false);
  }
  canPickup = false;
}
