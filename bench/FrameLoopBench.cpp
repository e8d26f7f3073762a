// Time per frame of the engine loop with many objects that each update every frame.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

// Turns each object about the vertical axis at 90 degrees a second, so its transform changes on
// every frame. The benchmark fills a world with such objects and times whole world frames.
class Spinner : public engine::Component {
  ENGINE_COMPONENT(Spinner)

 public:
  float angle = 0;
  void Update() override {
    angle += 90.0f * engine::Time::DeltaTime();
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, angle, 0));
  }
};
ENGINE_DEFINE_COMPONENT(Spinner)

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) {
    auto* go = engine::GameObject::Create("obj");
    // Rows of 100: object 1234 stands at x 34, z 12.
    go->transform()->SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
    go->AddComponent<Spinner>();
  }
  // One untimed frame first, which keeps first-frame work out of the figure.
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
