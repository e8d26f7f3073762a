#include "src/pickups/CoinPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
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
  BaseO::Awake();
  SetEnabled(false);
}

void PickupRotate::OnActivate() {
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
  float deg = static_cast<float>(gameTime * speed + z * rotatePhase);
  t->SetLocalRotation(engine::Quaternion::Euler(0, deg, 0));
}

// ---------------------------------------------------------------- CoinPool

CoinPool* CoinPool::Instance() {
  if (CoinPool* pool = SceneInstance<CoinPool>()) return pool;
  if (!engine::World::TryCurrent()) return nullptr;
  engine::GameObject* go = engine::GameObject::Create("CoinPool");
  engine::DontDestroyOnLoad(go);
  go->AddComponent<CoinLineManager>();
  go->AddComponent<BoundJumpCoinManager>();
  go->AddComponent<InAirCoinsManager>();
  CoinPool* pool = go->AddComponent<CoinPool>();
  SetSceneInstance(pool);
  return pool;
}

void CoinPool::Awake() {
  SetSceneInstance(this);
  for (int i = 0; i < transform()->ChildCount(); ++i)
    if (TrackObject* t = transform()->GetChild(i)->gameObject()->GetComponent<TrackObject>())
      coins.emplace_back(t);
  // The flight state reaches the trail and the high lines through the run's hooks.
  RunHooks& hooks = RunHooks::Instance();
  hooks.spawnFlightCoins = [](float startZ, float length, float height) {
    if (InAirCoinsManager* m = InAirCoinsManager::Instance()) m->Spawn(startZ, length, height);
  };
  hooks.releaseFlightCoins = [] {
    if (InAirCoinsManager* m = InAirCoinsManager::Instance()) m->ReleaseCoins();
  };
  hooks.clearTopLevelLines = [] {
    if (CoinLineManager* m = CoinLineManager::Instance()) m->ClearTopLevelLines();
  };
}

void CoinPool::OnEnable() {
  StartCoroutine(Cleanup());
}

void CoinPool::OnDestroy() {
  RunHooks& hooks = RunHooks::Instance();
  hooks.spawnFlightCoins = nullptr;
  hooks.releaseFlightCoins = nullptr;
  hooks.clearTopLevelLines = nullptr;
}

engine::Routine CoinPool::Cleanup() {
  while (enabled()) {
    CleanupStep();
    co_await engine::WaitForSeconds(cleanupIntervalInSeconds);
  }
}

void CoinPool::CleanupStep() {
  const int n = static_cast<int>(coins.size());
  const int last = std::max(0, n - std::min(n, numDeletedPerCleanup) - 1);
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
  if (!go->GetComponent<TrackObject>()) go->AddComponent<TrackObject>();
  return go;
}

TrackObject* CoinPool::GetCoin(std::string_view) {
  // Coins lent under a piece that was destroyed with its scene leave empty entries.
  coins.erase(std::remove_if(coins.begin(), coins.end(), [](const auto& r) { return !r; }),
              coins.end());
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
  t->SetParent(transform(), true);
  engine::Vector3 p = t->Position();
  t->SetPosition(engine::Vector3(p.x, spawnPoint.y, p.z));
  coins.emplace_back(coin);
  --numberOfActiveCoins;
}

void CoinPool::Put(const std::vector<engine::Ref<TrackObject>>& list) {
  for (const auto& c : list) Put(c.Get());
}

void CoinPool::AddActiveRotatePickups(PickupRotate* p) {
  if (!p || p->listed_) return;
  activeRotatePickups.emplace_back(p);
  p->listed_ = true;
}

void CoinPool::RemoveActiveRotatePickups(PickupRotate* p) {
  if (!p || !p->listed_) return;
  p->listed_ = false;
  for (auto it = activeRotatePickups.begin(); it != activeRotatePickups.end(); ++it)
    if (it->Get() == p) {
      activeRotatePickups.erase(it);
      return;
    }
}

void CoinPool::Update() {
  const size_t count = activeRotatePickups.size();
  const double now = engine::Time::GameTime();
  for (size_t i = 0; i < count && i < activeRotatePickups.size(); ++i) {
    PickupRotate* p = activeRotatePickups[i].Get();
    if (!p) {
      // A spinner destroyed with its piece: the rest turn next frame.
      activeRotatePickups.erase(activeRotatePickups.begin() + static_cast<long>(i));
      break;
    }
    if (p->enabled()) p->PhasedRotate(now);
  }
}
