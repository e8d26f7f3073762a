#pragma once
// The ordinary movement state: moves the runner along the track at the ramped speed, turns
// swipes into jumps, rolls, lane changes, turns and wall runs, and counts the run's metres by
// lane and ground kind.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/run/CharacterState.h"

class Character;
class Game;
class TrackPiece;

class Running : public CharacterState {
  ENGINE_COMPONENT(Running)

 public:
  ENGINE_NESTED_ENUM(RunPositions, int, ground, station, train, movingTrain, stone, flowerBed, air)

  static Running* Instance();
  // Raised for lane-change and turn swipes (the tutorial listens).
  static engine::Event<SwipeDir>& OnSwipeEvent();
  // All swipes are ignored (an environment cut-scene holds the runner).
  static bool& MoveOutCtl();
  // Only up and down swipes count.
  static bool& NoRightAndLeftCtl();
  // The runner in an outer lane changes to the middle one at the run's lane-change speed (the
  // cut-scenes when they switch cameras, and the pickup that forces it).
  static void ForceMoveMid();

  float cameraFOV = 60;
  float characterChangeTrackLength = 30;
  RunPositions currentRunPosition = RunPositions::ground;
  bool lastOnGrounded = false;
  bool willTurnNextSegment = false;
  engine::Vector3 tunnelStartPos;
  float tunnelTotalDistance = 300;

  template <class A>
  void Fields(A& a) {
    a("cameraFOV", cameraFOV);
    a("characterChangeTrackLength", characterChangeTrackLength);
  }

  bool Pause() const { return pause_; }
  void Pause(bool p) { pause_ = p; }

  engine::Routine Begin() override;
  void HandleCriticalHit(DieType dieType) override;
  void HandleLean(float offset) override;
  void HandleSwipe(SwipeDir swipeDir) override;

  void UpdateGroundTag(engine::Transform* characterTransform);
  void UpdateInAirRunPosition();
  void UpdateRunStateMeters();
  void OnWillTurnNextSegment(TrackPiece* piece, int segment);
  void OnDoTurnEnd(TrackPiece* piece, int segment);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SideSwipe(SwipeDir dir);
  Game* game_ = nullptr;
  Character* character_ = nullptr;
  bool pause_ = false;
  uint64_t willTurnId_ = 0, doTurnEndId_ = 0;
  bool subscribed_ = false;
};

// The arc of a long jump of unit height over unit length.
struct ObliqueMotion {
  static float CalcHeight(float t) { return 4 * t * (1 - t); }
  static float CalcTA(float h);
  static float CalcTB(float h);
};
