// The missions engine's per-report cost with the shipped tables: a report comes with every coin
// and most run events, so it must stay a short walk over the 23 entries.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "src/profile/Achievements.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TasksData.h"
#include "src/profile/TasksManager.h"

namespace {

struct BenchWorld {
  std::string dir;
  std::unique_ptr<engine::World> world;

  BenchWorld() {
    std::string root = engine::Files::IsDirectory("/dev/shm")
                           ? "/dev/shm"
                           : std::filesystem::temp_directory_path().string();
    std::string tmpl = root + "/lanewild-bench-XXXXXX";
    dir = ::mkdtemp(tmpl.data()) ? tmpl : root;
    engine::Application::SetPersistentDataPath(dir);
    engine::Prefs::Reload();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    world = std::make_unique<engine::World>();
    TasksData::LoadFiles();
    Characters::LoadFile();
    Achievements::LoadFile();
  }
  ~BenchWorld() {
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// A coin picked up in a run: counted by the coin missions and achievements, ignored by the rest.
void BM_ReportACoinInARun(benchmark::State& state) {
  BenchWorld w;
  TasksManager& tasks = TasksManager::Instance();
  tasks.inRun(true);
  for (auto _ : state) tasks.PlayerDidThis(TaskTarget::EarnCoin, 1, -1);
  tasks.inRun(false);
}
BENCHMARK(BM_ReportACoinInARun);

// An action no entry counts: the walk alone.
void BM_ReportUncounted(benchmark::State& state) {
  BenchWorld w;
  TasksManager& tasks = TasksManager::Instance();
  for (auto _ : state) tasks.PlayerDidThis(TaskTarget::BumpBush, 1, -1);
}
BENCHMARK(BM_ReportUncounted);

}  // namespace
