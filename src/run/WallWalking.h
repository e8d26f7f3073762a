#pragma once
// The wall run: a side swipe that finds a wall beside the runner makes it jump onto the wall,
// run along it at the wall's height until the wall ends, and come back to its lane; a sprint the
// wall interrupted resumes afterwards.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "src/run/CharacterState.h"

class WallWalking : public CharacterState {
  ENGINE_COMPONENT(WallWalking)

 public:
  static WallWalking* Instance();

  float deltaX = 7.2f;
  float jumpHeight = 0;
  SwipeDir lastWallDir = SwipeDir::None;
  float endZ = -1;
  float aheadDuration = 0.3f;
  engine::AnimationCurve jumpAC = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float characterChangeTrackLength = 30;
  engine::Event<SwipeDir> OnStartWall, OnLeaveWall, OnJumpAheadStart, OnJumpAheadEnd;

  template <class A>
  void Fields(A& a) {
    a("deltaX", deltaX);
    a("aheadDuration", aheadDuration);
    a("jumpAC", jumpAC);
    a("characterChangeTrackLength", characterChangeTrackLength);
  }

  bool IsActive() const { return active_; }
  void SetData(SwipeDir dir, float height, float wallLength);
  engine::Routine Begin() override;
  void HandleSwipe(SwipeDir swipeDir) override;
  void EndWallWalking();

  void Awake() override;

 private:
  // After the wall: the rest of an interrupted sprint, or the end of that sprint.
  void ResumeOrEndSprint();
  bool active_ = false;
};
