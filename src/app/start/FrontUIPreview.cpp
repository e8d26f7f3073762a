/*
 * Does the set-up the menu needs, loads Merge and an environment scene, and then optionally opens
 * one more screen or popup after a delay. Hooks, tables and language are set before the scenes
 * load, and a failed scene load ends Start early with ready_ still false and nothing opened.
 */
#include "src/app/start/FrontUIPreview.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "src/app/start/GlobalInit.h"
#include "src/app/start/Wiring.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/Game.h"
#include "src/track/TrackController.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(FrontUIPreview)

void FrontUIPreview::Start() {
  WireMenuHooks();
  GlobalInit::LoadTables();
  Strings::documentFormat(Strings::DocumentFormat::CSV);
  Strings::Language("english");
  if (completeTutorial) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.tutorialStep() == 0) {
      p.tutorialStep(5);
      p.tutorialCompleted(true);
    }
  }
  // With Merge already loaded the whole block is skipped: no second audio object is made, and env
  // is not applied.
  if (!engine::SceneManager::GetSceneByName("Merge")) {
    if (engine::GameObject* audio = engine::Resources::Instantiate("Prefabs/AudioPlayer"))
      engine::DontDestroyOnLoad(audio);
    if (!engine::SceneManager::LoadScene("Merge")) {
      engine::Log::Error("FrontUIPreview: the scene Merge did not load", this);
      return;
    }
    // Set between the two loads, because the controller is looked up once Merge is in; without
    // one, only this setting is lost.
    if (TrackController* track = TrackController::Instance()) track->firstEnvType = env;
    if (!engine::SceneManager::LoadScene(engine::EnumName(env))) {
      engine::Log::Error("FrontUIPreview: the environment scene did not load", this);
      return;
    }
  }
  // The run controller's start shows the menu through the scene's navigation controller.
  ready_ = Game::Instance() != nullptr;
  // A name from the command line replaces the one from the scene data.
  if (engine::App* app = engine::App::Current(); app && app->Options().Has("--open"))
    open = app->Options().Get("--open");
  if (!open.empty()) StartCoroutine(OpenLater());
}

engine::Routine FrontUIPreview::OpenLater() {
  co_await engine::WaitForSeconds(0.5f);
  UIScreenController* c = UIScreenController::Instance();
  if (!c) co_return;
  if (engine::Resources::Exists("Prefabs/popups/" + open))
    c->PushPopup(open);
  else
    c->PushScreen(open);
}
