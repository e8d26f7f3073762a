/*
 * Revives the runner in a coroutine spread over several frames. SendRevive starts it; it plays the
 * effects, waits, makes room on the track or moves the runner, and fires OnRevive. The run
 * controller's revive follows one frame later and the reset of the jump state another frame after
 * that.
 */
#include "src/run/Revive.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "src/app/AudioPlayer.h"
#include "src/run/Character.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/MissionsLink.h"
#include "src/run/RunHooks.h"
#include "src/run/SceneInstance.h"
#include "src/track/TrackController.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(Revive)

Revive* Revive::Instance() {
  return SceneInstance<Revive>();
}

void Revive::Awake() {
  SetSceneInstance(this);
}

void Revive::SendRevive() {
  StartCoroutine(ReviveNow());
}

void Revive::SendSkipRevive() {
  if (Game* game = Game::Instance()) game->StartSkipRevive(this);
}

engine::Routine Revive::ReviveNow() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) co_return;
  c->InAttackField = false;
  missions_link::Report(TaskTarget::TimeDeath, 1);
  if (engine::ParticleSystem* p = reviveParticle.Get()) {
    p->gameObject()->SetActive(true);
    p->Play();
  }
  if (game->IsPoolTrack()) game->ReviveInvincible();
  if (AudioPlayer* audio = AudioPlayer::Instance())
    audio->PlaySound("deat combo", 0.5f, 0.5f, 1.5f);
  float timer = WaitForParticlesDelay;
  // Ends on a whole frame: a delay of 0.144 at 0.02 a frame takes 8 frames.
  while (timer > 0) {
    co_await engine::NextFrame();
    timer -= engine::Time::DeltaTime();
  }

  TrackController* tc = TrackController::Instance();
  bool pool = game->IsPoolTrack();
  auto clear = [&] {
    // The cleared stretch grows with game speed: 250 at a normalized speed of 1.2 gives 300.
    if (tc) tc->LayEmptyPieces(c->z, RemoveObstaclesDistance * game->NormalizedGameSpeed());
  };
  // A FixedPoint death off the pool track moves the runner instead of clearing the track; in the
  // mine it does both.
  if (game->dieType == DieType::FixedPoint && !pool) {
    c->MoveCharacterToRevivePosition();
    if (c->InMine) clear();
  } else {
    clear();
  }
  if (pool)
    if (TrackPiece* piece = c->characterMoveForward()->OnTrackPiece()) {
      engine::Vector3 p = c->transform()->Position();
      // Only the height comes from the track piece; the runner keeps its place along and across
      // the track.
      p.y = piece->transform()->Position().y;
      c->transform()->SetPosition(p);
    }
  OnRevive();
  co_await engine::NextFrame();

  game->Revive();
  // An active tramcar holds back the switch to running.
  if (!RunHooks::Instance().TramcarActive()) OnSwitchToRunning();
  co_await engine::NextFrame();

  c->IsJumping = false;
  c->IsFalling = false;
  c->verticalSpeed = 10;
  if (RunHooks::Instance().TopScreenName() == "IngameUI")
    if (RunHooks::Instance().ingameCountDown) RunHooks::Instance().ingameCountDown();
  if (engine::ParticleSystem* p = reviveParticle.Get()) p->gameObject()->SetActive(false);
}
