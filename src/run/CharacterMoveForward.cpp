/*
 * Moves the runner along the track once per MoveForwardMixture call. A point is advanced on the
 * path of the current piece, forwards or backwards, shifted sideways to the runner's lane, and the
 * body is moved to it; rotation and run distance follow from the result. Passing the end of a path
 * goes through TakeNextPiece to ChooseNextTrackPiece, which prepares the new piece. Turns come as
 * reports from the track pieces: OnDoTurn sets the turn flags and either takes the turn at once
 * or, at a square piece, leaves it to the forward step near the corner. ChooseNextTrackPiece must
 * have given a piece before anything moves.
 */
#include "src/run/CharacterMoveForward.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "src/run/Character.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Flypack.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/track/TrackController.h"
#include "src/track/TrackPiece.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Drops the height, so that a forward vector made from a sloping path still keeps the body
// upright.
Vector3 Flat(Vector3 v) {
  return Vector3(v.x, 0, v.z);
}

}  // namespace

CharacterMoveForward::CharacterMoveForward(Character* owner) : character_(owner) {
  // The listeners capture this object, so their ids are kept and the destructor takes them off
  // again; otherwise a later turn report would call into a destroyed follower.
  doTurnListener_ = TrackPiece::onDoTurn().Add([this](TrackPiece* p, int s) { OnDoTurn(p, s); });
  doTurnEndListener_ =
      TrackPiece::onDoTurnEnd().Add([this](TrackPiece* p, int s) { OnDoTurnEnd(p, s); });
  listening_ = true;
}

TrackPiece* CharacterMoveForward::OnTrackPiece() const {
  return onTrackPiece_.Get();
}

CharacterMoveForward::~CharacterMoveForward() {
  // At shutdown the world may already be gone, and then the removal is skipped.
  if (listening_ && engine::World::TryCurrent()) {
    TrackPiece::onDoTurn().Remove(doTurnListener_);
    TrackPiece::onDoTurnEnd().Remove(doTurnEndListener_);
  }
}

void CharacterMoveForward::OnRestart() {
  currentPosition = Vector3::Zero();
  // The path point goes back to zero, but the last body position is read from the body itself, so
  // the next distance step does not count the way back to the start.
  LastcharacterPosition = character_->transform()->Position();
  IsOverGround = true;
  currentDirection = Vector3(0, 0, 1);
  MoveBack = false;
  isTurning = false;
  // With no current piece MoveForwardMixture returns at its first test, until ChooseNextTrackPiece
  // is called.
  onTrackPiece_.Reset();
  CurrentSegment = 0;
  DoTurnLeftNextSegment = DoTurnRightNextSegment = false;
  dirctionFlag = 1;
}

void CharacterMoveForward::SetCurrentPosition(Vector3 position) {
  currentPosition = position;
  // Both positions move together, so a body placed at the same spot adds nothing to the run
  // distance through the jump.
  LastcharacterPosition = position;
}

const std::vector<Vector3>* CharacterMoveForward::PathOf(TrackPiece* piece) const {
  if (!piece) return nullptr;
  // The second branch is handed out as it is, while the main path is built when it has fewer than
  // two points. Either can still be too short, so callers check the size before they index it.
  if (piece->UseAlternaterGeneratedPath) return &piece->Alternate_GeneratedPath;
  if (piece->GeneratedPath.size() < 2) piece->CreateSpline();
  return &piece->GeneratedPath;
}

TrackPiece* CharacterMoveForward::TakeNextPiece(TrackPiece* piece, bool backwards) {
  // The flags belong to the piece being left; kept, they would make the next piece turn. Without a
  // neighbour the current piece becomes none, and the callers stop on the null result.
  DoTurnLeftNextSegment = DoTurnRightNextSegment = false;
  TrackPiece* next = nullptr;
  if (backwards)
    next = piece->PreviousTrackPiece.Get();
  else
    next = piece->UseAlternaterGeneratedPath ? piece->Alternate_NextTrackPiece.Get()
                                             : piece->NextTrackPiece.Get();
  ChooseNextTrackPiece(next);
  return OnTrackPiece();
}

int CharacterMoveForward::LaneForTurns() const {
  // During a lane change the target lane counts. A runner on the way from lane 1 to lane 2 is
  // treated at a junction as one in lane 2.
  return character_->TrackMovement != 0 ? character_->TrackIndexTarget : character_->trackIndex;
}

bool CharacterMoveForward::ComputeAutoTurn(TrackPiece* piece) const {
  Game* game = character_->game.Get();
  // A flight cannot be steered round a corner (its swipes change lane), so it turns by itself
  // as a sprint does; otherwise it would fly on past the corner.
  if (piece->IsSquare()) return game && (game->IsInSprintMode() || game->IsInFlypackMode());
  // From lanes 0 and 2 a junction turns by itself, from lane 1 it does not. A junction that is
  // also square has been answered by the test above.
  if (piece->IsJunction()) return LaneForTurns() != 1;
  return true;
}

void CharacterMoveForward::MoveForwardMixture() {
  TrackPiece* piece = OnTrackPiece();
  if (!piece) return;
  float dt = engine::Time::DeltaTime();
  // Kept before the point advances: a jump without the controller adds the path's rise in this
  // step, currentPosition.y minus previousPosition.y, to the body's height.
  previousPosition = currentPosition;
  if (MoveBack)
    CalcPointBackAlongTrackPiece(currentPosition.y);
  else
    CalcPointAlongTrackPiece(currentPosition.y);
  // The step may have moved on to another piece or run out of pieces, so the pointer is read again
  // and tested from here on.
  piece = OnTrackPiece();

  if (piece && piece->isSingleChainPiece) {
    const auto* path = PathOf(piece);
    int count = path ? static_cast<int>(path->size()) : 0;
    if (CharacterRendering* r = CharacterRendering::Instance()) {
      // The end is tested before the start. On a path of 12 points the chain run starts at segment
      // 3, from the middle lane, and ends at segment 8.
      if (CurrentSegment == count - 4)
        r->ChangeToSingleChain(false);
      else if (character_->currentTrackIndex == 1 && CurrentSegment == 3)
        r->ChangeToSingleChain(true);
    }
  }

  engine::Transform* body = character_->transform();
  Vector3 vertical = Vector3::Up() * (character_->verticalSpeed * dt);
  TrackController* tc = character_->trackController.Get();
  float spacing = tc ? tc->TrackSpacing : 20.0f;
  // On a slope the lane offset follows the body's own right, elsewhere the path direction turned
  // by a quarter about the vertical axis.
  Vector3 side =
      (piece && piece->IsSlope()) ? body->Right() : Quaternion::Euler(0, 90, 0) * currentDirection;
  // The runner's x is measured from the left lane, the path runs along the middle one. With a
  // spacing of 20, x = 0 gives an offset of -20, x = 20 gives 0 and x = 40 gives +20.
  nextPostion = currentPosition + side * (character_->x - spacing);
  Vector3 bodyPos = body->Position();
  // The controller takes a movement, not a position. It is level here, because height comes from
  // the vertical speed alone on this way.
  delta = Vector3(nextPostion.x - bodyPos.x, 0, nextPostion.z - bodyPos.z) + nextPostionoffset;

  engine::CharacterController* cc = character_->characterController.Get();
  if (cc && cc->enabled()) {
    cc->Move(delta + vertical);
    if (cc->isGrounded) character_->lastGroundedY = body->Position().y;
  } else {
    // Without the controller a jumping body keeps its own height, changed by the vertical speed
    // and by the path's rise. When it is not jumping, the point's height is used and the body
    // sticks to the path.
    if (character_->IsJumping)
      nextPostion.y =
          bodyPos.y + character_->verticalSpeed * dt + (currentPosition.y - previousPosition.y);
    body->SetPosition(nextPostion);
    // Up to 0.68 above the path still counts as standing on it, the same margin as in CanJump and
    // IsGrounded.
    if (nextPostion.y <= currentPosition.y + 0.68f) character_->lastGroundedY = body->Position().y;
  }

  // A zero direction has no rotation to aim at. The turn covers a share of the remaining angle per
  // frame, for example 0.3 of it at a frame time of 0.02.
  if (autoTurn && currentDirection.SqrMagnitude() > 0) {
    Quaternion aim = Quaternion::LookRotation(currentDirection);
    body->SetRotation(Quaternion::Slerp(body->Rotation(), aim, dt * 15));
  }

  Vector3 now = body->Position();
  // Measured after the move, along the body's forward, so a sideways lane change adds next to
  // nothing and running back lowers the distance.
  character_->z += Vector3::Dot(now - LastcharacterPosition, body->Forward());
  LastcharacterPosition = now;

  // Comes last so that it replaces the heading just set: the pitch stays, the yaw is the hill's
  // and the roll is zero.
  if (character_->InHill) {
    Vector3 e = body->EulerAngles();
    body->SetRotation(Quaternion::Euler(e.x, character_->CurrentHillY, 0));
  }
}

void CharacterMoveForward::CalcPointAlongTrackPiece(float previousY) {
  TrackPiece* piece = OnTrackPiece();
  if (!piece) return;
  Vector3 point = currentPosition;
  Vector3 direction = currentDirection;
  TrackController* tc = character_->trackController.Get();
  // Pieces are laid before the path is read, so that a successor can be there when this step
  // crosses the end of the piece.
  if (tc) tc->LayTrackChunks(piece, character_->z, tc->AheadDistance, 0, 0);

  const std::vector<Vector3>* path = PathOf(piece);
  // A segment needs the point after it. A path of 5 points has segments 0 to 3; at 4 the walk goes
  // on at segment 0 of the next piece.
  if (!path || path->empty() || CurrentSegment + 1 >= static_cast<int>(path->size())) {
    CurrentSegment = 0;
    piece = TakeNextPiece(piece, false);
    if (!piece) return;
    path = PathOf(piece);
    if (!path) return;
  }

  Game* game = character_->game.Get();
  float dt = engine::Time::DeltaTime();
  float speed = game ? game->currentSpeed : 0;
  Vector3 body = character_->transform()->Position();
  // This start still contains the lane offset, since it is taken from the body; the projection
  // onto the segment further down removes it. The height is the path's last one, so a jump does
  // not lift the point.
  point = Vector3(body.x, previousY, body.z) + direction * (speed * dt);
  autoTurn = ComputeAutoTurn(piece);
  // Off the ground the point flies straight on, without consuming segments or pieces.
  if (!IsOverGround) {
    currentPosition = point;
    return;
  }
  if (path->size() < 2) {
    currentPosition = point;
    return;
  }

  TrackPiece* startPiece = piece;
  int startSegment = CurrentSegment;
  auto segment = [&](Vector3& a, Vector3& d, float& len, float& v) {
    a = (*path)[CurrentSegment];
    Vector3 b = (*path)[CurrentSegment + 1];
    d = (b - a).Normalized();
    len = (b - a).Magnitude();
    // The distance along the segment. It may exceed the length: with len 10 and v 12 the loop
    // steps on, and on a straight path the next segment starts with v = 2.
    v = Vector3::Dot(d, point - a);
  };
  Vector3 a, d;
  float len = 0, v = 0;
  segment(a, d, len, v);
  int guard = 0;
  while (v > len) {
    ++CurrentSegment;
    if (CurrentSegment + 1 >= static_cast<int>(path->size())) {
      CurrentSegment = 0;
      piece = TakeNextPiece(piece, false);
      if (!piece) return;
      path = PathOf(piece);
      if (!path || path->size() < 2) {
        currentPosition = point;
        return;
      }
      Vector3 a0 = (*path)[0];
      Vector3 d0 = ((*path)[1] - a0).Normalized();
      // On entering a piece the summed distance is replaced by one read from the track. With lastZ
      // 500, EstimateLength 90 and a point 3 past the start, z becomes 413.
      character_->z = Vector3::Dot(d0, point - a0) + (piece->lastZ - piece->EstimateLength);
    }
    piece->SetCurrentSegment(CurrentSegment);
    // A turn report may have moved the segment or switched the branch.
    path = PathOf(piece);
    if (!path || CurrentSegment + 1 >= static_cast<int>(path->size())) break;
    segment(a, d, len, v);
    // OnDoTurn can set the segment back when a turn is not taken. The walk is then where it began,
    // and going on would repeat it without end; leaving with v above len lets the point run
    // straight on past the corner.
    if (piece == startPiece && CurrentSegment == startSegment) {
      engine::Log::Debug("Break for same segment: " + std::to_string(CurrentSegment));
      break;
    }
    if (++guard > 100000) break;
  }
  // The flag is -1 after a square turn taken against the sense of the piece, and the runner then
  // goes along the path the opposite way.
  direction = d * static_cast<float>(dirctionFlag);
  point = a + d * v;

  // A square turn chosen by hand waits until the body is close to the corner.
  if (!autoTurn && canTurnAtSqureTurn) {
    bool twoPoints = path->size() == 2;
    Vector3 cornerFrom = twoPoints ? (*path)[0] : (*path)[1];
    Vector3 corner = twoPoints ? (*path)[1] : (*path)[2];
    Vector3 c = (corner - cornerFrom).Normalized();
    float spacing = character_->trackController ? character_->trackController->TrackSpacing : 20.0f;
    // With a spacing of 20 the turn starts when less than 22 is left to the corner. The permission
    // is cleared first, so one corner turns the runner once.
    if (Vector3::Dot(c, corner - body) < spacing * 1.1f) {
      canTurnAtSqureTurn = false;
      if (path->size() < 4) {
        engine::Log::Error("Square piece '" + piece->gameObject()->Name() +
                               "' has fewer than four path points; the turn is skipped",
                           piece);
      } else {
        if (DoTurnLeftNextSegment)
          SqureTurnLeft(piece);
        else if (DoTurnRightNextSegment)
          SqureTurnRight(piece);
        // The right turn may have switched the piece to its second branch, and setting the segment
        // may do so too, hence the path is read again after both.
        path = PathOf(piece);
        CurrentSegment = 2;
        piece->SetCurrentSegment(2);
        path = PathOf(piece);
        if (path && path->size() >= 4) {
          Vector3 s0 = (*path)[CurrentSegment];
          Vector3 s1 = (*path)[CurrentSegment + 1];
          direction = (s1 - s0).Normalized();
          // Puts the point on the line after the corner, level with where the body stands.
          point = s0 + direction * Vector3::Dot(direction, body - s0);
        }
      }
    }
  }
  currentPosition = point;
  currentDirection = direction;
}

void CharacterMoveForward::CalcPointBackAlongTrackPiece(float previousY) {
  TrackPiece* piece = OnTrackPiece();
  if (!piece) return;
  const std::vector<Vector3>* path = PathOf(piece);
  // Backwards a segment runs from its point to the one before, so the index must be at least 1. A
  // path of 5 points is entered at 4 and first followed from 4 to 3.
  if (!path || path->empty() || CurrentSegment - 1 < 0) {
    piece = TakeNextPiece(piece, true);
    if (!piece) return;
    path = PathOf(piece);
    if (!path || path->size() < 2) return;
    CurrentSegment = static_cast<int>(path->size()) - 1;
  }
  Game* game = character_->game.Get();
  float dt = engine::Time::DeltaTime();
  float speed = game ? game->currentSpeed : 0;
  Vector3 body = character_->transform()->Position();
  Vector3 point = Vector3(body.x, previousY, body.z) - currentDirection * (speed * dt);
  // Square pieces do not wait for a swipe on the way back; a junction still depends on the lane.
  autoTurn = piece->IsJunction() ? LaneForTurns() != 1 : true;
  if (!IsOverGround) {
    currentPosition = point;
    return;
  }
  TrackPiece* startPiece = piece;
  int startSegment = CurrentSegment;
  auto segment = [&](Vector3& a, Vector3& d, float& len, float& v) {
    a = (*path)[CurrentSegment];
    Vector3 b = (*path)[CurrentSegment - 1];
    d = (b - a).Normalized();
    len = (b - a).Magnitude();
    v = Vector3::Dot(d, point - a);
  };
  Vector3 a, d;
  float len = 0, v = 0;
  segment(a, d, len, v);
  int guard = 0;
  while (v > len) {
    --CurrentSegment;
    if (CurrentSegment - 1 < 0) {
      piece = TakeNextPiece(piece, true);
      if (!piece) return;
      path = PathOf(piece);
      if (!path || path->size() < 2) return;
      CurrentSegment = static_cast<int>(path->size()) - 1;
    }
    piece->SetCurrentSegment(CurrentSegment);
    segment(a, d, len, v);
    if (piece == startPiece && CurrentSegment == startSegment) {
      engine::Log::Debug("Break for same segment: " + std::to_string(CurrentSegment));
      break;
    }
    if (++guard > 100000) break;
  }
  // The segment was measured against the run, so its direction is negated: the runner slides back
  // while still facing ahead.
  currentDirection = -d;
  currentPosition = a + d * v;
}

void CharacterMoveForward::ChooseNextTrackPiece(TrackPiece* rootPiece) {
  TrackPiece* old = OnTrackPiece();
  onTrackPiece_ = rootPiece;
  // Listeners are told when the new piece is already current but its path has not yet been
  // rebuilt.
  OnChangeOnTrackPiece(old, rootPiece);
  Game* game = character_->game.Get();
  TrackController* tc = character_->trackController.Get();
  if (rootPiece) {
    // A pooled piece laid again elsewhere may still hold the path of its last place; the path
    // is built anew from where the piece lies now (or lazily, once it has a successor).
    rootPiece->CreateSpline();
    if (rootPiece->IsSubEnvEndToStart() && tc) tc->ChangeTintValueAndBackgroundMusic(false);
    if (GameCamera* cam = GameCamera::Instance())
      cam->SmoothRotationSpeed = rootPiece->IsSquare() ? 8.0f : turnSmoothRotationSpeed;
    if (game) {
      // With the controller off, MoveForwardMixture places the body directly on the slope. Sprint
      // mode keeps it from being switched on again here.
      if (rootPiece->IsSlope() && rootPiece->CloseCharControllerInSlope)
        game->SetCharacterControllerEnable(false);
      else if (!game->IsInSprintMode())
        game->SetCharacterControllerEnable(true);
    }
    // At most the call whose mode is running has an effect; in plain running both return.
    JunctionBranchForMode(rootPiece, true);
    JunctionBranchForMode(rootPiece, false);
  }
  if (tc) tc->CleanupTrackPieces(character_->z);
}

void CharacterMoveForward::JunctionBranchForMode(TrackPiece* piece, bool flypackMode) {
  Game* game = character_->game.Get();
  if (!game || !piece->IsJunction()) return;
  if (!(flypackMode ? game->IsInFlypackMode() : game->IsInSprintMode())) return;
  if (!character_->isCharacterInMidTrack()) return;
  // Drawn from the seeded source, so a run replays the same on every machine.
  int r = engine::Random::Range(0, 100);
  // Without a flypack in the scene its lane-change length is replaced by 60.
  float length = 60;
  if (Flypack* f = Flypack::Instance()) length = f->characterChangeTrackLength;
  // The draw is 0 to 99: 60 and above, 40 in 100, gives +1, the rest gives -1. Leaving the middle
  // lane matters, because a plain junction does not turn by itself from there.
  character_->ChangeTrack(r >= 60 ? 1 : -1, game->LaneChangeDuration(length));
}

bool CharacterMoveForward::CanJump(bool flag) const {
  TrackPiece* piece = OnTrackPiece();
  float bodyY = character_->transform()->Position().y;
  // A slope may have switched the controller off, so height decides and flag is ignored. With the
  // path at 1.0, a body at 1.6 may jump and one at 1.7 may not.
  if (piece && piece->IsSlope()) return bodyY <= currentPosition.y + 0.68f;
  engine::CharacterController* cc = character_->characterController.Get();
  return flag || (cc && cc->enabled() && cc->isGrounded);
}

bool CharacterMoveForward::IsGrounded() const {
  engine::CharacterController* cc = character_->characterController.Get();
  if (cc && cc->enabled()) return cc->isGrounded;
  return character_->transform()->Position().y <= currentPosition.y + 0.68f;
}

// ---------------------------------------------------------------- turns

void CharacterMoveForward::OnDoTurn(TrackPiece* piece, int segment) {
  // Works in two steps: first the turn flags are filled in where the turn goes by itself or by
  // lane, then they are acted on. A turn on other pieces is taken here and its flag cleared; on a
  // square piece the flag stays for the corner test in the forward step.
  if (!IsOverGround || !piece) return;
  bool square = piece->IsSquare();
  bool junction = piece->IsJunction();
  if (square && autoTurn) {
    if (junction) {
      if (engine::Random::Range(0, 100) >= 50)
        DoTurnLeftNextSegment = true;
      else
        DoTurnRightNextSegment = true;
    } else if (piece->IsTurnLeft()) {
      DoTurnLeftNextSegment = true;
    } else if (piece->IsTurnRight()) {
      DoTurnRightNextSegment = true;
    }
    canTurnAtSqureTurn = true;
    // A turn that goes by itself comes out in the middle lane.
    afterTurnTrackIndex = 1;
  } else if (junction && !square) {
    int lane = LaneForTurns();
    if (lane == 2)
      DoTurnRightNextSegment = true;
    else if (lane == 0)
      DoTurnLeftNextSegment = true;
  }
  if (DoTurnLeftNextSegment) {
    if (square) return;
    DoTurnLeftNextSegment = false;
    isTurning = true;
  } else if (!DoTurnRightNextSegment) {
    if (autoTurn) return;
    // No turn was chosen, so the segment before the turn is kept: a report for segment 2 goes back
    // to 1. The same-segment check in the forward step depends on this.
    CurrentSegment = segment - 1;
    piece->SetCurrentSegment(segment - 1);
  } else {
    if (square) return;
    if (!piece->Alternate_GeneratedPath.empty() || !piece->Alternate_PathLocations.empty()) {
      // Right is the second branch. From here PathOf and TakeNextPiece use the alternate path and
      // successor; a piece without alternate points stays on its main path.
      piece->UseAlternaterGeneratedPath = true;
      if (piece->Alternate_GeneratedPath.size() < 2) piece->CreateSpline();
      Game* game = character_->game.Get();
      if (game && game->IsInFlypackMode())
        if (Flypack* f = Flypack::Instance()) f->ResetDistance();
    }
    DoTurnRightNextSegment = false;
    isTurning = true;
  }
}

void CharacterMoveForward::OnDoTurnEnd(TrackPiece*, int) {
  isTurning = false;
}

void CharacterMoveForward::DoTurn(bool left) {
  TrackPiece* piece = OnTrackPiece();
  const std::vector<Vector3>* path = PathOf(piece);
  if (!path || path->size() < 3) return;
  TrackController* tc = character_->trackController.Get();
  float half = (tc ? tc->TrackSpacing : 20.0f) * 0.5f;
  Vector3 d = ((*path)[2] - (*path)[1]).Normalized();
  // How far the corner still is along the entry segment; negative once it has been passed.
  float c = Vector3::Dot(d, (*path)[2] - currentPosition);
  int lane;
  // With a spacing of 20, a swipe within 10 of the corner gives the middle lane. At 15 before it a
  // left turn gives lane 0 and a right turn lane 2; at 15 past it the lanes are the other way
  // round.
  if (std::fabs(c) < half)
    lane = 1;
  else if (c > half)
    lane = left ? 0 : 2;
  else
    lane = left ? 2 : 0;
  afterTurnTrackIndex = lane;
  character_->currentTrackIndex = static_cast<float>(lane);
  canTurnAtSqureTurn = true;
}

void CharacterMoveForward::SqureTurnLeft(TrackPiece* piece) {
  const std::vector<Vector3>* path = PathOf(piece);
  if (!path || path->size() < 4) return;
  // Points 2 and 3 span the way out of the corner. A left turn on a piece that does not itself
  // turn left follows that segment against its direction, hence the flag of -1.
  Vector3 d = ((*path)[3] - (*path)[2]).Normalized();
  dirctionFlag = piece->IsTurnLeft() ? 1 : -1;
  Vector3 f = d * static_cast<float>(dirctionFlag);
  if (f.SqrMagnitude() > 0) character_->transform()->SetForward(Flat(f).Normalized());
  currentDirection = f;
  character_->SqureTurn(afterTurnTrackIndex, true);
}

void CharacterMoveForward::SqureTurnRight(TrackPiece* piece) {
  if (!piece->Alternate_PathLocations.empty()) {
    // The branch is switched before the path is read, otherwise the body would be turned along the
    // main path.
    piece->UseAlternaterGeneratedPath = true;
    if (piece->Alternate_GeneratedPath.size() < 2) piece->CreateSpline();
    Game* game = character_->game.Get();
    if (game && game->IsInFlypackMode())
      if (Flypack* f = Flypack::Instance()) f->ResetDistance();
  }
  const std::vector<Vector3>* path = PathOf(piece);
  if (!path || path->size() < 4) return;
  Vector3 d = ((*path)[3] - (*path)[2]).Normalized();
  dirctionFlag = piece->IsTurnRight() ? 1 : -1;
  Vector3 f = d * static_cast<float>(dirctionFlag);
  if (f.SqrMagnitude() > 0) character_->transform()->SetForward(Flat(f).Normalized());
  currentDirection = f;
  character_->SqureTurn(afterTurnTrackIndex, false);
}
