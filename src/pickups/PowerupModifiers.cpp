#include "src/pickups/PowerupModifiers.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "src/app/AudioPlayer.h"
#include "src/pickups/CharSkillConfig.h"
#include "src/pickups/IPickup.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Character.h"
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
  Character* c = Character::Instance();
  OnTriggerObject* relay = c ? c->coinMagnetCollider.Get() : nullptr;
  return relay ? relay->GetComponent<engine::Collider>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- coin magnet

CoinMagnet& CoinMagnet::Instance() {
  return engine::World::Current().Service<CoinMagnet>();
}

engine::Routine CoinMagnet::Begain() {
  GameStats& stats = GameStats::Instance();
  stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
  Powerup = stats.RegisterPowerup(PropType::coinmagnet);
  Paused(false);
  Character* c = Character::Instance();
  if (c && c->IsStumbling) c->StopStumble();
  Sound("bmx_magnet_on");
  if (CharacterRendering* r = CharacterRendering::Instance()) r->PlayMagent(true);
  if (c && c->coinMagnetCollider) {
    c->coinMagnetCollider->OnEnter.Clear();
    c->coinMagnetCollider->OnEnter.Add([this](engine::Collider& o) { CoinTriggerHit(o); });
  }
  if (engine::Collider* col = MagnetCollider()) col->SetEnabled(true);
  IsActive = true;
  stop_ = StopFlag::DONT_STOP;
  while (Powerup && Powerup->timeLeft > 0 && stop_ == StopFlag::DONT_STOP)
    co_await engine::NextFrame();
  Game* game = Game::Instance();
  Sprint* sprint = Sprint::Instance();
  bool sprintKeeps = sprint && sprint->isActive &&
                     (CharSkillConfig::GetSupreSprint() >= 1 ||
                      (game && game->CurrentSkillType() == DoubleSkillType::SuperSprint));
  if (!sprintKeeps) {
    if (engine::Collider* col = MagnetCollider()) col->SetEnabled(false);
    if (CharacterRendering* r = CharacterRendering::Instance()) r->PlayMagent(false);
    if (!Powerup || Powerup->timeLeft <= 0) Sound("bmx_magnet_off");
  }
  IsActive = false;
}

void CoinMagnet::CoinTriggerHit(engine::Collider& other) {
  // Coins are the pickups' own; a touched pickup is collected at once for now.
  IPickup* pickup = other.gameObject()->GetComponent<IPickup>();
  if (!pickup || !pickup->canPickup) return;
  if (Character* c = Character::Instance()) c->NotifyPickup(pickup);
  GameStats& stats = GameStats::Instance();
  stats.coinsCoinMagnet(stats.coinsCoinMagnet() + 1);
}

void CoinMagnet::EndRending() {
  if (engine::Collider* col = MagnetCollider()) col->SetEnabled(false);
  if (CharacterRendering* r = CharacterRendering::Instance()) r->PlayMagent(false);
  IsActive = false;
}

// ---------------------------------------------------------------- shield

Shield& Shield::Instance() {
  return engine::World::Current().Service<Shield>();
}

engine::Routine Shield::Begain() {
  GameStats& stats = GameStats::Instance();
  stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
  ShieldNum = CharSkillConfig::GetSupreShield() + 1;
  powerup = stats.RegisterPowerup(PropType::shield);
  Character* c = Character::Instance();
  if (c && c->IsStumbling) c->StopStumble();
  isActive = true;
  Paused(false);
  stop_ = StopFlag::DONT_STOP;
  while (powerup && powerup->timeLeft > 0 && stop_ == StopFlag::DONT_STOP)
    co_await engine::NextFrame();
  isActive = false;
  GameStats::Instance().RemoveShieldPowerup();
  if (stop_ != StopFlag::STOP_NO_ENDING) Sound("Hr_powerDown");
}

void Shield::Reset() {
  isActive = false;
  Paused(false);
}

void Shield::Stop(StopFlag flag) {
  if (flag != StopFlag::STOP) {
    stop_ = flag;
    return;
  }
  if (ShieldNum <= 1)
    stop_ = StopFlag::STOP;
  else if (ShieldNum == 2)
    Sound("Hr_powerDown");
  --ShieldNum;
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
  PlayerInfo::Instance().doubleScore(true);
  while (Powerup && Powerup->timeLeft > 0 && stop_ == StopFlag::DONT_STOP)
    co_await engine::NextFrame();
  PlayerInfo::Instance().doubleScore(false);
  if (!Powerup || Powerup->timeLeft <= 0) Sound("Hr_powerDown");
}

void DoubleScoreMultiplier::Reset() {
  Paused(false);
  if (PlayerInfo* p = PlayerInfo::TryInstance()) p->doubleScore(false);
}
