// Saving and loading a full profile. The save folder is memory-backed where the system has one,
// so the figures are the profile's own work, not the disk's sync time.

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"

namespace {

// Points storage at a temporary folder, builds a world and the static character tables, then fills
// the single profile instance that both benchmarks work on. One benchmark changes that profile and
// saves it in each iteration; the other saves it once, then drops and recreates the instance in
// each iteration. The folder has to be set before preferences or profile are touched, and it goes
// away with the fixture.
struct BenchWorld {
  std::string dir;
  std::unique_ptr<engine::World> world;

  BenchWorld() {
    std::string root = engine::Files::IsDirectory("/dev/shm")
                           ? "/dev/shm"
                           : std::filesystem::temp_directory_path().string();
    // mkdtemp replaces the six X's in this buffer, so tmpl itself holds the new folder's name
    // afterwards.
    std::string tmpl = root + "/lanewild-bench-XXXXXX";
    dir = ::mkdtemp(tmpl.data()) ? tmpl : root;
    engine::Application::SetPersistentDataPath(dir);
    // Drops what was loaded under an earlier path, as the folder has just changed.
    engine::Prefs::Reload();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    world = std::make_unique<engine::World>();
    for (int i = 0; i < 15; ++i) {
      Characters::Model m;
      m.order = i;
      m.unlockType = Characters::UnlockType::symbols;
      m.Price = 100;
      Characters::characterData()[static_cast<Characters::CharacterType>(i)] = m;
      Characters::characterOrder().push_back(static_cast<Characters::CharacterType>(i));
      // Three themes each, so the indexes 1 and 2 that FillProfile unlocks exist; the tables must
      // be filled before it runs.
      CharacterThemes::characterCustomThemes()[static_cast<Characters::CharacterType>(i)] =
          std::vector<CharacterTheme>(3);
    }
    FillProfile(PlayerInfo::Instance());
  }
  ~BenchWorld() {
    // The world ends while its folder still exists. The error_code form of remove_all reports a
    // failure without throwing out of the destructor.
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Every list and map holds entries, as after a long time of play.
  static void FillProfile(PlayerInfo& p) {
    // 715,827,882 coins: a long number to store, with two thirds of the int range left for the
    // coin added in each iteration.
    p.amountOfCoins(INT_MAX / 3);
    p.amountOfKeys(4321);
    p.amountOfLevel(87);
    p.InitCurrentTaskSet(40, 3, true, 0);
    for (int i = 0; i < 23; ++i) p.SetCurrentTaskProgress(i, i * 17);
    for (int i = 0; i < 20; ++i) p.SetCurrentAchivementReward(i, i % 2 == 0);
    for (int c = 0; c < 15; ++c) {
      auto type = static_cast<Characters::CharacterType>(c);
      p.CollectSymbol(type, 40 + c);
      p.UnlockTheme(type, 1);
      p.UnlockTheme(type, 2);
      p.ThemeSeen(type, 1);
      p.SetLastSelectedTheme(type, 2);
    }
    for (int h = 1; h <= 7; ++h) p.UnlockHelmet(static_cast<Helmets::HelmType>(h));
    for (PropType t :
         {PropType::sprint, PropType::shield, PropType::coinmagnet, PropType::GemRevive})
      p.IncreasePowerupTier(t);
    for (int i = 1; i <= 30; ++i) {
      CelebrationReward r;
      r.CelebrationRewardOrigin = CelebrationRewardOrigin::Chest;
      r.rewardType = CelebrationRewardType::coins;
      r.amount = i * 10;
      // A different Uid for each of the 30 rewards, so no two pending entries share one.
      r.Uid = 638000000000000000 + i;
      p.AddPendingReward(r);
    }
    for (int s = 1; s < Statistics::kStatCount; ++s) p.stats()[static_cast<Stat>(s)] = s * 3;
    p.AddWallWalkingTutorial(EnvType::Forest);
    p.AddWallWalkingTutorial(EnvType::Mine);
  }
};

void BM_SaveIfDirty(benchmark::State& state) {
  BenchWorld w;
  PlayerInfo& p = PlayerInfo::Instance();
  for (auto _ : state) {
    // A change before each save; without it the profile would be clean and the loop would time no
    // writing.
    p.AddCoins(1);
    p.SaveIfDirty();
  }
  // Built once more after the loop, so measuring the size costs no timed work.
  state.counters["payload_bytes"] = static_cast<double>(p.BuildPayload().size());
}
BENCHMARK(BM_SaveIfDirty)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  BenchWorld w;
  // Gives the loads below a full profile to read.
  PlayerInfo::Instance().Save();
  for (auto _ : state) {
    // Without the reset, Instance() would hand back the existing object and nothing would be
    // loaded.
    PlayerInfo::ResetInstance();
    benchmark::DoNotOptimize(&PlayerInfo::Instance());
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
