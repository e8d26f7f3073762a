#include "src/pickups/IPickup.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "src/pickups/CharSkillConfig.h"
#include "src/pickups/PowerupModifiers.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/track/TrackController.h"

ENGINE_REGISTER_COMPONENT(IPickup)
ENGINE_REGISTER_COMPONENT(ChestPickup)
ENGINE_REGISTER_COMPONENT(PickupParticles)

engine::Collider* IPickup::PickupCollider() {
  if (!pickupCollider) pickupCollider = GetComponent<engine::Collider>();
  return pickupCollider.Get();
}

void IPickup::SetVisible(bool visible) {
  for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true))
    r->SetEnabled(visible);
}

void IPickup::OnActivate() {
  if (engine::Collider* c = PickupCollider()) c->SetEnabled(true);
  SetVisible(true);
  canPickup = true;
}

void IPickup::OnDeactivate() {
  SetVisible(false);
  if (engine::Collider* c = PickupCollider()) c->SetEnabled(false);
  canPickup = false;
}

void IPickup::NotifyPickup(PickupParticles* pickupParticles) {
  if (engine::Collider* c = PickupCollider()) c->SetEnabled(false);
  SetVisible(false);
  canPickup = false;
  OnPickup(pickupParticles);
  if (!IsCanPickupAttachment) return;
  Game* game = Game::Instance();
  if (!game || !game->attachment) return;
  auto chance = [](CharSkillType skill) {
    int a = CharSkillConfig::GetExtraPickup(skill);
    return a > 0 && a > engine::Random::Range(0, 100);
  };
  if (chance(CharSkillType::magnetic_force)) game->attachment->Add(&CoinMagnet::Instance());
  if (chance(CharSkillType::guard)) game->attachment->Add(&Shield::Instance());
  if (chance(CharSkillType::frantic)) game->StartSprint();
}

void ChestPickup::NotifyPickup(PickupParticles* pickupParticles) {
  if (!canPickup) return;
  GameStats& stats = GameStats::Instance();
  TrackController* tc = TrackController::Instance();
  int index = tc ? tc->nextChestIndex : 0;
  stats.chestPickups(stats.chestPickups() + (1 << (index % 31)));
  if (tc) ++tc->nextChestIndex;
  stats.AddScoreForPickup(PropType::chest);
  SetVisible(false);
  if (engine::Collider* c = PickupCollider()) c->SetEnabled(false);
  canPickup = false;
}

engine::Vector3& PickupParticles::coinEfxOffset() {
  struct Offset {
    engine::Vector3 v{0, 5, 0};
  };
  return engine::World::Current().Service<Offset>().v;
}
