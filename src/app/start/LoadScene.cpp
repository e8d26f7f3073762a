/*
 * Runs the loading screen as two coroutines: one changes the tips, the other loads two scenes and
 * moves the bar. LoadRoutine settles the environment, queues both requests in aoList, counts them
 * to 0.9, holds, releases them, counts them to done, then fills the bar, sets finished and
 * destroys its object. The finished and created flags live in LoadingState, outside the component.
 */
#include "src/app/start/LoadScene.h"
#include "src/app/LoadingState.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/app/start/GlobalInit.h"
#include "src/app/start/LaunchReport.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"

ENGINE_DEFINE_COMPONENT(LoadScene)

namespace {

LoadingState& Loading() {
  return LoadingState::Instance();
}

using Request = std::shared_ptr<engine::AsyncOperation>;

// One frame of the bar's count over the requests: each one is inspected, and those past the
// phase's mark leave the list. The display moves by the number still waiting while the scenes'
// own progress runs ahead of the inspections, else by one.
void CountFrame(std::vector<Request>& list, int n, int& remaining, long& steps, int& shown,
                bool untilDone) {
  // Requests that have already left the list count as fully loaded.
  float sum = static_cast<float>(n - static_cast<int>(list.size()));
  // Walking from the back keeps erase from shifting entries not yet visited.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    Request& r = list[static_cast<size_t>(i)];
    // A null request counts as complete in both phases.
    float p = r ? r->Progress() : 1.0f;
    ++steps;
    bool past = !r || (untilDone ? r->IsDone() : p >= 0.9f);
    if (past) {
      list.erase(list.begin() + i);
      --remaining;
    }
    sum += p;
  }
  // With two requests at 0.5 on the first frame, sum is 1.0 and steps is 2, below 100, so the bar
  // gains 2 of 200. The list is measured after the erasures, so a frame that removes the last
  // request this way adds 0.
  if (steps < static_cast<long>(sum * 100))
    shown += static_cast<int>(list.size());
  else
    shown += 1;
}

}  // namespace

bool& LoadScene::finished() {
  return Loading().finished;
}

bool LoadScene::everCreated() {
  return Loading().created;
}

void LoadScene::Awake() {
  Loading().created = true;
  OrbisSdk::Track("Constants.ACTION_APP_START", "0", "0");
}

void LoadScene::OnEnable() {
  if (auto* s = slider.Get()) s->SetValue(0);
  if (auto* l = loadingLbl.Get()) l->text = Strings::Get(LanguageKey::START_APP_LOADING);
}

void LoadScene::Start() {
  StartCoroutine("TipRoutine", TipRoutine());
  StartCoroutine("LoadRoutine", LoadRoutine());
  OrbisSdk::Track("Constants.ACTION_LOADING_BEGIN", "0", "0");
}

void LoadScene::GetABscene() {
  if (PlayerInfo::Instance().tutorialStep() <= 0) GlobalInit::PlanB(true);
}

void LoadScene::ShowTip(int index) {
  for (size_t i = 0; i < Tips.size(); ++i)
    if (engine::GameObject* t = Tips[i].Get()) t->SetActive(static_cast<int>(i) == index);
}

void LoadScene::SetProgress(int shown, int full) {
  // 50 of 200 sets 0.25; an overshoot is capped at 1, and a full of zero or less shows a full bar.
  if (auto* s = slider.Get())
    s->SetValue(full > 0 ? std::min(1.0f, static_cast<float>(shown) / full) : 1.0f);
}

engine::Routine LoadScene::TipRoutine() {
  while (true) {
    ShowTip(engine::Random::Range(0, 3));
    co_await engine::WaitForSeconds(5);
  }
}

engine::Routine LoadScene::LoadRoutine() {
  // Must come first: it may switch on plan B, which the next check reads, and that check may set
  // the environment read further down.
  GetABscene();
  GlobalInit* init = GlobalInit::Instance();
  if (init && GlobalInit::PlanB() && !GlobalInit::IsFirstSetFirstEnv())
    init->firstEnvType(EnvType::Forest);
  engine::Log::Info("LoadStart:" + std::to_string(engine::Time::RealtimeSinceStartup()), this);

  ao = engine::SceneManager::LoadSceneAsync("Merge", engine::LoadSceneMode::Additive);
  SetProgress(0, 1);
  ao->allowSceneActivation = false;
  aoList.push_back(ao);
  co_await engine::EndOfFrame();

  bool debug = init && init->debug;
  EnvType env = init ? init->firstEnvType() : GlobalInit::StoredFirstEnvType();
  // init is dereferenced only when debug is true, which already implies that it is not null.
  ao = engine::SceneManager::LoadSceneAsync(engine::EnumName(debug ? init->envType_debug : env),
                                            engine::LoadSceneMode::Additive);
  // In debug the environment may activate at once, so only Merge is held.
  ao->allowSceneActivation = debug;
  aoList.push_back(ao);
  if (!debug) co_await engine::EndOfFrame();

  const int n = static_cast<int>(aoList.size());
  int remaining = n;
  long steps = 0;
  int shown = 0;
  const int full = 100 * n;
  // A copy, because counting empties its list and aoList is still needed to release the scenes
  // after the hold.
  std::vector<Request> pending = aoList;

  // Loading: a held scene stops at 0.9, so this ends when every held scene waits.
  while (remaining > 0) {
    CountFrame(pending, n, remaining, steps, shown, false);
    SetProgress(shown, full);
    co_await engine::EndOfFrame();
  }
  pending.clear();
  LaunchReport::HoldBegan();
  co_await engine::WaitForSeconds(4);
  LaunchReport::HoldEnded();

  for (auto it = aoList.rbegin(); it != aoList.rend(); ++it)
    if (*it) (*it)->allowSceneActivation = true;
  // steps and shown carry on from the first phase; only remaining starts again.
  remaining = n;
  while (remaining > 0) {
    CountFrame(aoList, n, remaining, steps, shown, true);
    SetProgress(shown, full);
    co_await engine::EndOfFrame();
  }
  aoList.clear();

  // From 120 of 200 this takes 21 frames and ends at 204, which SetProgress caps.
  while (shown <= full) {
    shown += 4;
    SetProgress(shown, full);
    co_await engine::EndOfFrame();
  }
  finished() = true;
  OrbisSdk::Track("Constants.ACTION_LOADING_END", "0", "0");
  co_await engine::EndOfFrame();
  OrbisSdk::Track("Constants.ACTION_LOGIN_UI", "0", "0");
  engine::Destroy(gameObject());
  // Drops the picture's reference before the unload below.
  if (auto* bg = background.Get()) {
    bg->texturePath.clear();
    bg->SetMainTexture(nullptr);
  }
  engine::Resources::UnloadUnusedAssets();
  // Stands in for the main scene's sound settings while they are not there: the launch is
  // silent only until loading is over.
  if (engine::AudioListener::volume == 0)
    engine::AudioListener::volume = engine::Prefs::GetFloat("OPTION_SOUND_VOLUMN", 1);
}
