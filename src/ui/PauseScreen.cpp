/*
 * Pauses the run when shown, fills in level, experience and missions, and leads either back to the
 * run or to the main menu. OnEnable and OnDisable keep a per-world pause flag, while Show does the
 * actual pausing through Game. The resume handler first asks the ResumeButtonHelper components
 * below it, which hold the button back for a second after the app returns.
 */
#include "src/ui/PauseScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/run/Character.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/MissionsLink.h"
#include "src/run/Tutorial.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(PauseScreen)
ENGINE_DEFINE_COMPONENT(ResumeButtonHelper)
namespace {
struct PauseState {
  bool isInPause = false;
};

}  // namespace

// ---------------------------------------------------------------- the screen

void PauseScreen::Methods(engine::MethodTable<PauseScreen>& m) {
  m.Add("OnMenuClick", &PauseScreen::OnMenuClick);
  m.Add("OnResumeClick", &PauseScreen::OnResumeClick);
}

bool& PauseScreen::IsInPause() {
  return engine::World::Current().Service<PauseState>().isInPause;
}

void PauseScreen::OnEnable() {
  IsInPause() = true;
  PlayerInfo& p = PlayerInfo::Instance();
  if (engine::ui::UILabel* l = levelnum.Get()) l->text = std::to_string(p.amountOfLevel());
  // A level takes 3 experience, so 2 points fill the bar to about 0.67.
  if (engine::ui::UIProgressBar* s = levelslider.Get())
    s->SetValue(static_cast<float>(p.amountOfExp()) / 3.0f);
}

void PauseScreen::OnDisable() {
  // TryCurrent, because disabling can also happen while no world is current.
  if (engine::World* w = engine::World::TryCurrent()) w->Service<PauseState>().isInPause = false;
}

void PauseScreen::Show() {
  UIBaseScreen::Show();
  if (Game* game = Game::Instance()) {
    game->TriggerPause(true);
    if (Character* c = Character::Instance()) {
      float now = static_cast<float>(engine::Time::GameTime());
      // The time in the lane so far is reported in whole seconds: 20.7 - 12.0 counts as 8. Moving
      // the stamp to now keeps the same stretch from being reported again at the next pause.
      missions_link::Report(TaskTarget::StayInOneLane,
                            static_cast<int>(now - c->sameLaneTimeStamp));
      c->sameLaneTimeStamp = now;
    }
    engine::Resources::UnloadUnusedAssets();
    if (engine::GameObject* b = BackMenu.Get()) b->SetActive(!Tutorial::NoPause());
  }
  if (MissionListView* t = taskList.Get()) t->Show();
}

void PauseScreen::OnMenuClick() {
  Game* game = Game::Instance();
  OrbisSdk::TrackEvent("gt_end_play", "ectype_type," + std::to_string(game ? game->playType : 0) +
                                          ",ectype_id,0,result,uncompleted,score,0,duration,0");
  if (UIScreenController* ui = UIScreenController::Instance())
    ui->GoToMainMenuFromGame(gameObject());
  GameStats::Instance().GameoverMenuBackMainTimes += 1;
}

void PauseScreen::OnResumeClick() {
  // Inactive children are searched too, and a single helper that is not ready blocks the click.
  for (ResumeButtonHelper* h : GetComponentsInChildren<ResumeButtonHelper>(true))
    if (!h->isButtonEnabled()) return;
  UIScreenController* ui = UIScreenController::Instance();
  // The name check keeps a late click from closing another screen that lies on top.
  if (ui && ui->GetTopScreenName() == "PauseUI") ui->BackToPrevious();
}

// ---------------------------------------------------------------- resume button

void ResumeButtonHelper::OnApplicationPause(bool paused) {
  Changed(!paused);
}

void ResumeButtonHelper::OnApplicationFocus(bool focused) {
  Changed(focused);
}

void ResumeButtonHelper::Changed(bool comingBack) {
  buttonEnabled = false;
  if (!comingBack) return;
  // Pause and focus events can both announce one return. Without the stop, the earlier timer would
  // enable the button too soon: returns at 10.0 and 10.4 should give 11.4, not 11.0.
  StopCoroutine("EnableButtonWhenReady");
  StartCoroutine("EnableButtonWhenReady", EnableButtonWhenReady());
}

engine::Routine ResumeButtonHelper::EnableButtonWhenReady() {
  // Measured in real time, so the wait does not depend on the paused game's clock.
  double start = engine::Time::RealtimeSinceStartup();
  while (engine::Time::RealtimeSinceStartup() - start < 1.0) co_await engine::EndOfFrame();
  buttonEnabled = true;
}
