#pragma once
// A pooled chunk of track: its authored data, its place in the laid chain, the sampled path the
// runner follows, the segment events raised as the runner advances, the activation of its
// content when laid, and recycling.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "src/track/CheckPoint.h"
#include "src/common/EnvType.h"
#include "src/track/PieceTypeDefine.h"

class Node;
class Track;
class TrackObject;
class TrackPieceData;

// One flag per lane.
struct TrackIdxPro {
  bool left = false;
  bool mid = false;
  bool right = false;

  template <class A>
  void Fields(A& a) {
    a("left", left);
    a("mid", mid);
    a("right", right);
  }
};

class TrackPiece : public engine::Component {
  ENGINE_COMPONENT(TrackPiece)

 public:
  using TrackCheckPoint = ::TrackCheckPoint;
  using SegmentEvent = engine::Event<TrackPiece*, int>;
  // What GetNextCheckPoint_Type answers: nothing, a lane or a distance.
  using CheckPointValue = std::variant<std::monostate, int, float>;

  // ---- authored ----
  int subscene = 0;
  bool isNative = true;
  TrackPieceType trackPieceType = TrackPieceType::ZStaight;
  TrackSceneType trackSceneType = TrackSceneType::None;
  float zSize = 40;
  int probability = 1;
  float zMinimum = 0;
  bool zMaximumActive = false;
  float zMaximum = 0;
  std::vector<TrackCheckPoint> CheckPoints;
  bool isSingleChainPiece = false;
  EnvType nextEnvType = EnvType::None;
  int nextSubEnv = 1;
  engine::Ref<TrackPiece> forceNextTrack;
  bool IsforceNext = false;
  bool NoClearOb = false;
  bool CloseCharControllerInSlope = true;
  bool IsalwaysTurn = false;
  TrackIdxPro NoCharCtlCollider;
  // Invincibility markers (components of the distance-fade kind) and effects, from piece data.
  std::vector<engine::Ref<engine::Component>> InvincibleObjects;
  std::vector<engine::Ref<engine::Transform>> InvincibleEffects;

  template <class A>
  void Fields(A& a) {
    a("subscene", subscene);
    a("isNative", isNative);
    a("trackPieceType", trackPieceType);
    a("trackSceneType", trackSceneType);
    a("zSize", zSize);
    a("probability", probability);
    a("zMinimum", zMinimum);
    a("zMaximumActive", zMaximumActive);
    a("zMaximum", zMaximum);
    a("CheckPoints", CheckPoints);
    a("isSingleChainPiece", isSingleChainPiece);
    a("nextEnvType", nextEnvType);
    a("nextSubEnv", nextSubEnv);
    a("forceNextTrack", forceNextTrack);
    a("IsforceNext", IsforceNext);
    a("NoClearOb", NoClearOb);
    a("CloseCharControllerInSlope", CloseCharControllerInSlope);
    a("IsalwaysTurn", IsalwaysTurn);
    a("NoCharCtlCollider", NoCharCtlCollider);
  }

  // ---- run time ----
  std::vector<engine::Ref<TrackObject>> objects;
  std::vector<engine::Ref<CheckPoint>> points;
  bool hasSorted = false;
  // A copy of the type's definition, taken when created.
  std::optional<PieceTypeDefine> define;
  std::shared_ptr<Node> node;
  struct HiddenObstacle {
    engine::Ref<engine::Transform> transform;
    engine::Vector3 localPosition;
  };
  std::vector<HiddenObstacle> hiddenObstacles;
  engine::Ref<TrackPieceData> pieceData;
  std::vector<engine::Ref<engine::Transform>> PathLocations;
  std::vector<engine::Ref<engine::Transform>> Alternate_PathLocations;
  std::vector<engine::Vector3> GeneratedPath;
  std::vector<engine::Vector3> Alternate_GeneratedPath;
  float GeneratedPathLength = 0;
  float Alternate_GeneratedPathLength = 0;
  bool UseAlternaterGeneratedPath = false;
  float EstimateLength = 0;
  engine::Ref<TrackPiece> PreviousTrackPiece;
  engine::Ref<TrackPiece> NextTrackPiece;
  engine::Ref<TrackPiece> Alternate_NextTrackPiece;
  int lastTurntype = -1;
  std::optional<std::vector<TrackPieceType>> PostPieces;
  float lastZ = 0;
  float DistanceSinceLastEnvironmentChange = 0;
  float DistanceSinceLastPortalZ = 0;
  float DistanceSinceLastSubEnvChange = 0;
  float DistanceSinceLastJunction = 0;
  float DistanceSinceLastTurn = 0;

  bool IsActive() const { return isActive_; }
  void SetIsActive(bool on) { isActive_ = on; }
  int CurrentSegment() const { return currentSegment_; }
  // Stores the segment and raises the segment events.
  void SetCurrentSegment(int s);

  // ---- set-up ----
  void Awake() override;
  Track* OwnerTrack() const;

  // ---- type tests (an error and false without a definition) ----
  bool IsSquare() const;
  bool IsTurn() const;
  bool IsTurnLeft() const;
  bool IsTurnRight() const;
  bool IsJunction() const;
  bool IsSlope() const;
  bool IsNormal() const;
  bool IsStaingtAndZslop() const;
  bool IsEnvironmentEndToStart() const;
  bool IsSubEnvEndToStart() const;
  bool IsIntro() const;
  bool IsChest() const;
  bool IsJetpackLanding() const;
  bool IsAlwaysTurnOnActive() const;
  // The definition's category; Normal without one.
  TrackPieceTypeCategory Category() const;

  // ---- lifecycle ----
  // The freshly laid state: active, distances and segment 0, path flag off, links cleared.
  void Activate();
  // Recycles: relays deactivated, markers hidden, moved to y = -100000, component off.
  void Deactivate();
  void Restart();
  // Recycling spread over frames, for the pieces left behind as the runner goes on: the piece
  // leaves the track at once (off, and free to be laid again: a draw finishes it first), then
  // RecycleStep switches its relays off a few a frame and parks it after the last one. Deactivate
  // does the whole of it at once.
  void BeginRecycle();
  // Deactivates up to `budget` relays; true once the piece is parked.
  bool RecycleStep(int budget);
  // The rest of a recycling begun, at once; nothing when none is under way.
  void FinishRecycle();
  bool RecyclePending() const { return recyclePending_; }
  // Activates the relays of the active objects at once (the run's root and intro pieces).
  void ActiveObject();
  // The activation of a laid piece, run as a routine on the generator.
  static engine::Routine ActivationSequence(engine::Ref<TrackPiece> piece);

  // ---- path ----
  // Rebuilds both sampled paths; false (with the reason) when the piece has a successor but no
  // main path.
  bool CreateSpline(std::string* error = nullptr);
  // The world point at run distance z and lateral offset x (x = 20 is the path itself) on the
  // main or second branch, with the segment index as w; trans, when given, faces the segment.
  engine::Vector4 GetPosition(float x, float z, engine::Transform* trans, bool alternate) const;
  // The path the runner follows on this piece.
  const std::vector<engine::Vector3>& CurrentPath() const {
    return UseAlternaterGeneratedPath ? Alternate_GeneratedPath : GeneratedPath;
  }
  // Length in run distance as the generator counts it.
  float LayLength() const;

  // ---- obstacles, markers, check points ----
  void DeactivateObstacles(float maxZ);
  void RestoreHiddenObstacles();
  void ShowInvincibleRecursiveVisibility(bool enable, bool inChildren);
  float GetLastCheckPoint_Z(float characterZ) const;
  CheckPointValue GetNextCheckPoint_Type(const std::string& type, float characterZ) const;

  // ---- shared segment events ----
  static SegmentEvent& onWillTurnNextSegment();
  static SegmentEvent& onDoTurn();
  static SegmentEvent& onDoTurnEnd();
  static SegmentEvent& onEnvSetChange();

 private:
  const PieceTypeDefine* Def(const char* test) const;
  void ShowMarkers(bool enable);
  void HideWalk(engine::Transform* o, float maxZ);

  bool isActive_ = false;
  bool recyclePending_ = false;
  size_t recycleNext_ = 0;  // the next relay to switch off
  uint64_t activations_ = 0;
  int currentSegment_ = 0;
  engine::Ref<Track> track_;
};
