/*
 * Drives the runner frame by frame while this state is active. The loop in Begin settles the
 * speed, handles input, applies gravity, moves the runner, then updates the camera and the
 * distance statistics. Swipes arrive through HandleSwipe; track-piece events set
 * willTurnNextSegment, which decides whether a side swipe turns the runner or changes lane.
 * Landing callbacks and the in-air check keep currentRunPosition up to date, and the metre
 * counters depend on it. The swipe event and the two control locks are shared through a per-world
 * service.
 */
#include "src/run/Running.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "src/run/Character.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/GameStats.h"
#include "src/run/MissionsLink.h"
#include "src/run/SceneInstance.h"
#include "src/run/Tutorial.h"
#include "src/track/TrackController.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(Running)

namespace {
struct RunningShared {
  engine::Event<SwipeDir> onSwipe;
  bool moveOutCtl = false;
  bool noRightAndLeftCtl = false;
};
RunningShared& Shared() {
  return engine::World::Current().Service<RunningShared>();
}
}  // namespace

Running* Running::Instance() {
  return SceneInstance<Running>();
}
engine::Event<SwipeDir>& Running::OnSwipeEvent() {
  return Shared().onSwipe;
}
bool& Running::MoveOutCtl() {
  return Shared().moveOutCtl;
}
void Running::ForceMoveMid() {
  Character* c = Character::Instance();
  // Lane 0 moves by +1 and lane 2 by -1, so both end in lane 1; for any other index nothing
  // happens.
  if (!c || (c->currentTrackIndex != 0 && c->currentTrackIndex != 2)) return;
  Game* game = Game::Instance();
  Running* running = Running::Instance();
  float length = running ? running->characterChangeTrackLength : 30;
  c->ChangeTrack(c->currentTrackIndex == 0 ? 1 : -1,
                 game ? game->LaneChangeDuration(length) : 0.25f);
}

bool& Running::NoRightAndLeftCtl() {
  return Shared().noRightAndLeftCtl;
}

void Running::Awake() {
  SetSceneInstance(this);
}

void Running::Start() {
  game_ = Game::Instance();
  character_ = Character::Instance();
  if (character_) {
    // This handler captures nothing, so unlike the ones below it needs no WhileAlive guard on the
    // component.
    character_->OnStumble.Add([](Character::StumbleType, Character::StumbleHorizontalHit,
                                 Character::StumbleVerticalHit, const std::string&) {
      if (GameCamera* cam = GameCamera::Instance()) cam->Shake(0.15f, 0.3f, 1, 0);
    });
    character_->OnLanding.Add(
        engine::WhileAlive(this, [this](engine::Transform* t) { UpdateGroundTag(t); }));
  }
  // The ids are kept because these events belong to TrackPiece as a whole, not to this object;
  // OnDestroy must take the handlers off again.
  willTurnId_ = TrackPiece::onWillTurnNextSegment().Add(
      engine::WhileAlive(this, [this](TrackPiece* p, int s) { OnWillTurnNextSegment(p, s); }));
  doTurnEndId_ = TrackPiece::onDoTurnEnd().Add(
      engine::WhileAlive(this, [this](TrackPiece* p, int s) { OnDoTurnEnd(p, s); }));
  subscribed_ = true;
}

void Running::OnDestroy() {
  // If Start has not run, the ids are still 0 and name no subscription of this object, so nothing
  // is removed.
  if (!subscribed_) return;
  TrackPiece::onWillTurnNextSegment().Remove(willTurnId_);
  TrackPiece::onDoTurnEnd().Remove(doTurnEndId_);
}

engine::Routine Running::Begin() {
  // The cached pointers may still be null when the state begins before Start, hence the lookup by
  // instance.
  Game* game = game_ ? game_ : Game::Instance();
  Character* c = character_ ? character_ : Character::Instance();
  if (!game || !c) co_return;
  TrackController* tc = c->trackController.Get();
  // The tutorial's control lock is lifted unless the runner is on the tutorial track, as
  // HandleSwipe drops every swipe while it is set.
  if (!(tc && tc->IsRunningOnTutorialTrack())) Tutorial::TutorialOutCtl() = false;
  if (CharacterRendering* r = CharacterRendering::Instance()) r->OnSprintEnd();
  // In the mine the collider is left as it is.
  if (!c->InMine && c->characterCollider) c->characterCollider->SetEnabled(true);
  if (GameCamera* cam = GameCamera::Instance()) cam->SetEnabled(true);
  c->lastGroundedY = c->transform()->Position().y;
  engine::CharacterController* cc = c->characterController.Get();
  lastOnGrounded = c->characterMoveForward()->IsGrounded();
  pause_ = false;
  // One push 2 units down, made after lastGroundedY and lastOnGrounded were taken from the
  // starting pose.
  if (cc && cc->enabled()) cc->Move(engine::Vector3(0, -2, 0));

  while (true) {
    GameCamera* cam = GameCamera::Instance();
    // While paused only the camera is updated. The frame must be awaited before the continue, or
    // the loop would spin without ever giving control back.
    if (pause_) {
      if (cam) cam->OnLateUpdate(false);
      co_await engine::NextFrame();
      continue;
    }
    float dt = engine::Time::DeltaTime();
    // A fixed speed applies at once on the hill; elsewhere a frame of 0.02 s closes 60% of the gap
    // to it.
    if (game->IsFixedSpeed()) {
      if (c->InHill)
        game->currentSpeed = game->FixedSpeed;
      else
        game->currentSpeed = engine::Mathf::Lerp(game->currentSpeed, game->FixedSpeed, dt * 30);
    } else {
      // Two steps per frame towards the level speed: at 0.02 s each closes 20% of the remaining
      // gap, so going from 0 to 100 gives 20, then 36.
      for (int i = 0; i < 2; ++i)
        game->currentSpeed =
            engine::Mathf::Lerp(game->currentSpeed, game->currentLevelSpeed, dt * 10);
    }
    // The order matters: input comes before gravity and the move so that its effects count in this
    // frame, and the camera comes after the move so that it sees the new position.
    game->HandleControls();
    c->ApplyGravity();
    c->characterMoveForward()->MoveForwardMixture();
    lastOnGrounded = c->characterMoveForward()->IsGrounded();
    if (cam) cam->OnLateUpdate(false);
    c->CheckInAirJump();
    game->UpdateMeters();
    UpdateInAirRunPosition();
    UpdateRunStateMeters();
    co_await engine::NextFrame();
  }
}

void Running::HandleCriticalHit(DieType dieType) {
  // A FixedPoint death skips the camera shake; the run is told of the death either way.
  if (dieType != DieType::FixedPoint)
    if (GameCamera* cam = GameCamera::Instance()) cam->Shake(0.15f, 0.3f, 1, 0);
  if (Game* g = Game::Instance()) g->WillDie();
}

void Running::HandleLean(float offset) {
  if (Character* c = Character::Instance()) c->Lean(offset);
}

void Running::HandleSwipe(SwipeDir swipeDir) {
  Character* c = Character::Instance();
  if (!c) return;
  // Either lock drops swipes of every direction, before the tutorial is asked.
  if (Tutorial::TutorialOutCtl() || MoveOutCtl()) return;
  if (swipeDir == SwipeDir::Up) {
    // A true answer from the tutorial check means the swipe is not carried out here; the same
    // holds for rolls and side swipes.
    if (!c->CanCotrolSwipeByTutorial(SwipeDir::Up)) c->Jump();
    return;
  }
  if (swipeDir == SwipeDir::Down) {
    if (!c->CanCotrolSwipeByTutorial(SwipeDir::Down)) c->Roll();
    return;
  }
  // Checked only after up and down have returned, so jumps and rolls still work under this lock.
  if (NoRightAndLeftCtl()) return;
  if (swipeDir == SwipeDir::Left || swipeDir == SwipeDir::Right) SideSwipe(swipeDir);
}

void Running::SideSwipe(SwipeDir dir) {
  Character* c = Character::Instance();
  Game* game = Game::Instance();
  if (!c || !game) return;
  bool left = dir == SwipeDir::Left;
  if (c->CanCotrolSwipeByTutorial(dir)) return;
  TrackPiece* piece = c->characterMoveForward()->OnTrackPiece();
  bool laneChange = false;
  // On such a piece a side swipe is a lane change even if a turn was pending; the pending turn is
  // dropped and the swipe event is not raised.
  if (piece && piece->IsStaingtAndZslop()) {
    willTurnNextSegment = false;
    laneChange = true;
  } else if (willTurnNextSegment) {
    // With a turn pending, a swipe must match the side the piece turns to. The wrong side is
    // ignored and the turn stays pending, so the player can swipe again.
    if (!piece || !(left ? piece->IsTurnLeft() : piece->IsTurnRight())) return;
    OnSwipeEvent()(dir);
    CharacterMoveForward* f = c->characterMoveForward();
    // Exactly one of the two direction flags is set, before the turn itself is called.
    f->DoTurnLeftNextSegment = left;
    f->DoTurnRightNextSegment = !left;
    willTurnNextSegment = false;
    if (left)
      f->doTurnLeft();
    else
      f->doTurnRight();
    return;
  } else {
    OnSwipeEvent()(dir);
    laneChange = true;
  }
  if (!laneChange) return;
  // A wall within reach on that side takes precedence, and the lane then stays unchanged.
  if (Wall* wall = c->CanWallWithSwipeDir(dir)) {
    game->OnStartWall(dir, wall);
    return;
  }
  c->ChangeTrack(left ? -1 : 1, game->LaneChangeDuration(characterChangeTrackLength));
}

// Runs on landing and names the surface by the tag of the first thing hit within 100 units below.
// With no hit or another tag, currentRunPosition keeps its value.
void Running::UpdateGroundTag(engine::Transform* characterTransform) {
  if (!characterTransform) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(characterTransform->Position(), engine::Vector3::Down(), 100,
                                engine::Physics::DefaultRaycastLayers, hit, false))
    return;
  engine::GameObject* go = hit.gameObject();
  if (!go) return;
  const std::string& tag = go->Tag();
  if (tag == "Ground") {
    currentRunPosition = RunPositions::ground;
    // Touching plain ground breaks a row of train landings, so that task's count starts over.
    missions_link::Clear(TaskTarget::LandOnTrainInRow);
  } else if (tag == "HitTrain") {
    currentRunPosition = RunPositions::train;
  } else if (tag == "HitStone") {
    currentRunPosition = RunPositions::stone;
  } else if (tag == "HitFlowerBed") {
    currentRunPosition = RunPositions::flowerBed;
  } else if (tag == "Station") {
    currentRunPosition = RunPositions::station;
  }
}

void Running::UpdateInAirRunPosition() {
  Character* c = Character::Instance();
  // Sets only the air value; leaving it again is up to UpdateGroundTag when the runner lands.
  if (c && !c->characterMoveForward()->IsGrounded()) currentRunPosition = RunPositions::air;
}

void Running::UpdateRunStateMeters() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) return;
  GameStats& stats = GameStats::Instance();
  // Distance is speed times frame time: 50 units per second over 0.02 s adds 1.
  float d = game->currentSpeed * engine::Time::DeltaTime();
  // Metres in the air count as flown only, not towards a lane or a surface.
  if (currentRunPosition == RunPositions::air) {
    stats.metersFly += d;
    return;
  }
  switch (c->trackIndex) {
    case 0:
      stats.metersRunLeftTrack += d;
      break;
    case 1:
      stats.metersRunCenterTrack += d;
      break;
    case 2:
      stats.metersRunRightTrack += d;
      break;
    default:
      break;
  }
  // Surface metres come on top of the lane metres, so one step on the ground in lane 1 adds to
  // both; stone and flower beds add to the lane alone.
  if (currentRunPosition == RunPositions::ground) stats.metersRunGround += d;
  if (currentRunPosition == RunPositions::station) stats.metersRunStation += d;
  if (currentRunPosition == RunPositions::train || currentRunPosition == RunPositions::movingTrain)
    stats.metersRunTrain += d;
}

void Running::OnWillTurnNextSegment(TrackPiece* piece, int) {
  // Only square pieces arm the turn, and only they disarm it in OnDoTurnEnd.
  if (piece && piece->IsSquare()) willTurnNextSegment = true;
}

void Running::OnDoTurnEnd(TrackPiece* piece, int) {
  if (piece && piece->IsSquare()) willTurnNextSegment = false;
}

// The later time at which CalcHeight reaches h, solved from 4t(1 - t) = h. For h = 0.75 it gives
// 0.75, and CalcTB gives the earlier 0.25. Heights above 1 are never reached, so the root is held
// at 0 and both give the peak, 0.5.
float ObliqueMotion::CalcTA(float h) {
  return 0.5f + 0.5f * std::sqrt(std::max(0.0f, 1 - h));
}

float ObliqueMotion::CalcTB(float h) {
  return 0.5f - 0.5f * std::sqrt(std::max(0.0f, 1 - h));
}
