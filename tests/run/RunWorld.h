#pragma once
// The game's main scene "Merge" with an environment scene, loaded into the current world, and a
// run started without any screen: the start-up's tables, the sound manager, scripted input and
// a fixed frame time. Header-only, so the benchmarks use it too.

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "src/app/start/Wiring.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/Upgrades.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksData.h"
#include "src/run/Character.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/Revive.h"
#include "src/run/SaveMeManager.h"
#include "src/track/TrackController.h"
#include "src/track/TrackDatas.h"

namespace run_test {

constexpr double kDt = 1.0 / 60.0;

class RunWorld {
 public:
  explicit RunWorld(engine::World& world) : world_(world) {}

  Game* game = nullptr;
  Character* character = nullptr;
  TrackController* track = nullptr;
  // Runs are ordinary runs of a profile past both tutorials unless a test clears this first.
  bool pastTutorial = true;

  // The tables a run reads, then "Merge" and the environment's scene; true when both loaded
  // and the run controller came up.
  bool Load(EnvType env, bool withSound = true) {
    TrackDatas::LoadTrackPieceTypeData();
    Characters::LoadFile();
    Upgrades::LoadFile();
    CharSkillConfig::LoadFile();
    CharSkillConfig::LoadFileCharSkill();
    TasksData::LoadFiles();
    if (pastTutorial) {
      PlayerInfo::Instance().tutorialStep(1);
      PlayerInfo::TutorialForest(true);
    }
    // The main scene's screens read the text table, which start-up selects in CSV form.
    Strings::documentFormat(Strings::DocumentFormat::CSV);
    Strings::Language("english");
    engine::Screen::SetSize(540, 960);
    engine::ScriptedInput::Install(world_);
    // The launch's composition step, which this world stands in for.
    WireHooks();
    if (withSound)
      if (engine::GameObject* audio = engine::Resources::Instantiate("Prefabs/AudioPlayer"))
        engine::DontDestroyOnLoad(audio);
    if (!engine::SceneManager::LoadScene("Merge")) return false;
    track = TrackController::Instance();
    if (!track) return false;
    track->firstEnvType = env;
    if (!engine::SceneManager::LoadScene(engine::EnumName(env))) return false;
    game = Game::Instance();
    character = Character::Instance();
    Step(2);
    return game && character && game->IsInTopMenu.Value();
  }

  // What the start button does, without the screens.
  void StartRun() {
    game->StartNewRun(false);
    SaveMeManager::ResetSaveMeForNewRun();
  }

  // Steps until the intro has handed over to running (at most two seconds).
  bool StartRunning() {
    StartRun();
    for (int i = 0; i < 240 && !game->IsInRunningMode(); ++i) Step();
    return game->IsInRunningMode();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Frame(kDt);
  }

  // The player's answers at the save-me offer, which no screen asks here.
  void RefuseRevive() {
    if (Revive* r = Revive::Instance()) r->SendSkipRevive();
    SaveMeManager::ResetSaveMeForNewRun();
  }
  void AcceptRevive() {
    if (Revive* r = Revive::Instance()) r->SendRevive();
    SaveMeManager::IS_PURCHASE_RUNNING_INGAME() = false;
  }

 private:
  engine::World& world_;
};

}  // namespace run_test
