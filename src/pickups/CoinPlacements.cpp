/*
 * Lays coins borrowed from the CoinPool and hands them back. Placements inside track pieces lay
 * theirs in OnActivate and return them in OnDeactivate, so each keeps references to what it
 * borrowed. Jump arcs also listen to the game's speed while active and move their coins to fit it.
 * The line and arc managers hold lists of placements so that these can be shown, hidden or
 * dropped, while the jump rows and the flight trail own their coins until ReleaseCoins is called.
 */
#include "src/pickups/CoinPlacements.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/pickups/Coin.h"
#include "src/pickups/CoinPool.h"
#include "src/profile/Utils.h"
#include "src/run/Character.h"
#include "src/run/Flypack.h"
#include "src/run/Game.h"
#include "src/run/SceneInstance.h"
#include "src/track/TrackController.h"
#include "src/track/TrackObject.h"

ENGINE_DEFINE_COMPONENT(CoinPlaceholder)
ENGINE_DEFINE_COMPONENT(CoinLine)
ENGINE_DEFINE_COMPONENT(CoinLineManager)
ENGINE_DEFINE_COMPONENT(CoinJumpCurve)
ENGINE_DEFINE_COMPONENT(BoundJumpCoins)
ENGINE_DEFINE_COMPONENT(BoundJumpCoinManager)
ENGINE_DEFINE_COMPONENT(MovingCoin)
ENGINE_DEFINE_COMPONENT(InAirCoinsManager)

namespace {

// A borrowed coin under parent at a world position, unrotated and unit-sized, then activated.
TrackObject* Lay(CoinPool& pool, std::string_view from, engine::Transform* parent,
                 engine::Vector3 world) {
  // A pooled coin may still carry the rotation and scale of its last use, so both are reset under
  // the new parent. Activation comes last, once the coin is in place, and there a Coin draws
  // single or double anew.
  TrackObject* coin = pool.GetCoin(from);
  engine::Transform* t = coin->transform();
  t->SetParent(parent, true);
  t->SetPosition(world);
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale(engine::Vector3::One());
  coin->Activate();
  return coin;
}

}  // namespace

void CoinPlaceholder::Awake() {
  CoinPool::Instance();
  BaseO::Awake();
}

void CoinLine::Awake() {
  CoinPool::Instance();
  BaseO::Awake();
}

void CoinJumpCurve::Awake() {
  CoinPool::Instance();
  BaseO::Awake();
}

// The list is the placement's record of what it borrowed, so it is cleared only after the pool has
// received it. Without a pool the coins are still deactivated and the list emptied.
void ReturnCoins(std::vector<engine::Ref<TrackObject>>& coins) {
  for (const auto& c : coins)
    if (TrackObject* t = c.Get()) t->Deactivate();
  if (CoinPool* pool = CoinPool::Instance()) pool->Put(coins);
  coins.clear();
}

// ---------------------------------------------------------------- CoinPlaceholder

void CoinPlaceholder::OnActivate() {
  CoinPool* pool = CoinPool::Instance();
  if (!pool) return;
  coin = Lay(*pool, "CoinPlaceholder", transform(), transform()->Position());
}

void CoinPlaceholder::OnDeactivate() {
  // Nothing was laid, or it has already been returned: the Reset below makes a repeated
  // deactivation do nothing.
  TrackObject* c = coin.Get();
  if (!c) return;
  c->Deactivate();
  if (CoinPool* pool = CoinPool::Instance()) pool->Put(c);
  coin.Reset();
}

// ---------------------------------------------------------------- CoinLine

void CoinLine::OnActivate() {
  if (length <= 0) return;
  CoinPool* pool = CoinPool::Instance();
  if (!pool) return;
  const engine::Vector3 origin = transform()->Position();
  const engine::Vector3 forward = transform()->Forward();
  // A spacing that is not positive would never reach the end: it lays the first coin only.
  const float step = coinSpacing > 0 ? coinSpacing : length;
  // The end is exclusive. Length 100 with spacing 15 lays seven coins, at 0 to 90; length 90 lays
  // six, the last at 75.
  for (float d = 0; d < length; d += step)
    activeCoins.emplace_back(Lay(*pool, "CoinLine", transform(), origin + forward * d));
}

void CoinLine::RemoveCoins() {
  ReturnCoins(activeCoins);
}

void CoinLine::OnDeactivate() {
  RemoveCoins();
  // Only a line whose world height is above topLevelHight leaves the manager's list here. Its
  // coins are already returned by then, so the visibility change in RemoveLine finds an empty
  // list.
  if (transform()->Position().y > topLevelHight)
    if (CoinLineManager* m = CoinLineManager::Instance()) m->RemoveLine(this);
}

void CoinLine::ToggleCoinVisibility(bool active) {
  for (const auto& c : activeCoins) {
    Coin* coin = c ? c->GetComponent<Coin>() : nullptr;
    if (!coin) return;
    coin->SetVisible(active);
  }
}

// ---------------------------------------------------------------- CoinLineManager

CoinLineManager* CoinLineManager::Instance() {
  // Asking for the pool can bring the manager into the scene, hence the second lookup. The result
  // may still be null, and callers must check it.
  if (CoinLineManager* m = SceneInstance<CoinLineManager>()) return m;
  CoinPool::Instance();
  return SceneInstance<CoinLineManager>();
}

void CoinLineManager::AddLine(CoinLine* line) {
  if (line) topLevelPlaced.emplace_back(line);
}

void CoinLineManager::RemoveLine(CoinLine* line) {
  // The line is shown again before it leaves the list, because ToggleLines no longer reaches it
  // afterwards.
  if (line) line->ToggleCoinVisibility(true);
  auto it = std::find_if(topLevelPlaced.begin(), topLevelPlaced.end(),
                         [line](const auto& r) { return r.Get() == line; });
  if (it != topLevelPlaced.end()) topLevelPlaced.erase(it);
}

void CoinLineManager::ToggleLines(bool active) {
  for (const auto& l : topLevelPlaced)
    if (CoinLine* line = l.Get()) line->ToggleCoinVisibility(active);
}

void CoinLineManager::ClearTopLevelLines() {
  for (const auto& l : topLevelPlaced)
    if (CoinLine* line = l.Get()) {
      // Coins are made visible before they go back, so that a line hidden by ToggleLines does not
      // hand hidden coins to the pool. Neither call changes topLevelPlaced, which is emptied after
      // the loop.
      line->ToggleCoinVisibility(true);
      line->RemoveCoins();
    }
  Reset();
}

// ---------------------------------------------------------------- CoinJumpCurve

float CoinJumpCurve::JumpLength(float speed) const {
  Character* c = Character::Instance();
  // Without a character the length is 0, and OnActivate then lays no coins.
  return c ? c->JumpLength(speed, c->jumpHeightNormal) : 0;
}

engine::Vector3 CoinJumpCurve::CalcJumpCurve(float ratio, float speed) const {
  Character* c = Character::Instance();
  float height = c ? c->jumpHeightNormal : 0;
  float length = JumpLength(speed);
  engine::Transform* t = transform();
  // The height term is a parabola: ratio 0.5 gives 4 * 0.5 * 0.5 = 1, the full jump height, and
  // 0.25 gives 0.75 of it. curveOffset slides the arc along the forward axis; at 0.5 the peak
  // stands right above the placement.
  return t->Position() + t->Forward() * (length * (ratio - curveOffset)) +
         t->Up() * (4 * ratio * (1 - ratio) * height);
}

engine::Vector3 CoinJumpCurve::CalcJumpCurve(float ratio) const {
  Game* g = Game::Instance();
  return CalcJumpCurve(ratio, g ? g->currentLevelSpeed : 0);
}

void CoinJumpCurve::OnActivate() {
  if (activation == 1)
    engine::Log::Info("CoinJumpCurve has been activate twice. " + Utils::GetLongName(transform()),
                      this);
  ++activation;
  Game* game = Game::Instance();
  CoinPool* pool = CoinPool::Instance();
  if (pool) {
    const float speed = game ? game->currentLevelSpeed : 0;
    const float length = JumpLength(speed);
    if (length > 0 && coinSpacing > 0)
      for (float d = length * beginRatio; d < length * endRatio; d += coinSpacing)
        coins.emplace_back(
            Lay(*pool, "CoinJumpCurve", transform(), CalcJumpCurve(d / length, speed)));
  }
  // One subscription however often the arc is activated, so one deactivation removes it.
  if (game && speedChangedId_ == 0)
    speedChangedId_ =
        game->OnSpeedChanged.Add(engine::WhileAlive(this, [this](float s) { PositionCoins(s); }));
}

void CoinJumpCurve::PositionCoins(float forSpeed) {
  const size_t n = coins.size();
  // A single coin has no spread: it stays where it is.
  if (n < 2) return;
  // Five coins get the ratios 0, 0.25, 0.5, 0.75 and 1, so the first sits at take-off and the last
  // at landing. Dividing by n - 1 relies on the check above.
  for (size_t i = 0; i < n; ++i)
    if (TrackObject* c = coins[i].Get())
      c->transform()->SetPosition(
          CalcJumpCurve(static_cast<float>(i) / static_cast<float>(n - 1), forSpeed));
}

void CoinJumpCurve::OnDeactivate() {
  // Unsubscribing comes first, so no speed change can move coins that are on their way back to the
  // pool.
  if (speedChangedId_ != 0) {
    if (Game* g = Game::Instance()) g->OnSpeedChanged.Remove(speedChangedId_);
    speedChangedId_ = 0;
  }
  for (const auto& c : coins)
    if (TrackObject* t = c.Get()) t->Deactivate();
  // Pieces deactivate every placement when they are recycled, laid or not.
  if (activation > 0) --activation;
  if (CoinPool* pool = CoinPool::Instance()) pool->Put(coins);
  coins.clear();
}

void CoinJumpCurve::OnDestroy() {
  // Covers an arc destroyed while still subscribed; after OnDeactivate the id is 0 and nothing is
  // left to remove.
  if (speedChangedId_ == 0) return;
  if (Game* g = SceneInstance<Game>()) g->OnSpeedChanged.Remove(speedChangedId_);
  speedChangedId_ = 0;
}

// ---------------------------------------------------------------- BoundJumpCoins

void BoundJumpCoins::Awake() {
  if (!CoinPool::Instance()) {
    engine::Log::Warning("The PoolManager has not a " + poolName + " spawnPool!!!", this);
    return;
  }
  BaseO::Awake();
}

void BoundJumpCoins::OnActivate() {
  CoinPool* pool = CoinPool::Instance();
  // rows is the divisor below, so it must be positive.
  if (!pool || rows <= 0) return;
  const float baseY = transform()->LocalPosition().y;
  // Both ends are included: the defaults 3 to 10 lay eight coins of an 18-row arc. The row at
  // randomPickupPosition stays empty, and -1 leaves no gap there.
  for (int i = startRowPosition; i <= endRowPosition; ++i) {
    if (i == randomPickupPosition) continue;
    const float t = static_cast<float>(i) / static_cast<float>(rows);
    TrackObject* coin = pool->GetCoin("BoundJumpCoins");
    engine::Transform* ct = coin->transform();
    ct->SetParent(transform(), false);
    // With the defaults, row 9 has t = 0.5 and lies at the peak, 70 above baseY and 200 ahead. The
    // position is local, so the arc turns with its placement.
    ct->SetLocalPosition(engine::Vector3(coinX.Evaluate(t) * deltaX,
                                         4 * t * (1 - t) * jumpHeight + baseY, t * jumpDistance));
    ct->SetLocalRotation(engine::Quaternion::Identity());
    ct->SetLocalScale(engine::Vector3::One());
    coin->Activate();
    activeobjs.emplace_back(coin);
  }
  if (BoundJumpCoinManager* m = BoundJumpCoinManager::Instance()) m->Add(this);
}

void BoundJumpCoins::OnDeactivate() {
  // Remove activates the arc's coins again before unlisting it, so ReturnCoins has to follow and
  // deactivate them on their way to the pool.
  if (BoundJumpCoinManager* m = BoundJumpCoinManager::Instance()) m->Remove(this);
  ReturnCoins(activeobjs);
}

void BoundJumpCoins::ToggleCoinVisibility(bool active) {
  for (const auto& c : activeobjs)
    if (TrackObject* t = c.Get()) {
      // Unlike CoinLine, which only changes visibility, this switches the track objects themselves
      // on and off.
      if (active)
        t->Activate();
      else
        t->Deactivate();
    }
}

BoundJumpCoinManager* BoundJumpCoinManager::Instance() {
  if (BoundJumpCoinManager* m = SceneInstance<BoundJumpCoinManager>()) return m;
  CoinPool::Instance();
  return SceneInstance<BoundJumpCoinManager>();
}

void BoundJumpCoinManager::Add(BoundJumpCoins* arc) {
  if (arc) topLevelPlaced.emplace_back(arc);
}

void BoundJumpCoinManager::Remove(BoundJumpCoins* arc) {
  if (!arc) return;
  arc->ToggleCoinVisibility(true);
  auto it = std::find_if(topLevelPlaced.begin(), topLevelPlaced.end(),
                         [arc](const auto& r) { return r.Get() == arc; });
  if (it != topLevelPlaced.end()) topLevelPlaced.erase(it);
}

// ---------------------------------------------------------------- MovingCoin

void MovingCoin::Awake() {
  if (Game::Instance()) {
    if (transform()->ChildCount() > 0)
      coin = transform()->GetChild(0);
    else
      engine::Log::Info("No coin child", this);
    BaseO::Awake();
  }
  // Stays disabled until OnActivate. The position stored next is the one every activation returns
  // to, however far the coin has moved since.
  SetEnabled(false);
  originePos = transform()->LocalPosition();
}

void MovingCoin::OnActivate() {
  SetEnabled(true);
  transform()->SetLocalPosition(originePos);
  if (engine::Transform* c = coin.Get()) c->SetLocalPosition(engine::Vector3::Zero());
}

void MovingCoin::OnDeactivate() {
  SetEnabled(false);
}

// ---------------------------------------------------------------- JumpCoinsManager

JumpCoinsManager& JumpCoinsManager::Instance() {
  return engine::World::Current().Service<JumpCoinsManager>();
}

void JumpCoinsManager::placeRow(float z, float height) {
  TrackController* tc = TrackController::Instance();
  if (!tc) return;
  for (float x : {0.0f, 20.0f, 40.0f})
    MoveCoin(tc->GetPosition(x, z) + engine::Vector3::Up() * height);
}

void JumpCoinsManager::MoveCoin(engine::Vector3 position) {
  CoinPool* pool = CoinPool::Instance();
  if (!pool) return;
  // These coins hang under the pool and not under a piece, so no placement's deactivation returns
  // them; ReleaseCoins does.
  coins.emplace_back(Lay(*pool, "JumpCoinsManage", pool->transform(), position));
}

// ---------------------------------------------------------------- InAirCoinsManager

InAirCoinsManager* InAirCoinsManager::Instance() {
  if (InAirCoinsManager* m = SceneInstance<InAirCoinsManager>()) return m;
  CoinPool::Instance();
  return SceneInstance<InAirCoinsManager>();
}

void InAirCoinsManager::Spawn(float startZ, float length, float height) {
  TrackController* tc = TrackController::Instance();
  // A coinDistance of 0 or less would keep LayTrail from ever reaching its end.
  if (!tc || coinDistance <= 0) return;
  Flypack* flypack = Flypack::Instance();
  const float change = flypack ? flypack->characterChangeTrackLength : 60;
  const int lanes = std::max(1, tc->NumberOfTracks);
  curve = engine::AnimationCurve();
  // Starts in lane 1, the middle of three, or in lane 0 when there is only one.
  int lane = std::min(1, lanes - 1);
  // Each pass adds a straight stretch and a lane change. With startZ 0 and both distances 60, the
  // keys lie at 0 and 60 in the old lane and at 120 in the new one, where the next pass begins.
  for (float z = startZ; z < startZ + length; z += stayInTrackDistance + change) {
    const float x = tc->GetTrackX(lane);
    curve.AddKey(engine::Keyframe(z, x, 0, 0));
    curve.AddKey(engine::Keyframe(z + stayInTrackDistance, x, 0, 0));
    const int step = laneStep ? laneStep() : Coin::Draw().Range(-1, 2);
    // A step off the track is held at the edge: in lane 0 a draw of -1 stays in lane 0.
    lane = std::clamp(lane + step, 0, lanes - 1);
    curve.AddKey(engine::Keyframe(z + stayInTrackDistance + change, tc->GetTrackX(lane), 0, 0));
    // A cycle that does not advance z would loop forever, so it ends after one pass.
    if (stayInTrackDistance + change <= 0) break;
  }
  // The curve must be complete before this starts, since LayTrail reads it for each coin.
  StartCoroutine(LayTrail(startZ, length, height));
}

engine::Routine InAirCoinsManager::LayTrail(float startZ, float length, float height) {
  for (float z = startZ; z < startZ + length; z += coinDistance) {
    CoinPool* pool = CoinPool::Instance();
    TrackController* tc = TrackController::Instance();
    // Pool and track are looked up again for each coin because either may disappear between
    // frames; the trail then ends early.
    if (!pool || !tc) co_return;
    engine::Vector3 at = tc->GetPosition(curve.Evaluate(z), z) + engine::Vector3::Up() * height;
    coins.emplace_back(Lay(*pool, "InAirCoinsManager", transform(), at));
    // Spreads the work over time: length 3000 with distance 30 lays 100 coins in as many frames.
    co_await engine::NextFrame();
  }
}
