#pragma once
// One loaded main scene and environment for every test of a suite (the load is the slow part):
// each test starts from the menu stage with a fresh log capture, and may start a run.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/run/Character.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/SaveMeManager.h"
#include "tests/run/RunWorld.h"
#include "tests/support/WorldFixture.h"

namespace run_test {

template <EnvType kEnv = EnvType::Forest>
class SharedRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<testing_support::TempDir>();
    engine::Application::SetPersistentDataPath(dir_->Path());
#ifdef GAME_SOURCE_DIR
    engine::Application::SetDataPath(std::string(GAME_SOURCE_DIR) + "/assets");
#endif
    engine::Prefs::Reload();
    engine::Random::InitState(1);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    world_ = std::make_unique<engine::World>();
    run_ = std::make_unique<RunWorld>(*world_);
    loaded_ = run_->Load(kEnv, false);
  }
  static void TearDownTestSuite() {
    run_.reset();
    world_.reset();
    engine::Prefs::Reload();
    dir_.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(loaded_);
    log = std::make_unique<engine::LogCapture>();
    run = run_.get();
    game = run->game;
    character = run->character;
    // Back on the menu stage, as after a game over.
    engine::Time::SetTimeScale(1);
    SaveMeManager::IS_PURCHASE_RUNNING_INGAME() = false;
    game->TriggerPause(false);
    game->StartTopMenu();
    run->Step(3);
  }
  void TearDown() override {
    for (auto it = cleanups_.rbegin(); it != cleanups_.rend(); ++it) (*it)();
    cleanups_.clear();
    log.reset();
  }

  // Listens for this test only (the scene outlives it).
  template <class E, class F>
  void Listen(E& event, F handler) {
    auto id = event.Add(std::move(handler));
    cleanups_.push_back([&event, id] { event.Remove(id); });
  }

  // A run started and in its running state, with obstacles ignored unless asked for.
  void Running(bool collide = false) {
    ASSERT_TRUE(run->StartRunning());
    character->stopColliding = !collide;
  }
  void Step(int frames = 1) {
    run->Step(frames);
  }
  void Seconds(double s) {
    run->Step(static_cast<int>(s * 60 + 0.5));
  }

  std::unique_ptr<engine::LogCapture> log;
  RunWorld* run = nullptr;
  Game* game = nullptr;
  Character* character = nullptr;

 private:
  std::vector<std::function<void()>> cleanups_;
  static inline std::unique_ptr<testing_support::TempDir> dir_;
  static inline std::unique_ptr<engine::World> world_;
  static inline std::unique_ptr<RunWorld> run_;
  static inline bool loaded_ = false;
};

}  // namespace run_test
