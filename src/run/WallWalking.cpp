/*
 * Runs two character states as frame-by-frame coroutines: a run along a side wall, and a faded
 * change to the next environment. For the wall, SetData must come before Begin, since it stores
 * the side, the height and the z where the wall ends. Begin then jumps the runner across and
 * carries it along until that z is passed or HandleSwipe takes it off. Both ways out go through
 * EndWallWalking, which undoes what Begin changed and returns to the running state. The
 * environment change swaps the track during the fade and also finishes in the running state.
 */
#include "src/run/WallWalking.h"

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "src/run/Character.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/GameStats.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/SceneInstance.h"
#include "src/run/Sprint.h"
#include "src/run/TraversingCity.h"
#include "src/track/TrackController.h"

ENGINE_DEFINE_COMPONENT(WallWalking)
ENGINE_DEFINE_COMPONENT(TraversingCity)

WallWalking* WallWalking::Instance() {
  return SceneInstance<WallWalking>();
}

void WallWalking::Awake() {
  SetSceneInstance(this);
}

// The wall run stops 50 units before the wall's length is used up: at z 100 with a length of 200,
// endZ is 250. A length of 50 or less puts endZ at or behind the runner, so Begin goes from the
// jump straight to the ending.
void WallWalking::SetData(SwipeDir dir, float height, float wallLength) {
  lastWallDir = dir;
  jumpHeight = height;
  Character* c = Character::Instance();
  endZ = (c ? c->z : 0) + wallLength - 50;
}

engine::Routine WallWalking::Begin() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) co_return;
  CharacterMoveForward* follower = c->characterMoveForward();
  engine::Transform* body = c->transform();
  TrackController* tc = c->trackController.Get();

  GameStats::Instance().RemoveSprintPowerup();
  c->inAirJump = false;
  c->IsGrounded.Value(false);
  c->StopStumble();
  // Collisions stay off for the whole wall run. EndWallWalking turns them on again, so a new way
  // out of this coroutine has to call it too.
  if (c->characterController) c->characterController->detectCollisions = false;
  active_ = true;
  OnStartWall(lastWallDir);
  bool left = lastWallDir == SwipeDir::Left;
  float startY = body->Position().y;
  float startX = c->x;
  // The sideways goal is measured from the target lane, not from the present x, so a runner caught
  // in the middle of a lane change still lands at the right distance from its lane.
  float laneX = tc ? tc->GetTrackX(c->TrackIndexTarget) : c->x;
  float endX = left ? laneX - deltaX : laneX + deltaX;
  float begin = c->trackIndexPosition;
  // The lane position moves along with x: with deltaX 7.2 the shift is 0.36, so a left wall takes
  // position 1 to 0.64.
  float end = left ? begin - deltaX / 20 : begin + deltaX / 20;
  float elapsed = 0;
  OnJumpAheadStart(lastWallDir);

  // Jump onto the wall. Controls are not handled in this loop. Height is counted from startY, so
  // with the default curve and a jumpHeight of 10 the runner is 5 units up halfway through.
  while (elapsed < aheadDuration) {
    float u = aheadDuration > 0 ? elapsed / aheadDuration : 1;
    c->x = engine::Mathf::Lerp(startX, endX, u);
    c->trackIndexPosition = engine::Mathf::Lerp(begin, end, u);
    follower->MoveForwardMixture();
    engine::Vector3 p = body->Position();
    p.y = startY + jumpAC.Evaluate(u) * jumpHeight;
    body->SetPosition(p);
    if (GameCamera* cam = GameCamera::Instance()) cam->OnLateUpdate(false);
    elapsed += engine::Time::DeltaTime();
    game->UpdateMeters();
    co_await engine::NextFrame();
  }
  OnJumpAheadEnd(lastWallDir);

  while (c->z < endZ) {
    // The swipe handled here can call EndWallWalking through HandleSwipe. Testing active_ right
    // after it keeps the ending below from running a second time.
    game->HandleControls();
    if (!active_) co_return;  // a swipe left the wall
    follower->MoveForwardMixture();
    engine::Vector3 p = body->Position();
    // The height is set in full on each frame, because the jump loop stops before its fraction
    // reaches 1.
    p.y = startY + jumpHeight;
    body->SetPosition(p);
    if (GameCamera* cam = GameCamera::Instance()) cam->OnLateUpdate(false);
    game->UpdateMeters();
    // Closes a fifth of the gap to the level speed per frame, whatever the frame time: from 200
    // towards 100 it gives 180, then 164.
    game->currentSpeed = engine::Mathf::Lerp(game->currentSpeed, game->currentLevelSpeed, 0.2f);
    co_await engine::NextFrame();
  }

  // The order matters: EndWallWalking switches to the running state, so a sprint may be started
  // only afterwards, or that switch would replace it. The way back to the lane takes twice the
  // jump time, 0.6 seconds by default.
  EndWallWalking();
  c->ForceChangeTrack(0, 2 * aheadDuration, true);
  ResumeOrEndSprint();
}

void WallWalking::ResumeOrEndSprint() {
  Sprint* sprint = Sprint::Instance();
  Game* game = Game::Instance();
  if (!sprint || !game) return;
  // Only a sprint with more than 1 left in havetime is started again; exactly 1 or less is ended.
  // The flag is set first so that it already holds while StartSprint runs.
  if (sprint->havetime > 1) {
    sprint->IsendwalkSprint = true;
    game->StartSprint();
    return;
  }
  sprint->havetime = 0;
  // A sprint the wall cut short ends here, with its end steps.
  sprint->EndReplaced();
}

void WallWalking::EndWallWalking() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) return;
  if (c->characterController) c->characterController->detectCollisions = true;
  // Cleared before OnLeaveWall is raised, so listeners find IsActive false and a further swipe is
  // ignored by HandleSwipe.
  active_ = false;
  if (game->attachment) game->attachment->Resume();
  OnLeaveWall(lastWallDir);
  c->verticalSpeed = c->CalculateJumpVerticalSpeed(0);
  if (c->characterController && c->characterController->enabled())
    c->characterController->Move(engine::Vector3(0, 0.1f, 0));
  game->ChangeState(game->Running());
  endZ = -1;
  c->WallEndWithSwipeDir(lastWallDir);
}

// Up jumps, down rolls, and a swipe away from the wall jumps to the next lane; a swipe towards the
// wall does nothing. EndWallWalking comes first in each case because it resets the vertical speed
// and changes the state, which would otherwise override the new move. Unlike the natural end of
// the wall, leaving by swipe gives up the rest of the sprint.
void WallWalking::HandleSwipe(SwipeDir swipeDir) {
  Character* c = Character::Instance();
  Game* game = Game::Instance();
  if (!c || !game || !active_) return;
  auto endSprint = [] {
    if (Sprint* s = Sprint::Instance()) {
      s->havetime = 0;
      s->EndReplaced();
    }
  };
  if (swipeDir == SwipeDir::Up) {
    EndWallWalking();
    c->ForceChangeTrack(0, 0.5f, true);
    c->Jump();
    endSprint();
  } else if (swipeDir == SwipeDir::Down) {
    EndWallWalking();
    c->ForceChangeTrack(0, 0.05f, true);
    c->Roll();
    endSprint();
  } else if ((swipeDir == SwipeDir::Left && lastWallDir == SwipeDir::Right && c->trackIndex != 0) ||
             (swipeDir == SwipeDir::Right && lastWallDir == SwipeDir::Left && c->trackIndex != 2)) {
    EndWallWalking();
    c->Jump();
    c->ChangeTrack(swipeDir == SwipeDir::Left ? -1 : 1,
                   game->LaneChangeDuration(characterChangeTrackLength));
    endSprint();
  }
}

// ---------------------------------------------------------------- TraversingCity

TraversingCity* TraversingCity::Instance() {
  return SceneInstance<TraversingCity>();
}

void TraversingCity::Awake() {
  SetSceneInstance(this);
}

engine::Routine TraversingCity::Begin() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) co_return;
  progress = 0;
  CameraCulling::FadeData fade;
  // Without a camera culling object the default fade times are used and the steps below still run.
  if (CameraCulling* culling = cameraCulling.Get()) fade = culling->SetToAndThenBack();
  float f = 0;
  auto wait = [&f] { f += engine::Time::DeltaTime(); };
  while (f < fade.fadeInDuration) {
    co_await engine::NextFrame();
    wait();
  }
  // The clock restarts when the fade-in is over, so the wait below counts from the start of the
  // held phase. The environment is changed here, not earlier, so that the fade covers the swap.
  f = 0;
  if (TrackController* tc = TrackController::Instance()) tc->ChangeToNextEnvironment(false);
  RunHooks& hooks = RunHooks::Instance();
  if (hooks.TramcarActive() && hooks.stopTramcar) hooks.stopTramcar();
  co_await engine::NextFrame();
  wait();
  // Leaves 0.1 seconds of the held phase for placing the runner and resetting the camera: with
  // onDuration 1 the wait ends at 0.9. Those steps take a frame each, and the camera is reset
  // after the runner has been placed.
  while (f < fade.onDuration - 0.1f) {
    co_await engine::NextFrame();
    wait();
  }
  c->SetWhenEnvironmentChange();
  position = c->transform()->Position();
  co_await engine::NextFrame();
  wait();
  if (GameCamera* cam = GameCamera::Instance()) cam->StartReset(true);
  co_await engine::NextFrame();
  wait();
  game->ChangeState(game->Running());
}
