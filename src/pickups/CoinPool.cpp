/*
 * Keeps spare coins in a list used as a queue: GetCoin takes from the front, Put adds at the back,
 * and the clean-up coroutine destroys from the back while Update tops the list up. Spinning
 * pickups enrol themselves on activation and leave on deactivation. In between, Update moves each
 * between the active and the passed list by its place relative to the runner, and turns the
 * enabled active ones in view. Both lists hold references that can go empty, so entries are
 * checked before use.
 */
#include "src/pickups/CoinPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "src/pickups/Coin.h"
#include "src/pickups/CoinPlacements.h"
#include "src/run/Character.h"
#include "src/run/RunHooks.h"
#include "src/run/SceneInstance.h"
#include "src/track/TrackObject.h"

ENGINE_DEFINE_COMPONENT(PickupRotate)
ENGINE_DEFINE_COMPONENT(CoinPool)

// ---------------------------------------------------------------- PickupRotate

void PickupRotate::Awake() {
  // A spinner starts disabled and is enabled by OnActivate; Update turns only enabled ones, so one
  // that was never activated keeps still.
  BaseO::Awake();
  SetEnabled(false);
}

void PickupRotate::OnActivate() {
  // The distance is taken once, at activation, and fixes the phase from then on. Without a
  // character, z keeps its earlier value.
  if (Character* c = Character::Instance())
    z = engine::Vector3::Distance(transform()->Position(), c->transform()->Position());
  if (CoinPool* pool = CoinPool::Instance()) pool->AddActiveRotatePickups(this);
  SetEnabled(true);
}

void PickupRotate::OnDeactivate() {
  if (CoinPool* pool = CoinPool::Instance()) pool->RemoveActiveRotatePickups(this);
  SetEnabled(false);
}

void PickupRotate::PhasedRotate(double gameTime) {
  engine::Transform* t = target.Get();
  if (!t) return;
  // A turn about the up axis alone: half the angle's sine and cosine, no product of axes.
  // The angle is reduced to one turn first, so the long clock of a run loses no precision.
  double turns = (gameTime * speed + static_cast<double>(z) * rotatePhase) / 360.0;
  // The fraction of a turn times pi is already the half angle. With speed 180, time 3, z 100 and
  // phase 0.9, turns is (540 + 90) / 360 = 1.75, so half is 0.75 pi and the pickup stands at 270
  // degrees. Taking the floor keeps the fraction from 0 up to 1 for a negative speed too.
  float half = static_cast<float>((turns - std::floor(turns)) * 3.14159265358979323846);
  t->SetLocalRotation(engine::Quaternion(0, std::sin(half), 0, std::cos(half)));
}

bool PickupRotate::InSight(const SightVolume& v, engine::Vector3 at) const {
  if (!v.valid) return true;
  engine::Vector3 d = at - v.position;
  float depth = engine::Vector3::Dot(d, v.forward);
  if (depth < -kSightMargin) return false;  // behind the camera, so behind the runner too
  if (v.limit <= 0) return true;
  // With a limit of 100, a pickup 100 ahead and 60 to the side has depth 100 and passes the 115
  // allowed, but its straight distance of about 116.6 fails when the cull is spherical.
  float far = v.spherical ? d.Magnitude() : depth;
  return far <= v.limit + kSightMargin;
}

// ---------------------------------------------------------------- CoinPool

CoinPool* CoinPool::Instance() {
  if (CoinPool* pool = SceneInstance<CoinPool>()) return pool;
  // With no current world there is nowhere to make a pool, so callers must be ready for null.
  if (!engine::World::TryCurrent()) return nullptr;
  engine::GameObject* go = engine::GameObject::Create("CoinPool");
  engine::DontDestroyOnLoad(go);
  // The managers made here are the instances, so their first use searches no world.
  SetSceneInstance(go->AddComponent<CoinLineManager>());
  SetSceneInstance(go->AddComponent<BoundJumpCoinManager>());
  SetSceneInstance(go->AddComponent<InAirCoinsManager>());
  CoinPool* pool = go->AddComponent<CoinPool>();
  SetSceneInstance(pool);
  return pool;
}

void CoinPool::Awake() {
  SetSceneInstance(this);
  // Coins already placed under the pool object become its first spares; children without a
  // TrackObject are left out.
  for (int i = 0; i < transform()->ChildCount(); ++i)
    if (TrackObject* t = transform()->GetChild(i)->gameObject()->GetComponent<TrackObject>())
      coins.emplace_back(t);
}

void CoinPool::OnEnable() {
  StartCoroutine(Cleanup());
}

engine::Routine CoinPool::Cleanup() {
  // The first step comes before the first wait. The loop ends once the pool is disabled, and
  // OnEnable starts a new one.
  while (enabled()) {
    CleanupStep();
    co_await engine::WaitForSeconds(cleanupIntervalInSeconds);
  }
}

void CoinPool::CleanupStep() {
  const int n = static_cast<int>(coins.size());
  // With 10 spares and numDeletedPerCleanup 4, last is 5 and entries 9 down to 5 go, five in all.
  // With 3 spares the bound stops at 0 and all three go; with none the loop does not run.
  const int last = std::max(0, n - std::min(n, numDeletedPerCleanup) - 1);
  // Going from the back means each erase shifts nothing still to be visited.
  for (int i = n - 1; i >= last; --i) {
    if (TrackObject* t = coins[static_cast<size_t>(i)].Get()) engine::Destroy(t->gameObject());
    coins.erase(coins.begin() + i);
  }
}

engine::GameObject* CoinPool::MakeCoin() {
  engine::GameObject* go = nullptr;
  if (engine::Resources::LoadTemplate(coinPrefab))
    go = engine::Resources::Instantiate(coinPrefab, transform());
  if (!go) {
    // Without the template a bare coin still counts, so a run goes on.
    if (!warnedMissing_) engine::Log::Error("Coin template '" + coinPrefab + "' is missing", this);
    warnedMissing_ = true;
    go = engine::GameObject::Create("Coin", transform());
    go->SetTag("Coin");
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->SetSize(engine::Vector3(6, 6, 6));
    go->AddComponent<TrackObject>();
    go->AddComponent<Coin>()->pickupCollider = box;
  }
  go->transform()->SetPosition(spawnPoint);
  go->transform()->SetRotation(engine::Quaternion::Identity());
  // ReserveStep and GetCoin look a coin up by its TrackObject, so a template without one is given
  // one here.
  if (!go->GetComponent<TrackObject>()) go->AddComponent<TrackObject>();
  return go;
}

void CoinPool::ReserveStep() {
  // An idle pool makes no spares, which lets the clean-up drain it while nothing is lent.
  if (numberOfActiveCoins <= 0 || static_cast<int>(coins.size()) >= kSpareReserve) return;
  if (TrackObject* t = MakeCoin()->GetComponent<TrackObject>()) coins.emplace_back(t);
}

TrackObject* CoinPool::GetCoin(std::string_view) {
  // Coins lent under a piece that was destroyed with its scene leave empty entries; only an
  // object gone since the last look can have left one.
  if (releasedSeen_ != engine::Object::ReleasedCount() || (!coins.empty() && !coins.front())) {
    coins.erase(std::remove_if(coins.begin(), coins.end(), [](const auto& r) { return !r; }),
                coins.end());
    releasedSeen_ = engine::Object::ReleasedCount();
  }
  // The sweep above has removed empty entries from the front, so an empty list is the one case
  // left where a coin must be made on the spot.
  if (coins.empty()) coins.emplace_back(MakeCoin()->GetComponent<TrackObject>());
  TrackObject* coin = coins.front().Get();
  coins.erase(coins.begin());
  if (!coin->gameObject()->ActiveInHierarchy()) coin->gameObject()->SetActive(true);
  ++numberOfActiveCoins;
  numberOfActiveCoins_high = std::max(numberOfActiveCoins_high, numberOfActiveCoins);
  return coin;
}

void CoinPool::Put(TrackObject* coin) {
  if (!coin) return;
  engine::Transform* t = coin->transform();
  // The world position is kept on reparenting, then only the height changes, which drops the coin
  // far below the track at the same x and z. Call this once for each lent coin: a second call
  // would list it twice and lower the count twice.
  t->SetParent(transform(), true);
  engine::Vector3 p = t->Position();
  t->SetPosition(engine::Vector3(p.x, spawnPoint.y, p.z));
  coins.emplace_back(coin);
  --numberOfActiveCoins;
}

void CoinPool::Put(const std::vector<engine::Ref<TrackObject>>& list) {
  // The list must not be the pool's own coins, because Put appends to that while this loop walks
  // it. Empty references are skipped.
  for (const auto& c : list) Put(c.Get());
}

void CoinPool::AddActiveRotatePickups(PickupRotate* p) {
  // The flag covers both lists, so a pickup waiting among the passed ones is not added a second
  // time.
  if (!p || p->listed_) return;
  activeRotatePickups.emplace_back(p);
  p->listed_ = true;
  p->self_ = p->transform();
}

void CoinPool::RemoveActiveRotatePickups(PickupRotate* p) {
  if (!p || !p->listed_) return;
  p->listed_ = false;
  for (auto* list : {&activeRotatePickups, &passedRotatePickups})
    for (auto it = list->begin(); it != list->end(); ++it)
      if (it->Get() == p) {
        // A listed pickup is in just one of the two lists, so the search ends at the first match,
        // before the erased iterator could be used again.
        list->erase(it);
        return;
      }
}

PickupRotate::SightVolume CoinPool::Sight() {
  PickupRotate::SightVolume v;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return v;
  v.valid = true;
  v.position = cam->transform()->Position();
  v.forward = cam->transform()->Forward();
  // One layer stands for all pickups: that of the first active one, or the pool's own when there
  // is none.
  int layer = gameObject()->Layer();
  if (!activeRotatePickups.empty())
    if (PickupRotate* p = activeRotatePickups.front().Get()) layer = p->gameObject()->Layer();
  v.limit = cam->LayerCullDistance(layer);
  // Only a layer's own cull distance can be spherical; the far plane used in its place is measured
  // along the view.
  v.spherical = v.limit > 0 && cam->layerCullSpherical;
  if (v.limit <= 0) v.limit = cam->farClipPlane;
  return v;
}

void CoinPool::Update() {
  ReserveStep();
  const double now = engine::Time::GameTime();
  // Pickups the camera cannot see keep still; their angle comes from the clock, so one that
  // comes into view turns on in phase. Those the runner has passed leave the list.
  const PickupRotate::SightVolume sight = Sight();
  const Character* runner = Character::Instance();
  const engine::Vector3 at = runner ? runner->transform()->Position() : engine::Vector3();
  const engine::Vector3 ahead = runner ? runner->transform()->Forward() : engine::Vector3();
  auto behindAt = [&](engine::Vector3 where) {
    // For a runner at z 100 facing along z, a pickup at z 30 gives -70 and counts as behind, while
    // one at z 45 gives -55 and stays. Without a runner nothing is behind, so passed pickups drift
    // back to the active list.
    return runner && engine::Vector3::Dot(where - at, ahead) < -PickupRotate::kBehindRunner;
  };
  auto behind = [&](const PickupRotate* p) { return behindAt(p->self_->Position()); };
  for (size_t i = 0; i < activeRotatePickups.size();) {
    PickupRotate* p = activeRotatePickups[i].Get();
    if (!p) {
      // A spinner destroyed with its piece.
      activeRotatePickups[i] = std::move(activeRotatePickups.back());
      activeRotatePickups.pop_back();
      continue;
    }
    // self_ is a raw pointer, read only after the reference has shown that the pickup still
    // exists.
    const engine::Vector3 where = p->self_->Position();
    if (behindAt(where)) {
      passedRotatePickups.push_back(std::move(activeRotatePickups[i]));
      activeRotatePickups[i] = std::move(activeRotatePickups.back());
      activeRotatePickups.pop_back();
      continue;
    }
    if (p->enabled() && p->InSight(sight, where)) p->PhasedRotate(now);
    ++i;
  }
  // A few passed ones a frame: back in the list if the runner is behind them again.
  for (int k = 0; k < 8 && !passedRotatePickups.empty(); ++k) {
    // The cursor carries over between frames, so every passed entry gets its turn: 80 of them take
    // ten frames at eight a frame. The wrap is needed because removals can leave the cursor past
    // the end.
    if (passedNext_ >= passedRotatePickups.size()) passedNext_ = 0;
    PickupRotate* p = passedRotatePickups[passedNext_].Get();
    if (p && behind(p)) {
      ++passedNext_;
      continue;
    }
    if (p) activeRotatePickups.push_back(std::move(passedRotatePickups[passedNext_]));
    // Reached for a returning pickup and for an empty entry alike; the last entry takes the slot,
    // and the cursor stays to look at it next. A returning pickup is turned from the next frame,
    // as this frame's pass is over.
    passedRotatePickups[passedNext_] = std::move(passedRotatePickups.back());
    passedRotatePickups.pop_back();
  }
}
