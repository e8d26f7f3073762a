#pragma once
// The coin placements inside track pieces (single spots, straight lines, jump arcs, bound-jump
// arcs, moving coins) and the managers that lay coins outside pieces (rows of jump coins and the
// flight trail). Each borrows coins from the CoinPool when activated and returns them when
// deactivated.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "src/track/BaseO.h"

class TrackObject;
class CoinPool;
class CoinLineManager;
class BoundJumpCoinManager;
class Flypack;

// Borrowed coins handed back to the pool: deactivated, returned, list cleared.
void ReturnCoins(std::vector<engine::Ref<TrackObject>>& coins);

class CoinPlaceholder : public BaseO {
  ENGINE_COMPONENT(CoinPlaceholder)

 public:
  // Makes sure the pool (and the flight trail it serves) exists before any run.
  void Awake() override;
  engine::Ref<TrackObject> coin;

  void OnActivate() override;
  void OnDeactivate() override;
};

class CoinLine : public BaseO {
  ENGINE_COMPONENT(CoinLine)

 public:
  // Makes sure the pool (and the flight trail it serves) exists before any run.
  void Awake() override;
  float length = 100;
  float coinSpacing = 15;
  float topLevelHight = 70;
  std::vector<engine::Ref<TrackObject>> activeCoins;

  template <class A>
  void Fields(A& a) {
    a("length", length);
    a("coinSpacing", coinSpacing);
    a("topLevelHight", topLevelHight);
  }

  void OnActivate() override;
  void OnDeactivate() override;
  void ToggleCoinVisibility(bool active);
  // Hands the coins back to the pool.
  void RemoveCoins();
};

class CoinLineManager : public engine::Component {
  ENGINE_COMPONENT(CoinLineManager)

 public:
  static CoinLineManager* Instance();
  std::vector<engine::Ref<CoinLine>> topLevelPlaced;

  void AddLine(CoinLine* line);
  void RemoveLine(CoinLine* line);
  void ClearTopLevelLines();
  void ToggleLines(bool active);
  void Reset() { topLevelPlaced.clear(); }
};

// Coins along a jump arc over an obstacle, spread over the jump for the current speed.
class CoinJumpCurve : public BaseO {
  ENGINE_COMPONENT(CoinJumpCurve)

 public:
  // Makes sure the pool (and the flight trail it serves) exists before any run.
  void Awake() override;
  float curveOffset = 0;
  float coinSpacing = 15;
  float beginRatio = 0;
  float endRatio = 1;
  int activation = 0;
  std::vector<engine::Ref<TrackObject>> coins;

  template <class A>
  void Fields(A& a) {
    a("curveOffset", curveOffset);
    a("coinSpacing", coinSpacing);
    a("beginRatio", beginRatio);
    a("endRatio", endRatio);
  }

  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;
  // The world point of the arc at ratio r (0 take-off, 1 landing) for a run speed.
  engine::Vector3 CalcJumpCurve(float ratio) const;
  engine::Vector3 CalcJumpCurve(float ratio, float speed) const;
  // Spreads the coins evenly over the whole jump at that speed.
  void PositionCoins(float forSpeed);
  bool Subscribed() const { return speedChangedId_ != 0; }

 private:
  float JumpLength(float speed) const;
  uint64_t speedChangedId_ = 0;
};

class BoundJumpCoins : public BaseO {
  ENGINE_COMPONENT(BoundJumpCoins)

 public:
  std::string poolName = "Coin";
  float deltaX = 0;
  int rows = 18;
  int startRowPosition = 3;
  int endRowPosition = 10;
  int randomPickupPosition = -1;
  engine::AnimationCurve coinX;
  float jumpHeight = 70;
  float jumpDistance = 400;
  std::vector<engine::Ref<TrackObject>> activeobjs;

  template <class A>
  void Fields(A& a) {
    a("poolName", poolName);
    a("deltaX", deltaX);
    a("rows", rows);
    a("startRowPosition", startRowPosition);
    a("endRowPosition", endRowPosition);
    a("randomPickupPosition", randomPickupPosition);
    a("coinX", coinX);
    a("jumpHeight", jumpHeight);
    a("jumpDistance", jumpDistance);
  }

  void Awake() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void ToggleCoinVisibility(bool active);
};

class BoundJumpCoinManager : public engine::Component {
  ENGINE_COMPONENT(BoundJumpCoinManager)

 public:
  static BoundJumpCoinManager* Instance();
  std::vector<engine::Ref<BoundJumpCoins>> topLevelPlaced;

  void Add(BoundJumpCoins* arc);
  void Remove(BoundJumpCoins* arc);
};

// A coin that moves with its track object; put back where it was built at every activation.
class MovingCoin : public BaseO {
  ENGINE_COMPONENT(MovingCoin)

 public:
  engine::Vector3 originePos;
  engine::Ref<engine::Transform> coin;

  void Awake() override;
  void OnActivate() override;
  void OnDeactivate() override;
};

// Rows of coins for the spring jump.
class JumpCoinsManager {
 public:
  static JumpCoinsManager& Instance();
  std::vector<engine::Ref<TrackObject>> coins;

  // Three coins at lane offsets 0, 20 and 40 at distance z, raised by height.
  void placeRow(float z, float height);
  void MoveCoin(engine::Vector3 position);
  void ReleaseCoins() { ReturnCoins(coins); }
};

// The coin trail in the sky during a flight, laid one coin per frame.
class InAirCoinsManager : public engine::Component {
  ENGINE_COMPONENT(InAirCoinsManager)

 public:
  static InAirCoinsManager* Instance();
  float stayInTrackDistance = 60;
  float coinDistance = 30;
  std::vector<engine::Ref<TrackObject>> coins;
  // Lateral position by distance, rebuilt at each spawn.
  engine::AnimationCurve curve;

  template <class A>
  void Fields(A& a) {
    a("stayInTrackDistance", stayInTrackDistance);
    a("coinDistance", coinDistance);
  }

  void Spawn(float startZ, float length, float height);
  // Returns the coins laid so far; a trail still being laid goes on.
  void ReleaseCoins() { ReturnCoins(coins); }
  // The lane draw of the trail (−1, 0 or +1); tests replace it.
  std::function<int()> laneStep;

 private:
  engine::Routine LayTrail(float startZ, float length, float height);
};
