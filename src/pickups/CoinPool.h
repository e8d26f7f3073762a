#pragma once
// The one shared pool of coins. Track pieces hold only coin placements; each borrows coins here
// when its piece is laid and gives them back when the piece is recycled, and the flight and jump
// states borrow from the same pool. Spare coins drain a few at a time so the pool shrinks without
// a frame spike. The pool also turns every spinning pickup in one pass a frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/track/BaseO.h"

class TrackObject;

// A pickup that spins about the up axis, out of phase with pickups at other distances.
class PickupRotate : public BaseO {
  ENGINE_COMPONENT(PickupRotate)

 public:
  engine::Ref<engine::Transform> target;
  float speed = 180;
  float rotatePhase = 0.9f;
  float z = 0;

  template <class A>
  void Fields(A& a) {
    a("target", target);
    a("speed", speed);
    a("rotatePhase", rotatePhase);
  }

  void Awake() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void PhasedRotate(double gameTime);

  // What the main camera sees: in front of it and within its cull distance for the pickups.
  struct SightVolume {
    bool valid = false;  // no camera: every pickup counts as seen
    engine::Vector3 position, forward;
    float limit = 0;  // distance along the view (or from the camera when spherical)
    bool spherical = false;
  };
  // A pickup's size beyond its centre, so one half in view still turns.
  static constexpr float kSightMargin = 15;
  // How far behind the runner a pickup leaves the turning list; the camera follows closer.
  static constexpr float kBehindRunner = 60;
  // Whether the pickup, standing at `at`, is in that view.
  bool InSight(const SightVolume& v, engine::Vector3 at) const;

 private:
  friend class CoinPool;
  // In the pool's list: hundreds of coins register, so membership is not searched for.
  bool listed_ = false;
  // The pickup's own transform, which the pool reads for every pickup every frame.
  engine::Transform* self_ = nullptr;
};

class CoinPool : public engine::Component {
  ENGINE_COMPONENT(CoinPool)

 public:
  // The scene's pool; when the scene has none, one is made (kept across scene loads) so the
  // placements always have coins to lend.
  static CoinPool* Instance();

  // Resource path of the coin template cloned when the free list is empty.
  std::string coinPrefab = "Prefabs/Pickups/Coin";
  int numDeletedPerCleanup = 4;
  float cleanupIntervalInSeconds = 5;
  std::vector<engine::Ref<PickupRotate>> activeRotatePickups;
  // Active spinners the runner has left behind: not turned, and looked at again a few a frame
  // in case the runner comes back past them.
  std::vector<engine::Ref<PickupRotate>> passedRotatePickups;
  std::vector<engine::Ref<TrackObject>> coins;
  int numberOfActiveCoins = 0;
  int numberOfActiveCoins_high = 0;
  engine::Vector3 spawnPoint{0, -30000, 0};

  template <class A>
  void Fields(A& a) {
    a("coinPrefab", coinPrefab);
    a("numDeletedPerCleanup", numDeletedPerCleanup);
    a("cleanupIntervalInSeconds", cleanupIntervalInSeconds);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // The main camera's view for this frame's turning.
  PickupRotate::SightVolume Sight();

  // A coin switched on but not yet activated; the caller parents and places it, then calls
  // TrackObject::Activate. `from` names the caller and has no effect.
  TrackObject* GetCoin(std::string_view from);
  // Takes back coins the caller has already deactivated.
  void Put(TrackObject* coin);
  void Put(const std::vector<engine::Ref<TrackObject>>& list);
  // One clean-up step: destroys up to numDeletedPerCleanup + 1 spare coins, last first.
  void CleanupStep();
  // While coins are lent, spare coins below this are made one a frame, ahead of the laying that
  // would otherwise clone a whole line's worth in one frame.
  static constexpr int kSpareReserve = 32;
  // One reserve step: at most one coin made.
  void ReserveStep();
  void AddActiveRotatePickups(PickupRotate* p);
  void RemoveActiveRotatePickups(PickupRotate* p);
  // Every coin the pool made and has not destroyed: spare plus lent.
  int CoinsAlive() const { return static_cast<int>(coins.size()) + numberOfActiveCoins; }

 private:
  engine::Routine Cleanup();
  engine::GameObject* MakeCoin();
  bool warnedMissing_ = false;
  size_t passedNext_ = 0;          // the next passed spinner to look at again
  uint64_t releasedSeen_ = ~0ull;  // objects gone when the free list was last cleared of empties
};
