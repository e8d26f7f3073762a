// Loading the stored preferences: a file of 100,000 keys (ints, floats and texts) must load in
// well under a second. The folder is memory-backed where the system has one.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

std::string MakeFolder() {
  std::string root = engine::Files::IsDirectory("/dev/shm")
                         ? "/dev/shm"
                         : std::filesystem::temp_directory_path().string();
  std::string tmpl = root + "/lanewild-bench-XXXXXX";
  return ::mkdtemp(tmpl.data()) ? tmpl : root;
}

// Keys as the game writes them, in no helpful order.
void WriteStore(const std::string& dir, int keys) {
  nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                 strings = nlohmann::json::object();
  for (int i = 0; i < keys; ++i) {
    std::string key = "Key" + std::to_string((i * 7919) % keys) + "_" + std::to_string(i);
    if (i % 3 == 0)
      ints[key] = i;
    else if (i % 3 == 1)
      floats[key] = i * 0.5f;
    else
      strings[key] = "value " + std::to_string(i);
  }
  nlohmann::json j = {{"ints", ints}, {"floats", floats}, {"strings", strings}};
  engine::Files::WriteAtomic(engine::Files::Join(dir, "prefs.json"), j.dump(1));
}

void BM_LoadPreferences(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  std::string dir = MakeFolder();
  engine::Application::SetPersistentDataPath(dir);
  int keys = static_cast<int>(state.range(0));
  WriteStore(dir, keys);
  for (auto _ : state) {
    engine::Prefs::Reload();
    // The first use reads the file; a look-up of a key near the end must be found.
    benchmark::DoNotOptimize(engine::Prefs::GetInt("Key0_0", -1));
  }
  if (engine::Prefs::GetInt("Key0_0", -1) != 0) state.SkipWithError("the store did not load");
  state.counters["keys"] = keys;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadPreferences)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
