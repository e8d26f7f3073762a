#pragma once
// The runner's track follower: advances a point along the current piece's path by the run
// speed, steps from segment to segment and piece to piece, keeps pieces laid ahead, offsets the
// point by the runner's lane offset, moves the body there (through the character controller or
// directly), turns the body along the path, counts the run distance and decides the turns at
// square pieces and junctions. Created and owned by the runner.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Character;
class CharacterRendering;
class TrackPiece;

class CharacterMoveForward {
 public:
  explicit CharacterMoveForward(Character* owner);
  ~CharacterMoveForward();
  CharacterMoveForward(const CharacterMoveForward&) = delete;
  CharacterMoveForward& operator=(const CharacterMoveForward&) = delete;

  engine::Vector3 currentDirection{0, 0, 1};
  engine::Vector3 previousPosition;
  float turnSmoothRotationSpeed = 4;
  bool DoTurnLeftNextSegment = false;
  bool DoTurnRightNextSegment = false;
  bool autoTurn = true;
  engine::Vector3 currentPosition;
  engine::Vector3 nextPostion;
  engine::Vector3 nextPostionoffset;
  engine::Vector3 delta;
  bool isTurning = false;
  int afterTurnTrackIndex = 0;
  bool canTurnAtSqureTurn = false;
  int dirctionFlag = 1;
  engine::Vector3 LastcharacterPosition;
  bool MoveBack = false;
  int CurrentSegment = 0;
  bool IsOverGround = true;

  TrackPiece* OnTrackPiece() const;
  engine::Vector3 CurrentPosition() const { return currentPosition; }
  engine::Vector3 CurrentDirection() const { return currentDirection; }

  engine::Event<TrackPiece*, TrackPiece*> OnChangeOnTrackPiece;
  engine::Event<engine::Vector3, engine::Vector3> OnCurrentDirectionValueChange;

  void MoveForwardMixture();
  void ChooseNextTrackPiece(TrackPiece* rootPiece);
  bool CanJump(bool flag) const;
  bool IsGrounded() const;
  void OnRestart();
  void SetCurrentPosition(engine::Vector3 position);
  void doTurnLeft() { DoTurn(true); }
  void doTurnRight() { DoTurn(false); }

 private:
  void CalcPointAlongTrackPiece(float previousY);
  void CalcPointBackAlongTrackPiece(float previousY);
  // The path the piece is run on (its second branch when it uses it), built when missing.
  const std::vector<engine::Vector3>* PathOf(TrackPiece* piece) const;
  // The piece after this one, or none; chosen as the current one when found.
  TrackPiece* TakeNextPiece(TrackPiece* piece, bool backwards);
  bool ComputeAutoTurn(TrackPiece* piece) const;
  int LaneForTurns() const;
  void OnDoTurn(TrackPiece* piece, int segment);
  void OnDoTurnEnd(TrackPiece* piece, int segment);
  void DoTurn(bool left);
  void SqureTurnLeft(TrackPiece* piece);
  void SqureTurnRight(TrackPiece* piece);
  void JunctionBranchForMode(TrackPiece* piece, bool flypackMode);

  Character* character_;
  engine::Ref<TrackPiece> onTrackPiece_;
  uint64_t doTurnListener_ = 0, doTurnEndListener_ = 0;
  bool listening_ = false;
};
