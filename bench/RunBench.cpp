// The run's game logic per frame at top speed, and the headless report of a ten-minute run:
// frames of simulation per second of wall time and the peak memory. The bot plays; its own
// planning is kept out of the per-frame figure.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/FrameReport.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "src/run/Die.h"
#include "tests/run/RunBot.h"
#include "tests/run/RunWorld.h"

namespace {

struct BenchRun {
  std::string dir;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<run_test::RunWorld> run;
  std::unique_ptr<run_test::RunBot> bot;
  int revives = 0;
  bool reviveAsked = false;

  explicit BenchRun(EnvType env) {
    std::string root = engine::Files::IsDirectory("/dev/shm")
                           ? "/dev/shm"
                           : std::filesystem::temp_directory_path().string();
    std::string tmpl = root + "/lanewild-runbench-XXXXXX";
    dir = ::mkdtemp(tmpl.data()) ? tmpl : root;
    engine::Application::SetPersistentDataPath(dir);
    engine::Prefs::Reload();
    engine::Random::InitState(1);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    world = std::make_unique<engine::World>();
    run = std::make_unique<run_test::RunWorld>(*world);
    if (!run->Load(env) || !run->StartRunning()) return;
    bot = std::make_unique<run_test::RunBot>(*run);
    // Revived in a junction's middle lane the runner would fall at every revive, and the
    // figures would measure revives, not running.
    bot->leaveStrandedLane = true;
  }
  ~BenchRun() {
    bot.reset();
    run.reset();
    world.reset();
    std::error_code ec;
    if (dir.find("lanewild-runbench-") != std::string::npos) std::filesystem::remove_all(dir, ec);
  }
  bool Ok() const { return bot != nullptr; }

  // The bot's move; a death is answered with one revive, as one tap gives, so the run goes on.
  void Decide() {
    if (run->game->isDead) {
      if (!reviveAsked && run->game->IsCharacterState(Die::Instance()) &&
          !run->game->goingBackToCheckpoint) {
        run->AcceptRevive();
        reviveAsked = true;
        ++revives;
      }
      return;
    }
    reviveAsked = false;
    bot->Tick();
  }

  // Straight to the top of the ramp, then settle.
  void ReachTopSpeed() {
    run->game->ChangeCurrentSpeed(200);
    for (int i = 0; i < 240; ++i) {
      Decide();
      run->Step();
    }
  }
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long PeakMemoryKb() {
  struct rusage u;
  return getrusage(RUSAGE_SELF, &u) == 0 ? u.ru_maxrss : 0;
}

void BM_RunFrameAtTopSpeed(benchmark::State& state) {
  BenchRun b(EnvType::Forest);
  if (!b.Ok()) {
    state.SkipWithError("the run did not start");
    return;
  }
  b.ReachTopSpeed();
  for (auto _ : state) {
    state.PauseTiming();
    b.Decide();
    state.ResumeTiming();
    b.world->Frame(run_test::kDt);
  }
  state.counters["speed"] = b.run->game->currentSpeed;
  state.counters["revives"] = b.revives;
}
BENCHMARK(BM_RunFrameAtTopSpeed)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Every frame at top speed timed on its own, in each environment: the median and the slow
// frames (a piece laid or recycled, a burst of coins) that a mean hides.
void BM_RunFramePercentilesAtTopSpeed(benchmark::State& state) {
  const EnvType env = state.range(0) == 0 ? EnvType::Forest : EnvType::Mine;
  state.SetLabel(env == EnvType::Forest ? "Forest" : "Mine");
  for (auto _ : state) {
    BenchRun b(env);
    if (!b.Ok()) {
      state.SkipWithError("the run did not start");
      return;
    }
    b.ReachTopSpeed();
    // Wall time, and the thread's own processor time, which a machine shared with other work
    // does not inflate by taking the processor away in the middle of a frame.
    engine::DurationHistogram frames, cpu;
    const int count = static_cast<int>(state.range(1));
    for (int i = 0; i < count; ++i) {
      b.Decide();
      double cpuStart = ThreadSeconds();
      auto start = std::chrono::steady_clock::now();
      b.world->Frame(run_test::kDt);
      frames.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      cpu.Add(ThreadSeconds() - cpuStart);
    }
    state.counters["p50_us"] = frames.Percentile(0.5) * 1e6;
    state.counters["p99_us"] = frames.Percentile(0.99) * 1e6;
    state.counters["max_us"] = frames.Max() * 1e6;
    state.counters["mean_us"] = frames.Mean() * 1e6;
    state.counters["cpu_p50_us"] = cpu.Percentile(0.5) * 1e6;
    state.counters["cpu_p99_us"] = cpu.Percentile(0.99) * 1e6;
    state.counters["cpu_max_us"] = cpu.Max() * 1e6;
    state.counters["speed"] = b.run->game->currentSpeed;
    state.counters["revives"] = b.revives;
  }
}
// 36,000 frames: ten minutes of play at 60 frames a second.
BENCHMARK(BM_RunFramePercentilesAtTopSpeed)
    ->Args({0, 36000})
    ->Args({1, 36000})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_TenMinuteBotRun(benchmark::State& state) {
  for (auto _ : state) {
    BenchRun b(EnvType::Mine);
    if (!b.Ok()) {
      state.SkipWithError("the run did not start");
      return;
    }
    const int frames = 10 * 60 * 60;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      b.Decide();
      b.run->Step();
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double fps = frames / wall;
    state.counters["sim_fps"] = fps;
    state.counters["peak_MB"] = PeakMemoryKb() / 1024.0;
    state.counters["metres"] = GameStats::Instance().meters;
    state.counters["revives"] = b.revives;
    std::printf("headless run report (bot, Mine, 10 minutes of game time)\n");
    std::printf("  frames:            %d\n", frames);
    std::printf("  wall seconds:      %.2f\n", wall);
    std::printf("  frames per second: %.1f\n", fps);
    std::printf("  peak memory:       %.1f MB\n", PeakMemoryKb() / 1024.0);
    std::printf("  metres run:        %.0f\n", GameStats::Instance().meters);
    std::printf("  revives:           %d\n", b.revives);
    GameStats& stats = GameStats::Instance();
    std::printf("  power-ups taken:   %d (shield %d, magnet %d, double score %d, sprint %d)\n",
                stats.shieldPickups() + stats.coinMagnetsPickups() +
                    stats.doubleMultiplierPickups() + stats.sprintPickups(),
                stats.shieldPickups(), stats.coinMagnetsPickups(), stats.doubleMultiplierPickups(),
                stats.sprintPickups());
    std::printf("  keys taken:        %d\n", stats.saveMeSymbolPickup());
    std::printf("  chests taken:      %d\n",
                std::popcount(static_cast<unsigned>(stats.chestPickups())));
    std::fflush(stdout);
  }
}
BENCHMARK(BM_TenMinuteBotRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
