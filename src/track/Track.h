#pragma once
// The root of an environment scene's track: lane geometry, the moving origin of the runner's
// coordinates, the environment and sub-environment records and the pool of pre-placed pieces.
// When created it registers with the generator, replacing the track registered before.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "src/track/Environment.h"
#include "src/track/TrackPieceType.h"

class TrackPiece;

class Track : public engine::Component {
  ENGINE_COMPONENT(Track)

 public:
  using Pool = std::map<TrackPieceType, std::vector<engine::Ref<TrackPiece>>>;

  EnvType envType = EnvType::Mine;
  engine::Ref<engine::Transform> origin;
  engine::Ref<engine::Transform> trackLeft;
  engine::Ref<engine::Transform> trackRight;
  int numberOfTracks = 3;
  float cleanUpDistance = 2000;
  float aheadDistance = 700;
  float aheadAlpha = 600;
  float trackSpacing = 0;  // computed from the outer lane markers

  template <class A>
  void Fields(A& a) {
    a("envType", envType);
    a("origin", origin);
    a("trackLeft", trackLeft);
    a("trackRight", trackRight);
    a("numberOfTracks", numberOfTracks);
    a("cleanUpDistance", cleanUpDistance);
    a("aheadDistance", aheadDistance);
    a("aheadAlpha", aheadAlpha);
  }

  std::vector<std::shared_ptr<SubEnv>> subEnvs;
  // Each list ordered by zMinimum, ascending.
  Pool TrackPieces;

  void Awake() override;
  // The environment record; null when it could not be loaded.
  Environment* GetEnvironment() const { return environment_.get(); }
  std::shared_ptr<Environment> EnvironmentRecord() const { return environment_; }
  // Whether the set-up finished (the record was found).
  bool IsSetUp() const { return setUp_; }

  // Called by each piece when it is created.
  void AddToChunks(TrackPiece* newPiece);
  void AddToDict(TrackPiece* tp);
  // Out of range (or no sub-environments): an error and entry 0, or a default record.
  const SubEnv& GetSubEnv(int subOrder) const;
  // Parks every pool piece at y = -30000 and resets the origin.
  void Restart();
  void ResetOriginPoint();
  void MoveCharacterOriginPoint(engine::Vector3 oldForward, engine::Vector3 forward, float z);
  engine::Vector3 GetPosition(float x, float z, engine::Transform* target) const;
  float GetTrackX(int trackIndex) const { return trackSpacing * static_cast<float>(trackIndex); }
  float GetDistanceSinceCharacterOrigin(engine::Vector3 position, engine::Vector3 forward) const;
  // Every pooled piece, in pool order.
  std::vector<TrackPiece*> AllPieces() const;

  static constexpr float kParkedY = -30000;

 private:
  bool Validate(TrackPiece* piece) const;
  std::shared_ptr<Environment> environment_;
  SubEnv defaultSubEnv_;
  bool setUp_ = false;
};
