/*
 * Runs the coin magnet, shield and double score as coroutines. Each Begain registers a timer with
 * the run statistics, switches its effect on, waits frame by frame until the time is up or stop_
 * changes, and then cleans up. PowerupLook records what should be shown and forwards it to the
 * runner's rendering when there is one. The magnet's trigger starts a separate Pull for each coin,
 * which hands the coin to Character on arrival. The modifiers are one per world, so state from an
 * earlier run of Begain remains until it is set again.
 */
#include "src/pickups/PowerupModifiers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "src/app/AudioPlayer.h"
#include "src/app/CoroutineC.h"
#include "src/app/myTween.h"
#include "src/profile/CharSkillConfig.h"
#include "src/pickups/IPickup.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/Sprint.h"
#include "src/track/OnTriggerObject.h"

namespace {
void Sound(const char* name) {
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound(name, true);
}
engine::Collider* MagnetCollider() {
  // The runner, its relay or the collider may each be missing, so callers must test the result for
  // null.
  Character* c = Character::Instance();
  OnTriggerObject* relay = c ? c->coinMagnetCollider.Get() : nullptr;
  return relay ? relay->GetComponent<engine::Collider>() : nullptr;
}
void StopStumbling() {
  Character* c = Character::Instance();
  if (c && c->IsStumbling) c->StopStumble();
}
// Where pulled coins go: the runner model's feet (its root), else the runner.
engine::Vector3 FootPosition() {
  Character* c = Character::Instance();
  if (!c) return engine::Vector3();
  if (CharacterModel* m = c->characterModel.Get()) return m->transform()->Position();
  return c->transform()->Position();
}
// Gives the distance that sets how long a pull lasts, while FootPosition gives where it ends. Both
// fall back to the origin without a runner.
engine::Vector3 RunnerPosition() {
  Character* c = Character::Instance();
  if (!c) return engine::Vector3();
  if (engine::CharacterController* cc = c->characterController.Get())
    return cc->transform()->Position();
  return c->transform()->Position();
}
}  // namespace

PowerupLook& PowerupLook::Instance() {
  return engine::World::Current().Service<PowerupLook>();
}

void PowerupLook::PlayMagent(bool active) {
  // The flag is stored even when no rendering exists, so the look can still be read from here; the
  // methods below do the same.
  magnet = active;
  if (CharacterRendering* r = CharacterRendering::Instance()) r->PlayMagent(active);
}

namespace {
CharacterRenderingEffects* Effects() {
  CharacterRendering* r = CharacterRendering::Instance();
  return r ? r->CharacterRenderingEffects() : nullptr;
}
}  // namespace

void PowerupLook::PlayDoubleScore(bool active) {
  doubleScore = active;
  if (CharacterRenderingEffects* e = Effects()) e->PlayDoubleScore(active);
}

void PowerupLook::PlayShield() {
  shield = true;
  if (CharacterRenderingEffects* e = Effects()) e->PlayShield();
}

void PowerupLook::DisplayShield() {
  shield = false;
  if (CharacterRenderingEffects* e = Effects()) e->DisplayShield();
}

void PowerupLook::PlayShieldCrash() {
  ++shieldCrashes;
  if (CharacterRenderingEffects* e = Effects()) e->PlayShieldCrash();
}

void PowerupLook::SetDun(bool isGold) {
  gold = isGold;
  if (CharacterRenderingEffects* e = Effects()) e->SetDun(isGold);
}

// ---------------------------------------------------------------- coin magnet

CoinMagnet& CoinMagnet::Instance() {
  return engine::World::Current().Service<CoinMagnet>();
}

engine::Routine CoinMagnet::Begain() {
  GameStats& stats = GameStats::Instance();
  stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
  Powerup = stats.RegisterPowerup(PropType::coinmagnet);
  Paused(false);
  StopStumbling();
  Sound("bmx_magnet_on");
  PowerupLook::Instance().PlayMagent(true);
  Character* c = Character::Instance();
  if (c && c->coinMagnetCollider) {
    c->coinMagnetCollider->OnEnter.Clear();
    // The magnet is a world service, not a scene object: it clears the trigger's listeners on
    // every start, and the world outlives the runner's collider.
    c->coinMagnetCollider->OnEnter.Add([this](engine::Collider& o) { CoinTriggerHit(o); });
  }
  if (engine::Collider* col = MagnetCollider()) col->SetEnabled(true);
  IsActive = true;
  // stop_ still holds the value that ended the previous magnet, and the loop would exit at once if
  // it were not reset here.
  stop_ = StopFlag::DONT_STOP;
  // The loop only watches timeLeft and does not lower it. A null Powerup ends the magnet without
  // waiting a frame.
  while (Powerup && Powerup->timeLeft > 0 && stop_ == StopFlag::DONT_STOP)
    co_await engine::NextFrame();
  Game* game = Game::Instance();
  Sprint* sprint = Sprint::Instance();
  // A super sprint keeps pulling coins with this magnet until the sprint ends.
  bool sprintKeeps = sprint && sprint->isActive &&
                     (CharSkillConfig::GetSupreSprint() >= 1 ||
                      (game && game->CurrentSkillType() == DoubleSkillType::SuperSprint));
  // When the sprint keeps the magnet, the collider, the coin effect's position and the look stay
  // as they are, though IsActive still becomes false below. EndRending does the same cleanup on
  // demand.
  if (!sprintKeeps) {
    if (engine::Collider* col = MagnetCollider()) col->SetEnabled(false);
    // Looked up again because the runner may have been replaced or destroyed during the wait.
    c = Character::Instance();
    if (PickupParticles* p = c ? c->CharacterPickupParticleSystem.Get() : nullptr)
      if (p->CoinEFX) p->CoinEFX->SetLocalPosition(PickupParticles::coinEfxOffset());
    PowerupLook::Instance().PlayMagent(false);
    // The sound marks time running out; a magnet stopped with time left ends silently.
    if (!Powerup || Powerup->timeLeft <= 0) Sound("bmx_magnet_off");
  }
  IsActive = false;
}

float CoinMagnet::PullTime(float distance) const {
  Game* game = Game::Instance();
  // The pull quickens with the game: at a normalized speed of 1.5, 60 units take 60 / (200 * 1.5)
  // = 0.2 seconds. Without a game the factor is 1, and a speed of 0 gives 0 seconds instead of a
  // division by zero.
  float speed = pullSpeed * (game ? game->NormalizedGameSpeed() : 1.0f);
  return speed > 0 ? distance / speed : 0;
}

void CoinMagnet::CoinTriggerHit(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  if (go->Tag() != "Coin") return;
  IPickup* pickup = go->GetComponentInChildren<IPickup>(true);
  if (!pickup) return;
  // Pulled once: the collider stays off until the coin is laid again.
  other.SetEnabled(false);
  float d = (go->transform()->Position() - RunnerPosition()).Magnitude();
  CoroutineC* host = CoroutineC::Instance();
  if (!host) return;
  // The pull runs on the shared host and not inside Begain, so coins already in flight still
  // arrive after the magnet has ended. It gets references, not raw pointers, because the coin may
  // be destroyed on the way.
  host->StartCoroutineC(Pull(engine::Ref<engine::Transform>(go->transform()),
                             engine::Ref<IPickup>(pickup), PullTime(d)));
}

engine::Routine CoinMagnet::Pull(engine::Ref<engine::Transform> coin, engine::Ref<IPickup> pickup,
                                 float duration) {
  engine::Vector3 p0 = coin ? coin->Position() : engine::Vector3();
  auto step = [coin, p0](float t) {
    if (engine::Transform* tr = coin.Get()) {
      // Squaring makes the coin start slowly and speed up: at half the time it has covered a
      // quarter of the way. The feet are read anew at each step, so the coin follows a moving
      // runner and reaches the feet at t = 1.
      float k = std::clamp(t * t, 0.0f, 1.0f);
      tr->SetPosition(p0 + (FootPosition() - p0) * k);
    }
  };
  co_await myTween::To(duration, step);
  if (IPickup* p = pickup.Get())
    if (Character* c = Character::Instance()) c->NotifyPickup(p);
  GameStats& stats = GameStats::Instance();
  stats.coinsCoinMagnet(stats.coinsCoinMagnet() + 1);
}

void CoinMagnet::PlayLook(bool active) {
  PowerupLook::Instance().PlayMagent(active);
}

// Leaves stop_ and the timer alone, so a Begain still waiting finishes by its own conditions.
void CoinMagnet::EndRending() {
  if (engine::Collider* col = MagnetCollider()) col->SetEnabled(false);
  Character* c = Character::Instance();
  if (PickupParticles* p = c ? c->CharacterPickupParticleSystem.Get() : nullptr)
    if (p->CoinEFX) p->CoinEFX->SetLocalPosition(PickupParticles::coinEfxOffset());
  PowerupLook::Instance().PlayMagent(false);
  IsActive = false;
}

// ---------------------------------------------------------------- shield

Shield& Shield::Instance() {
  return engine::World::Current().Service<Shield>();
}

engine::Routine Shield::Begain() {
  GameStats& stats = GameStats::Instance();
  stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
  int a = CharSkillConfig::GetSupreShield();
  // The skill value adds charges to the basic one: 0 gives a single charge and the white look, 2
  // gives three charges and the gold look.
  ShieldNum = a + 1;
  PowerupLook& look = PowerupLook::Instance();
  look.SetDun(a > 0);
  powerup = stats.RegisterPowerup(PropType::shield);
  StopStumbling();
  look.PlayShield();
  isActive = true;
  Paused(false);
  stop_ = StopFlag::DONT_STOP;
  while (powerup && powerup->timeLeft > 0 && stop_ == StopFlag::DONT_STOP)
    co_await engine::NextFrame();
  isActive = false;
  PowerupLook::Instance().DisplayShield();
  // A hit can end the shield with time left on its timer, so the entry is removed explicitly.
  GameStats::Instance().RemoveShieldPowerup();
  // Both running out of time and the last hit show the break with its sound; only STOP_NO_ENDING
  // skips them.
  if (stop_ != StopFlag::STOP_NO_ENDING) {
    PowerupLook::Instance().PlayShieldCrash();
    Sound("Hr_powerDown");
  }
}

// Clears the state and the bubble without a break or a sound; the charges are set again by the
// next Begain.
void Shield::Reset() {
  isActive = false;
  Paused(false);
  PowerupLook::Instance().DisplayShield();
}

// Hits: the last charge ends the shield (with its break at the next step); the second-to-last
// breaks the gold look to white at once; earlier ones only count down.
void Shield::Stop(StopFlag flag) {
  // Other flags bypass the charges: STOP_NO_ENDING ends even a three-charge shield at the loop's
  // next check.
  if (flag != StopFlag::STOP) {
    stop_ = flag;
    return;
  }
  // From three charges, the first hit leaves 2 and the gold look, the second leaves 1 and turns it
  // white with a break, and the third sets stop_, after which Begain plays the final break.
  if (ShieldNum <= 1) {
    stop_ = StopFlag::STOP;
    --ShieldNum;
  } else if (ShieldNum == 2) {
    PowerupLook& look = PowerupLook::Instance();
    look.SetDun(false);
    look.PlayShieldCrash();
    Sound("Hr_powerDown");
    ShieldNum = 1;
  } else {
    --ShieldNum;
  }
}

// ---------------------------------------------------------------- double score

DoubleScoreMultiplier& DoubleScoreMultiplier::Instance() {
  return engine::World::Current().Service<DoubleScoreMultiplier>();
}

engine::Routine DoubleScoreMultiplier::Begain() {
  GameStats& stats = GameStats::Instance();
  stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
  Paused(false);
  stop_ = StopFlag::DONT_STOP;
  Powerup = stats.RegisterPowerup(PropType::doubleMultiplier);
  PowerupLook::Instance().PlayDoubleScore(true);
  // The doubling is a flag on PlayerInfo, not part of this routine, so it stays on until it is
  // cleared after the loop or by Reset.
  PlayerInfo::Instance().doubleScore(true);
  while (Powerup && Powerup->timeLeft > 0 && stop_ == StopFlag::DONT_STOP)
    co_await engine::NextFrame();
  PlayerInfo::Instance().doubleScore(false);
  PowerupLook::Instance().PlayDoubleScore(false);
  // As with the magnet, only an expired timer is heard; an early stop is silent.
  if (!Powerup || Powerup->timeLeft <= 0) Sound("Hr_powerDown");
}

void DoubleScoreMultiplier::Reset() {
  Paused(false);
  // Reset may run when there is no PlayerInfo, so this lookup can return null, and then there is
  // no flag to clear.
  if (PlayerInfo* p = PlayerInfo::TryInstance()) p->doubleScore(false);
}
