// Time per laid piece while the scripted follower runs through a shipped environment, measured
// over one kilometre (1000 units) at the start of a run and after 100 and 199 kilometres: the
// three should read alike, since nothing the generator keeps grows with the run.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/track/TrackSoak.h"

namespace {

void BM_TrackKilometre(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::Random::InitState(7);
  engine::World world;
  const EnvType env = state.range(0) == 0 ? EnvType::Forest : EnvType::Mine;
  TrackDatas::LoadTrackPieceTypeData();
  track_kit::Kit kit;
  kit.CreateController();
  kit.controller->firstEnvType = env;
  if (!engine::SceneManager::LoadScene(engine::EnumName(env))) {
    state.SkipWithError("scene did not load");
    return;
  }
  kit.track = kit.controller->trackDict.begin()->second.Get();
  TrackHooks::Instance().forceNextEnvType = [] { return static_cast<int>(EnvType::None); };
  track_kit::Soak soak(kit, [&world] { world.Frame(1.0 / 60.0); });
  soak.StartRun();
  const float perFrame = 220.0f / 60.0f;  // top speed
  if (!soak.Run(1000.0f * static_cast<float>(state.range(1)), perFrame)) {
    state.SkipWithError("the track ran out");
    return;
  }
  int64_t pieces = 0;
  for (auto _ : state) {
    int before = soak.laid;
    if (!soak.Run(1000, perFrame)) {
      state.SkipWithError("the track ran out");
      return;
    }
    pieces += soak.laid - before;
  }
  state.SetItemsProcessed(pieces);
  state.counters["pieces_per_km"] =
      benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
  state.counters["in_use_max"] = static_cast<double>(soak.maxActive);
}
BENCHMARK(BM_TrackKilometre)
    ->ArgNames({"env", "after_km"})
    ->ArgsProduct({{0, 1}, {0, 100, 199}})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
