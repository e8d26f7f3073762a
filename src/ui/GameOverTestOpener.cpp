/*
 * Stages a made-up run so that one of the game-over views opens by itself. Awake settles texts,
 * the choice of view and the SDK before Start acts on them. Start either queues the save-me popup
 * or fills the run's stats and triggers the game over, and for Claimed a coroutine then waits for
 * the offer.
 */
#include "src/ui/GameOverTestOpener.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/GameStats.h"
#include "src/run/SaveMeManager.h"
#include "src/ui/GameOverScreen.h"
#include "src/ui/TestSceneOptions.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(GameOverTestOpener)

void GameOverTestOpener::Awake() {
  test_scene::UseEnglishTexts();
  test_scene::ReadShow(show, "Result, Claimed or SaveMe", this);
  OrbisSdk::Instance().Init();
}

void GameOverTestOpener::Start() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) {
    engine::Log::Error("The test scene has no UIScreenController", this);
    return;
  }
  if (show == Show::SaveMe) {
    // A second death with a video ready: both the video and the keys are offered.
    SaveMeManager::_numberInCurrentRun() = 1;
    OrbisSdk::Instance().RewardVideoIsLoaded = true;
    c->QueuePopup("SaveMePopup");
    return;
  }
  GameStats& stats = GameStats::Instance();
  stats.Reset();
  stats.score(score);
  stats.coins(coins);
  stats.meters = 1530;
  // With the default fields the score of 18420 beats this best of 12000.
  PlayerInfo::Instance().highestScore(best);
  c->GameOverTriggered();
  if (show == Show::Claimed) StartCoroutine(ClaimWhenOffered());
}

engine::Routine GameOverTestOpener::ClaimWhenOffered() {
  while (true) {
    // Looked up afresh after each wait, because the screen and its offer may appear some frames
    // later.
    GameOverScreen* s = GameOverScreen::Find();
    GameOverNewUI* ui = s ? s->selectUI.Get() : nullptr;
    if (ui && ui->downGo && ui->downGo->ActiveSelf()) {
      ui->OnClaimClick();
      co_return;
    }
    co_await engine::NextFrame();
  }
}
