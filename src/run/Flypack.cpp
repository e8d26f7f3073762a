#include "src/run/Flypack.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "src/run/Character.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/GameStats.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/SceneInstance.h"
#include "src/track/TrackController.h"

ENGINE_REGISTER_COMPONENT(Flypack)

Flypack* Flypack::Instance() {
  return SceneInstance<Flypack>();
}

void Flypack::Awake() {
  SetSceneInstance(this);
}

engine::Routine Flypack::Begin() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) co_return;
  GameStats& stats = GameStats::Instance();
  TrackController* tc = TrackController::Instance();
  RunHooks& hooks = RunHooks::Instance();
  CharacterMoveForward* follower = c->characterMoveForward();
  engine::Transform* body = c->transform();

  isActive = true;
  flyingDuration = 0;
  c->IsGrounded.Value(false);
  if (powerType != PropType::headstart2000) stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
  Powerup = stats.RegisterPowerup(powerType);
  if (game->attachment) game->attachment->PauseInFlypackMode();
  if (c->IsStumbling) c->StopStumble();
  OnStart();
  if (hooks.clearTopLevelLines) hooks.clearTopLevelLines();
  if (c->characterController) c->characterController->detectCollisions = false;
  if (c->characterCollider) c->characterCollider->SetEnabled(false);
  float startY = body->Position().y;

  flyingDuration = Powerup ? Powerup->timeLeft : 0;
  float v = game->currentLevelSpeed * speedup;
  flypackSpeed = v;
  flyAheadDistance = v * flyAheadDuration;
  float planned = v * flyingDuration + flyAheadDistance;
  float laid = tc ? tc->LayJetpackPieces(c->z, planned, false) : planned;
  flypackDistance = laid - 2 * stopBeforeLandingChunkDistance;
  extendedFlyDuration = v > 0 ? flypackDistance / v - flyAheadDuration : 0;
  if (hooks.spawnFlightCoins)
    hooks.spawnFlightCoins(c->z + flyAheadDistance + coinOffset,
                           std::max(0.0f, v * extendedFlyDuration - coinOffset), flyHeight);
  startTime = static_cast<float>(engine::Time::GameTime());
  game->currentSpeed = v;
  bool ceilingBurst = false;

  // Climb.
  while (true) {
    float now = static_cast<float>(engine::Time::GameTime());
    float a = flyAheadDuration > 0 ? (now - startTime) / flyAheadDuration : 1;
    if (a >= 1) break;
    game->HandleControls();
    follower->MoveForwardMixture();
    engine::Vector3 p = body->Position();
    p.y = startY + (flyHeight - startY) * engine::Mathf::SmoothStep(0, 1, a);
    body->SetPosition(p);
    if (GameCamera* cam = GameCamera::Instance()) cam->OnLateUpdate(false);
    if (!ceilingBurst && p.y > hitCeilingZPosition && c->IsInsideSubway) {
      ceilingBurst = true;
      c->ForceLeaveSubway();
    }
    game->UpdateMeters();
    co_await engine::NextFrame();
  }
  if (c->characterCollider) c->characterCollider->SetEnabled(true);
  extendedFlyDuration = flypackSpeed > 0 ? flypackDistance / flypackSpeed : 0;
  startTime = static_cast<float>(engine::Time::GameTime());

  // Level flight; a flight with no time left lands at once.
  while (extendedFlyDuration > 0) {
    float now = static_cast<float>(engine::Time::GameTime());
    float p = (now - startTime) / extendedFlyDuration;
    if (p >= 1) break;
    if (p > 0.8f && !deactivateTurboHeadstart) OnHidTurboHeadstartButtons();
    if (p > 0.9f && !deactivateTurboHeadstart) {
      deactivateTurboHeadstart = true;
      OnDeactivateTurboHeadstart();
    }
    game->HandleControls();
    follower->MoveForwardMixture();
    engine::Vector3 pos = body->Position();
    pos.y = flyHeight;
    body->SetPosition(pos);
    if (GameCamera* cam = GameCamera::Instance()) cam->OnLateUpdate(false);
    game->UpdateMeters();
    co_await engine::NextFrame();
  }

  // Landing.
  isActive = false;
  OnStop();
  if (c->characterController) c->characterController->detectCollisions = true;
  c->verticalSpeed = c->CalculateJumpVerticalSpeed(0);
  RevertFOV();
  if (hooks.releaseFlightCoins) hooks.releaseFlightCoins();
  c->lastGroundedY = body->Position().y;
  deactivateTurboHeadstart = false;
  currentHeadstartTime = 0;
  game->ChangeState(game->Running());
  if (game->attachment) game->attachment->Resume();
}

void Flypack::HandleSwipe(SwipeDir swipeDir) {
  Character* c = Character::Instance();
  Game* game = Game::Instance();
  if (!c || !game) return;
  if (swipeDir == SwipeDir::Left)
    c->ChangeTrack(-1, game->LaneChangeDuration(characterChangeTrackLength));
  else if (swipeDir == SwipeDir::Right)
    c->ChangeTrack(1, game->LaneChangeDuration(characterChangeTrackLength));
}

void Flypack::ResetDistance() {
  Character* c = Character::Instance();
  TrackController* tc = TrackController::Instance();
  flyAheadDistance = flypackSpeed * flyAheadDuration;
  float planned = flypackSpeed * flyingDuration + flyAheadDistance;
  float laid = tc && c ? tc->LayJetpackPieces(c->z, planned, true) : planned;
  flypackDistance = laid - 2 * stopBeforeLandingChunkDistance;
  extendedFlyDuration = flypackSpeed > 0 ? flypackDistance / flypackSpeed - flyAheadDuration : 0;
}

void Flypack::RevertFOV() {
  GameCamera* gc = GameCamera::Instance();
  engine::Camera* cam = gc ? gc->Camera() : nullptr;
  Running* running = Running::Instance();
  if (!cam || !running) return;
  float end = running->cameraFOV / cam->aspect();
  StartCoroutine("RevertFOV", FovTween(cam->fieldOfView, end, trasitionTime));
}

engine::Routine Flypack::FovTween(float start, float end, float duration) {
  double t0 = engine::Time::GameTime();
  while (true) {
    GameCamera* gc = GameCamera::Instance();
    engine::Camera* cam = gc ? gc->Camera() : nullptr;
    Game* game = Game::Instance();
    if (!cam || !game) co_return;
    float t = duration > 0 ? static_cast<float>((engine::Time::GameTime() - t0) / duration) : 1;
    t = engine::Mathf::Clamp01(t);
    if (game->IsInRunningMode() || game->IsInFlypackMode())
      cam->fieldOfView = engine::Mathf::Lerp(start, end, t);
    else
      cam->fieldOfView = end;
    if (t >= 1) co_return;
    co_await engine::NextFrame();
  }
}
