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

ENGINE_REGISTER_COMPONENT(PauseTaskList)
ENGINE_REGISTER_COMPONENT(PauseScreen)
ENGINE_REGISTER_COMPONENT(ResumeButtonHelper)

namespace {
struct PauseState {
  bool isInPause = false;
};

std::string WithFirst(std::string text, const std::string& value) {
  size_t p = text.find("{0}");
  if (p != std::string::npos) text.replace(p, 3, value);
  return text;
}
}  // namespace

// ---------------------------------------------------------------- missions

void PauseTaskList::Show() {
  std::vector<TaskInfo> infos = TasksManager::Instance().GetTaskInfo();
  for (size_t i = 0; i < descriptions.size() || i < progress.size(); ++i) {
    const TaskInfo* info = i < infos.size() && i < 3 ? &infos[i] : nullptr;
    std::string aim = info ? std::to_string(info->task.aim) : std::string();
    if (i < descriptions.size())
      if (engine::ui::UILabel* l = descriptions[i].Get())
        l->text = info ? WithFirst(Strings::Get(info->template_.description), aim) : "";
    if (i < progress.size())
      if (engine::ui::UILabel* l = progress[i].Get()) {
        if (!info)
          l->text.clear();
        else if (info->complete)
          l->text = aim + "/" + aim;
        else
          l->text = std::to_string(std::min(info->progress, info->task.aim)) + "/" + aim;
      }
  }
}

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
  if (engine::ui::UIProgressBar* s = levelslider.Get())
    s->SetValue(static_cast<float>(p.amountOfExp()) / 3.0f);
}

void PauseScreen::OnDisable() {
  if (engine::World* w = engine::World::TryCurrent()) w->Service<PauseState>().isInPause = false;
}

void PauseScreen::Show() {
  UIBaseScreen::Show();
  if (Game* game = Game::Instance()) {
    game->TriggerPause(true);
    if (Character* c = Character::Instance()) {
      float now = static_cast<float>(engine::Time::GameTime());
      missions_link::Report(TaskTarget::StayInOneLane,
                            static_cast<int>(now - c->sameLaneTimeStamp));
      c->sameLaneTimeStamp = now;
    }
    engine::Resources::UnloadUnusedAssets();
    if (engine::GameObject* b = BackMenu.Get()) b->SetActive(!Tutorial::NoPause());
  }
  if (PauseTaskList* t = taskList.Get()) t->Show();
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
  for (ResumeButtonHelper* h : GetComponentsInChildren<ResumeButtonHelper>(true))
    if (!h->isButtonEnabled()) return;
  UIScreenController* ui = UIScreenController::Instance();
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
  StopCoroutine("EnableButtonWhenReady");
  StartCoroutine("EnableButtonWhenReady", EnableButtonWhenReady());
}

engine::Routine ResumeButtonHelper::EnableButtonWhenReady() {
  double start = engine::Time::RealtimeSinceStartup();
  while (engine::Time::RealtimeSinceStartup() - start < 1.0) co_await engine::EndOfFrame();
  buttonEnabled = true;
}
