/*
 * Decides at each activation whether a coin is single or double, and books it into the run's
 * statistics when it is picked up. Awake remembers the rest positions of pivot and glow, which
 * OnActivate restores before SetCoin switches the matching model and glow on. NotifyPickup then
 * reads isDouble for the value and closes the coin to further pickups.
 */
#include "src/pickups/Coin.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "src/profile/CollectionManage.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Saturate.h"
#include "src/run/Character.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/MissionsLink.h"
#include "src/run/RunHooks.h"

ENGINE_DEFINE_COMPONENT(Coin)

engine::RandomSource& Coin::Draw() {
  struct Source {
    // The seed is constant, so a new source repeats the same sequence of draws.
    engine::RandomSource r{0xC01A5EEDull};
  };
  return engine::World::Current().Service<Source>().r;
}

void Coin::Awake() {
  character_ = Character::Instance();
  if (transform()->ChildCount() > 0) {
    pivot = transform()->GetChild(0);
    initialPivotPosition = pivot->LocalPosition();
  }
  BaseO::Awake();
  if (engine::Component* g = glow.Get()) initialGlowPosition = g->transform()->LocalPosition();
}

void Coin::SetCoin(int draw) {
  isDouble = false;
  Character* c = character_.Get();
  if (!c) c = character_ = Character::Instance();
  PlayerInfo* info = PlayerInfo::TryInstance();
  // With a distance of 500, a coin laid while the runner is at 499 stays single whatever the draw;
  // from 500 on, draws 70 to 99 make it double, 30 in 100. Without a character or profile it stays
  // single.
  if (c && info && c->z >= info->GetPowerupDuration(PropType::CoinIntensive)) isDouble = draw >= 70;
  if (engine::GameObject* o = coin.Get()) o->SetActive(!isDouble);
  if (engine::Renderer* r = coinglow.Get()) r->SetEnabled(!isDouble);
  if (engine::GameObject* o = doubleCoin.Get()) o->SetActive(isDouble);
  if (engine::Renderer* r = doublecoinglow.Get()) r->SetEnabled(isDouble);
}

void Coin::OnActivate() {
  IPickup::OnActivate();
  if (engine::Transform* p = pivot.Get()) p->SetLocalPosition(initialPivotPosition);
  if (engine::Component* g = glow.Get()) g->transform()->SetLocalPosition(initialGlowPosition);
  SetCoin(Draw().Range(0, 100));
}

void Coin::NotifyPickup(PickupParticles* pickupParticles) {
  // canPickup is cleared at the end, so a second contact with the same coin counts nothing.
  if (!canPickup) return;
  if (engine::Renderer* r = coinglow.Get()) r->SetEnabled(false);
  if (engine::Renderer* r = doublecoinglow.Get()) r->SetEnabled(false);
  GameStats& stats = GameStats::Instance();
  int value = isDouble ? 2 : 1;
  if (isDouble) missions_link::Report(TaskTarget::EarnCoin, 1);
  stats.coins(stats.coins() + value);
  if (const CollectionManage::Pack* pack = CollectionManage::Instance().GetCurCollection();
      pack && pack->version == "3")
    GameStats::CurCollectionNum(SaturatingAdd(GameStats::CurCollectionNum(), 1));
  // Counts coins, not their value, and pauses during skill time; an unset hook means no skill
  // time.
  if (const RunHooks& h = RunHooks::Instance(); !(h.inSkillTime && h.inSkillTime()))
    ++stats.CoinNum;
  Character* c = character_.Get();
  if (!c) c = character_ = Character::Instance();
  if (c) {
    if (c->IsAboveGround()) stats.coinsInAir(stats.coinsInAir() + 1);
  }
  if (Game* g = Game::Instance(); g && g->IsInFlypackMode())
    stats.coinsWithFlypack(stats.coinsWithFlypack() + 1);
  if (c) {
    // An index outside 0 to 2 adds to no lane, but the coin itself is already counted.
    switch (c->TrackIndex()) {
      case 0:
        stats.coinsCollectedOnLeftTrack(stats.coinsCollectedOnLeftTrack() + 1);
        break;
      case 1:
        stats.coinsCollectedOnCenterTrack(stats.coinsCollectedOnCenterTrack() + 1);
        break;
      case 2:
        stats.coinsCollectedOnRightTrack(stats.coinsCollectedOnRightTrack() + 1);
        break;
      default:
        break;
    }
  }
  if (pickupParticles) pickupParticles->PickedupCoin(this);
  IPickup::SetVisible(false);
  canPickup = false;
}
