#pragma once
// The scene's single track generator: the registry of environment tracks, the current track,
// the run's root and first pieces, the laid (active) pieces, recycling behind the runner, flight
// and tutorial pieces, clearing obstacles ahead, environment switches within a run, and the lane
// and position answers of the run code. It lives in the main scene for the application's life.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "src/common/EnvType.h"
#include "src/track/TrackPieceType.h"

class Track;
class TrackPiece;
class TrackPieceController;
struct Environment;
struct SubEnv;
namespace engine {
class Material;
}

// A pair of materials by key (a material name) for the distance fade of scenery.
struct TrackRenderer {
  std::string key;
  std::string opaqueMaterial;   // resource path
  std::string fadeoutMaterial;  // resource path

  template <class A>
  void Fields(A& a) {
    a("key", key);
    a("opaqueMaterial", opaqueMaterial);
    a("fadeoutMaterial", fadeoutMaterial);
  }
};

class TrackController : public engine::Component {
  ENGINE_COMPONENT(TrackController)

 public:
  // Found by type on first use and cached; null when the scene has none.
  static TrackController* Instance();

  std::map<EnvType, engine::Ref<Track>> trackDict;
  engine::Ref<Track> currentTrack;
  int sizePerJetpact = 180;
  bool limitTurns = true;
  std::vector<int> chestZ = {3500, 11000, 25000, 48000, 110000};
  EnvType firstEnvType = EnvType::Forest;
  int MinDistanceBetweenJunctions = 0;
  int MaxDistanceBetweenTurns = 0;
  int MinDistanceBetweenTurns = 0;
  int NumberOfTracks = 0;
  float AheadDistance = 0;
  float AheadAlpha = 0;
  float TrackSpacing = 0;
  std::vector<TrackRenderer> TrackRenderers;
  std::vector<engine::Ref<TrackPiece>> activeTrackPieces;
  std::vector<engine::Ref<TrackPiece>> trackPiecesForDeactivation;
  std::vector<TrackPieceType> QueueList;
  bool firstTrackPiece = true;
  int nextChestIndex = 0;
  bool willChangeMainMusic = false;
  bool showInvincibleRecursiveVisibility = false;
  bool canLayChest = true;
  EnvType forceNextEnvType = EnvType::Mine;
  EnvType nextEnvType = EnvType::Mine;
  int taskSet = 0;
  TrackPieceController* trackPieces = nullptr;
  engine::Ref<TrackPiece> FlyOnFirstTrackPiece;
  float FlyOnCharacterZ = 0;
  engine::Ref<engine::Transform> target;

  template <class A>
  void Fields(A& a) {
    a("sizePerJetpact", sizePerJetpact);
    a("limitTurns", limitTurns);
    a("chestZ", chestZ);
    a("firstEnvType", firstEnvType);
    a("TrackRenderers", TrackRenderers);
  }

  void Awake() override;
  // Carries on the recycling of the pieces left behind, a few relays a frame.
  void Update() override;

  // Relays switched off per frame for the pieces being recycled.
  static constexpr int kRecycleRelaysPerFrame = 4;

  // ---- run lifecycle ----
  void Restart();
  TrackPiece* CreateTrackRoot(EnvType envType);
  void LayTrackPieces();
  float LayJetpackPieces(float characterZ, float flyLength, bool alternate);
  // Takes the pieces left far enough behind off the track; their recycling is spread over the
  // next frames (Update).
  void CleanupTrackPieces(float characterZ);
  // Finishes every recycling under way at once.
  void FinishRecycling();
  // Pieces taken off the track whose recycling is not done yet.
  size_t RecyclingPieces() const { return recycling_.size(); }
  void ChangeTintValueAndBackgroundMusic(bool start);
  void LayEmptyPieces(float characterZ, float removeDistance);
  void RemovePieceObstacles(float removeDistance);
  void ChangeToNextEnvironment(bool isContinue);
  void ChangeEnvironment(Track* track, bool isContinue);
  void End();
  void DeactivateTrackPieces();
  void SetStartCity();
  void AddTrack(EnvType envType, Track* track);
  void RemoveTrack(EnvType envType);

  // The look-ahead of the track follower: walks the laid chain from piece and extends it until
  // at least 3 pieces and aheadDistance lie ahead (length and turn start at 0).
  void LayTrackChunks(TrackPiece* piece, float z, float aheadDistance, int length, int turn);

  // ---- queries ----
  engine::Vector3 GetPosition(float x, float z) const;
  float GetTrackX(int trackIndex) const;
  float GetDistanceSinceCharacterOrigin(engine::Vector3 position) const;
  void MoveCharacterOriginPoint(engine::Vector3 oldForward, engine::Vector3 forward, float z);
  float GetLastCheckPoint(float characterZ) const;
  const SubEnv* GetSubScene(int subId) const;
  Environment* GetCurrentEnvironment() const;
  EnvType CuurentEnvType() const;
  int SubtrackId() const;
  bool IsRunningOnTutorialTrack() const { return isRunningOnTutorialTrack_; }
  void SetIsRunningOnTutorialTrack(bool on) { isRunningOnTutorialTrack_ = on; }
  const std::vector<engine::Ref<TrackPiece>>& ActiveTrackPieces() const {
    return activeTrackPieces;
  }
  std::shared_ptr<engine::Material> GetMaterial(bool useOpaque, const std::string& key);
  void SetEnvSetLimitData(EnvType envType);
  Environment* NextLevelWithUnlockEnvironment(int level) const;
  Environment* GetEnvironmentWithLockedLevel(int level) const;
  // Whether the piece is in activeTrackPieces.
  bool IsLaid(const TrackPiece* piece) const;
  // The environment the run starts in: start-up's choice, else firstEnvType.
  EnvType StartEnvType() const;

 private:
  struct RendererEntry {
    TrackRenderer data;
    std::shared_ptr<engine::Material> opaque, fadeout;
    bool loaded = false;
  };
  void TakeTrack(Track* track);
  void StopPieceActivations();
  void RecyclePiece(TrackPiece* piece);
  std::map<std::string, RendererEntry> trackRendererDict_;
  std::vector<engine::Ref<TrackPiece>> recycling_;  // oldest first
  bool isRunningOnTutorialTrack_ = false;
};
