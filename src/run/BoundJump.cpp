/*
 * Flies the runner along an arc measured in distance run, not in time. StartLeap stores the arc
 * and switches the run to this state; Begin then moves the runner forward each frame and sets its
 * height from the distance covered. It ends early when the runner dies or another state takes
 * over, and otherwise lands the runner and hands over to the running state. The arc has to be
 * stored before the state change, because Begin reads it.
 */
#include "src/run/BoundJump.h"

#include "engine/core/GameObject.h"
#include "src/run/Character.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/Running.h"
#include "src/run/SceneInstance.h"
#include "src/run/Tutorial.h"

ENGINE_DEFINE_COMPONENT(BoundJump)

BoundJump* BoundJump::Instance() {
  return SceneInstance<BoundJump>();
}

void BoundJump::Awake() {
  SetSceneInstance(this);
}

float BoundJump::HeightAt(float z) const {
  if (arcDistance <= 0) return 0;
  // With the 4t(1 - t) arc, a height of 70 and a distance of 400, a runner 100 past take-off has t
  // = 0.25 and is 0.75 x 70 = 52.5 up.
  float t = (z - startZ) / arcDistance;
  if (t <= 0 || t >= 1) return 0;
  return ObliqueMotion::CalcHeight(t) * arcHeight;
}

bool BoundJump::IsActive() const {
  Game* game = Game::Instance();
  return isActive && game && game->IsCharacterState(this);
}

bool BoundJump::StartLeap() {
  BoundJump* jump = Instance();
  return jump && StartLeap(jump->jumpHeight, jump->jumpDistance);
}

bool BoundJump::StartLeap(float height, float distance) {
  Game* game = Game::Instance();
  BoundJump* jump = Instance();
  if (!game || !jump || game->isDead || !(game->IsInRunningMode() || game->IsInSprintMode()))
    return false;
  jump->arcHeight = height;
  jump->arcDistance = distance;
  game->ChangeState(jump);
  return true;
}

engine::Routine BoundJump::Begin() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) co_return;
  CharacterMoveForward* follower = c->characterMoveForward();
  engine::Transform* body = c->transform();
  isActive = true;
  startZ = c->z;
  startY = body->Position().y;
  if (c->IsStumbling) c->StopStumble();
  c->IsJumping = true;
  c->IsGrounded.Value(false);
  c->OnJump();
  OnStart();
  while (arcDistance > 0 && c->z - startZ < arcDistance) {
    game->HandleControls();
    follower->MoveForwardMixture();
    engine::Vector3 p = body->Position();
    p.y = startY + HeightAt(c->z);
    body->SetPosition(p);
    // The height comes straight from the arc, so no vertical speed may build up and act after it.
    c->verticalSpeed = 0;
    if (GameCamera* cam = GameCamera::Instance()) cam->OnLateUpdate(false);
    game->UpdateMeters();
    co_await engine::NextFrame();
    // Things may have changed during the wait. Leaving here raises no OnStop and changes no state,
    // so a state that has taken over is not replaced by running.
    if (game->isDead || !game->IsCharacterState(this)) {
      isActive = false;
      co_return;
    }
  }
  // Landing: the running state settles the runner on the ground.
  isActive = false;
  // A jump height of 0 gives a speed of 0, so the runner enters the running state neither rising
  // nor falling.
  c->verticalSpeed = c->CalculateJumpVerticalSpeed(0);
  c->lastGroundedY = body->Position().y;
  OnStop();
  game->ChangeState(game->Running());
}

void BoundJump::HandleSwipe(SwipeDir swipeDir) {
  Character* c = Character::Instance();
  Game* game = Game::Instance();
  if (!c || !game) return;
  if (Tutorial::TutorialOutCtl() || Running::MoveOutCtl() || Running::NoRightAndLeftCtl()) return;
  if (swipeDir == SwipeDir::Left)
    c->ChangeTrack(-1, game->LaneChangeDuration(characterChangeTrackLength));
  else if (swipeDir == SwipeDir::Right)
    c->ChangeTrack(1, game->LaneChangeDuration(characterChangeTrackLength));
}
