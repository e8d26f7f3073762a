// Frame cost of the contact pass and the runner's moves on a long track: 20 moving colliders
// near the runner against 5,000 static ones laid along 20,000 units. The first argument is how
// much track lies behind the movers; the second adds colliders on parked (inactive) objects.
// The time per frame should not depend on either.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr float kTrackLength = 20000;
constexpr float kWindow = 600;  // movers run over this stretch and start again
constexpr float kStep = 6;      // units a frame, a fast runner at 60 frames a second

class BenchRunner : public Component {
  ENGINE_COMPONENT(BenchRunner)

 public:
  float start = 0;
  float vy = 0;
  void Update() override {
    auto* cc = GetComponent<CharacterController>();
    float dt = World::Current().deltaTime;
    vy -= 200 * dt;
    cc->Move({0, vy * dt, kStep});
    if (cc->isGrounded) vy = 0;
    Vector3 p = transform()->Position();
    if (p.z > start + kWindow) transform()->SetPosition({p.x, 1.2f, start});
  }
};
ENGINE_DEFINE_COMPONENT(BenchRunner)

class BenchMover : public Component {
  ENGINE_COMPONENT(BenchMover)

 public:
  float start = 0, speed = kStep;
  void Update() override {
    Vector3 p = transform()->Position();
    p.z += speed;
    if (p.z > start + kWindow) p.z = start;
    transform()->SetPosition(p);
  }
};
ENGINE_DEFINE_COMPONENT(BenchMover)

void LayTrack(int parked) {
  // Per 20 units: a ground box, an obstacle in one lane and three coins: 5,000 in all.
  for (int i = 0; i < static_cast<int>(kTrackLength / 20); ++i) {
    float z = i * 20.0f + 10;
    auto* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, z});
    ground->AddComponent<BoxCollider>()->SetSize({60, 1, 20});
    auto* obstacle = GameObject::Create("obstacle");
    obstacle->SetLayer(15);
    obstacle->transform()->SetPosition({(i % 3 - 1) * 20.0f, 5, z});
    obstacle->AddComponent<BoxCollider>()->SetSize({10, 10, 8});
    for (int c = 0; c < 3; ++c) {
      auto* coin = GameObject::Create("coin");
      coin->transform()->SetPosition({((i + 1) % 3 - 1) * 20.0f, 3, z - 6 + c * 6});
      auto* s = coin->AddComponent<SphereCollider>();
      s->SetRadius(1.5f);
      s->isTrigger = true;
    }
  }
  // Pieces parked below the world: present, inactive, costing nothing.
  auto* pool = GameObject::Create("pool");
  pool->transform()->SetPosition({0, -100000, 0});
  pool->SetActive(false);
  for (int i = 0; i < parked; ++i) {
    auto* go = GameObject::Create("parked", pool->transform());
    go->transform()->SetLocalPosition({0, 0, static_cast<float>(i % 200)});
    go->AddComponent<BoxCollider>()->isTrigger = i % 2 == 0;
  }
}

void AddMovers(float behind) {
  float start = behind - kWindow;
  // The runner: a controller with its body trigger and a magnet (3 colliders).
  auto* runner = GameObject::Create("runner");
  runner->SetLayer(13);
  runner->transform()->SetPosition({0, 1.2f, start});
  auto* cc = runner->AddComponent<CharacterController>();
  cc->SetHeight(8);
  cc->SetRadius(2);
  cc->SetCenter({0, 4, 0});
  cc->stepOffset = 0.5f;
  runner->AddComponent<BenchRunner>()->start = start;
  auto* body = GameObject::Create("body", runner->transform());
  auto* capsule = body->AddComponent<CapsuleCollider>();
  capsule->isTrigger = true;
  capsule->SetCenter({0, 4, 0});
  capsule->SetHeight(8);
  capsule->SetRadius(2.2f);
  auto* magnet = GameObject::Create("magnet", runner->transform());
  auto* m = magnet->AddComponent<BoxCollider>();
  m->isTrigger = true;
  m->SetSize({60, 20, 40});
  // 17 other movers (trains coming the other way, thrown things), each a body of its own.
  for (int i = 0; i < 17; ++i) {
    auto* go = GameObject::Create("mover");
    go->SetLayer(15);
    go->AddComponent<Rigidbody>();
    go->transform()->SetPosition({(i % 3 - 1) * 20.0f, 2, start + i * 35.0f});
    auto* mv = go->AddComponent<BenchMover>();
    mv->start = start;
    mv->speed = i % 2 ? kStep : -kStep * 0.5f;
    if (i % 2) {
      go->AddComponent<BoxCollider>()->SetSize({8, 8, 30});
    } else {
      auto* s = go->AddComponent<SphereCollider>();
      s->SetRadius(2);
      s->isTrigger = true;
    }
  }
}

void BM_PhysicsFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  World world;
  LayTrack(static_cast<int>(state.range(1)));
  AddMovers(static_cast<float>(state.range(0)));
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);  // settle
  for (auto _ : state) world.Frame(1.0 / 60);
  PhysicsSystem& sys = Physics::System();
  state.counters["colliders"] = static_cast<double>(sys.ColliderCount());
  state.counters["pairs"] = static_cast<double>(sys.TouchingPairCount());
}
BENCHMARK(BM_PhysicsFrame)
    ->ArgNames({"behind", "parked"})
    ->Args({1000, 0})
    ->Args({20000, 0})
    ->Args({20000, 20000})
    ->Unit(benchmark::kMicrosecond);

// The ray the runner casts down while jumping, on the same track.
void BM_RaycastDown(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  World world;
  LayTrack(0);
  world.Frame(1.0 / 60);
  const int hitMask = 1 << 15;
  float z = static_cast<float>(state.range(0));
  RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics::Raycast({20, 30, z}, Vector3::Down(), 40, hitMask, hit));
    z = z + 7 > kTrackLength ? 0 : z + 7;
  }
}
BENCHMARK(BM_RaycastDown)->Arg(1000)->Arg(19000)->Unit(benchmark::kMicrosecond);

}  // namespace
