/*
 * Decides whether an environment may be chosen, swaps one additively loaded scene for another and
 * shows the result on the popup. The select handlers go through ChooseEnv, which records the
 * choice and starts ChangeScene on a host outside the popup. That routine unloads, loads, falls
 * back on failure and refreshes the marks if the popup still exists. The scene names and the busy
 * flag live in a per-world SwapState, which Awake has to fill before the marks can match the
 * loaded scene.
 */
#include "src/ui/MapPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "src/app/AppHooks.h"
#include "src/app/CoroutineC.h"
#include "src/app/DelayInvoke.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ProfileHooks.h"
#include "src/profile/Strings.h"
#include "engine/ui/UILabel.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/RunHooks.h"
#include "src/run/Tutorial.h"
#include "src/track/TrackController.h"
#include "src/ui/CoinBoxSizer.h"
#include "src/ui/MainScreenLinks.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(MapPopup)

using engine::GameObject;
using engine::Ref;
using engine::ui::UIProgressBar;

namespace {

// The two names agree while no swap runs: ChooseEnv changes loadSceneName alone, and the end of
// ChangeScene brings them together again. lastKnown records that Awake has set them.
struct SwapState {
  std::string lastSceneName = "Forest";
  std::string loadSceneName = "Forest";
  std::shared_ptr<engine::AsyncOperation> ao;
  bool changing = false;
  bool goBtnTutorial = false;
  bool lastKnown = false;
};
SwapState& SwapData() {
  return engine::World::Current().Service<SwapState>();
}

using widget_ops::SetActive;

void ShowBar(const Ref<UIProgressBar>& bar, bool on) {
  if (UIProgressBar* b = bar.Get()) b->gameObject()->SetActive(on);
}

// The enumerator's name doubles as the scene name, so renaming one breaks both the load and the
// comparisons with "Mine" and "Forest".
std::string EnvName(EnvType env) {
  return engine::EnumName(env);
}

// Both environment choices write the two "first environment" fields.
void WriteFirstEnv(EnvType env) {
  AppHooks& hooks = AppHooks::Instance();
  if (hooks.setFirstEnvType)
    hooks.setFirstEnvType(env);
  else
    engine::Prefs::SetInt("FirstEnv", env == EnvType::Forest ? 0 : 1);
  // The live controller keeps its own copy, which has to change along with the stored choice.
  if (TrackController* tc = TrackController::Instance()) tc->firstEnvType = env;
}

void SkyInit() {
  if (RunHooks::Instance().skyInit) RunHooks::Instance().skyInit();
}

// The swap, on the routine host that outlives the popup: unload the scene loaded now, load the
// chosen one with its bar, and when that fails load the previous one back.
engine::Routine ChangeScene(Ref<MapPopup> popup, Ref<UIProgressBar> bar) {
  SwapState& s = SwapData();
  s.changing = true;
  if (Game* g = Game::Instance()) g->OnMenuScreenShown();
  // Copies, because the shared names can change while the routine is suspended and the old name is
  // needed if the load fails.
  std::string from = s.lastSceneName, to = s.loadSceneName;
  if (engine::SceneManager::GetSceneByName(from)) {
    auto unload = engine::SceneManager::UnloadSceneAsync(from);
    while (unload && !unload->IsDone()) co_await engine::NextFrame();
  }
  // The old scene is already gone here, so a failed load leaves no environment until the fallback
  // below brings one back.
  s.ao = engine::SceneManager::LoadSceneAsync(to, engine::LoadSceneMode::Additive);
  s.ao->allowSceneActivation = true;
  if (UIProgressBar* b = bar.Get()) b->SetValue(0);
  while (true) {
    co_await engine::EndOfFrame();
    if (!s.ao->IsDone()) {
      if (UIProgressBar* b = bar.Get()) b->SetValue(s.ao->Progress());
      continue;
    }
    break;
  }
  if (s.ao->Failed()) {
    engine::Log::Error("MapPopup: the scene '" + to + "' could not be loaded; '" + from +
                       "' is loaded again");
    // ChooseEnv has already stored the new environment, so that is undone too. If Forest to Mine
    // fails, Forest is stored again, reloaded, and ends up in both names.
    EnvType back = from == "Mine" ? EnvType::Mine : EnvType::Forest;
    WriteFirstEnv(back);
    s.ao = engine::SceneManager::LoadSceneAsync(from, engine::LoadSceneMode::Additive);
    s.ao->allowSceneActivation = true;
    while (!s.ao->IsDone()) co_await engine::EndOfFrame();
    to = from;
    s.loadSceneName = from;
  }
  if (UIProgressBar* b = bar.Get()) b->SetValue(1);
  s.changing = false;
  // Must precede RefreshMarks, which reads this name to decide which environment is marked.
  s.lastSceneName = to;
  engine::Log::Info("MapPopup: environment scene '" + to + "' loaded");
  if (MapPopup* p = popup.Get()) p->RefreshMarks();
  if (AppHooks::Instance().setSkyMesh) AppHooks::Instance().setSkyMesh();
  engine::Resources::UnloadUnusedAssets();
  // Leaves the full bar up for one more frame before both bars are hidden. The popup is looked up
  // again after the wait, since it may be gone by then.
  co_await engine::EndOfFrame();
  if (MapPopup* p = popup.Get()) {
    ShowBar(p->slider_forestB, false);
    ShowBar(p->slider_mineB, false);
  }
}

}  // namespace

std::string& MapPopup::LastSceneName() {
  return SwapData().lastSceneName;
}
std::string& MapPopup::loadSceneName() {
  return SwapData().loadSceneName;
}
std::shared_ptr<engine::AsyncOperation>& MapPopup::ao() {
  return SwapData().ao;
}
bool& MapPopup::IsChangingScene() {
  return SwapData().changing;
}
bool& MapPopup::GoBtnTutorial() {
  return SwapData().goBtnTutorial;
}

bool MapPopup::MineUnlocked() {
  // Only the key's presence counts, so the 0 that BuyMineScene stores unlocks the Mine just as
  // well as another value would.
  return PlayerInfo::Instance().amountOfLevel() > 9 || engine::Prefs::HasKey("lockedFroestScene");
}

void MapPopup::Awake() {
  SwapState& s = SwapData();
  // Once per world: a later popup must not overwrite names that a swap has changed since.
  if (s.lastKnown) return;
  s.lastKnown = true;
  AppHooks& hooks = AppHooks::Instance();
  // An empty answer means the hook cannot tell; the track controller is asked next, and Forest is
  // the last resort.
  std::optional<bool> mine = hooks.firstEnvIsMine ? hooks.firstEnvIsMine() : std::nullopt;
  if (!mine)
    if (TrackController* tc = TrackController::Instance())
      mine = tc->firstEnvType == EnvType::Mine;
  s.lastSceneName = mine.value_or(false) ? "Mine" : "Forest";
  s.loadSceneName = s.lastSceneName;
}

void MapPopup::Init() {
  UIBaseScreen::Init();
  coinbox = InitializeCoinbox(true, true, true, true, true, false);
  NewMapUnlocklevel = PlayerInfo::Instance().newMapUnlockLevel;
}

void MapPopup::Show() {
  UIBaseScreen::Show();
  SetActive(CloseObj, true);
  // A swap still running (the popup was closed and opened again) keeps its flag.
  if (GoBtnTutorial()) {
    // Cleared before the hint is scheduled, so one request gives one hint. The delayed call holds
    // a Ref because the popup may be destroyed meanwhile.
    GoBtnTutorial() = false;
    Ref<MapPopup> self(this);
    DelayInvoke::delayDo(
        [self] {
          if (MapPopup* p = self.Get()) p->ShowPlayHint();
        },
        engine::Time::DeltaTime(), false);
  }
  if (!IsChangingScene()) {
    ShowBar(slider_forestB, false);
    ShowBar(slider_mineB, false);
  }
  RefreshMarks();
  // The key is written when the hint is clicked, so a hint that was closed unclicked comes back at
  // the next Show.
  if (PlayerInfo::Instance().amountOfLevel() >= NewMapUnlocklevel &&
      !engine::Prefs::HasKey("NewMapUnlocklevel"))
    ShowNewMapHint();
}

void MapPopup::Hide() {
  // An unclicked hint leaves its copy behind. Resetting clone_ also matters because CloneHint
  // refuses to work while it is set.
  if (GameObject* c = clone_.Get()) {
    engine::Destroy(c);
    SetActive(cloneOriginal_, true);
    clone_.Reset();
  }
  UIBaseScreen::Hide();
}

void MapPopup::RefreshMarks() {
  // An environment's button shows only while the other one is loaded. With Forest loaded at level
  // 12, the Forest mark and the Mine button are on; at level 4 without a purchase, the lock
  // replaces that button.
  const std::string& loaded = LastSceneName();
  bool mineLoaded = loaded == "Mine", forestLoaded = loaded == "Forest";
  bool unlocked = MineUnlocked();
  SetActive(SelectMine, mineLoaded);
  SetActive(SelectForest, forestLoaded);
  SetActive(SelectForest_btn, mineLoaded);
  SetActive(SelectMine_btn, forestLoaded && unlocked);
  SetActive(MineLockBtnB, !unlocked);
  // The lock says the level that opens the Mine.
  if (GameObject* lock = MineLockBtnB.Get())
    if (engine::Transform* t = lock->transform()->Find("Level"))
      if (auto* l = t->gameObject()->GetComponent<engine::ui::UILabel>()) {
        std::string text = Strings::Get(LanguageKey::UNLOCK_LV);
        size_t at = text.find("{0}");
        // The 10 is written out here and has to agree with the level test in MineUnlocked. A text
        // without the placeholder is shown unchanged.
        if (at != std::string::npos) text.replace(at, 3, "10");
        l->text = text;
      }
}

// All refusals come before the first write, so a refused choice leaves the stored environment, the
// bar and the names as they were.
bool MapPopup::ChooseEnv(EnvType env, UIProgressBar* bar) {
  std::string name = EnvName(env);
  if (IsChangingScene()) {
    engine::Log::Warning("MapPopup: '" + name + "' refused: a scene change is running", this);
    return false;
  }
  Game* g = Game::Instance();
  if (g && g->IsInGame.Value()) {
    engine::Log::Warning("MapPopup: '" + name + "' refused: a run is going on", this);
    return false;
  }
  if (LastSceneName() == name) {
    engine::Log::Warning("MapPopup: '" + name + "' refused: it is loaded already", this);
    return false;
  }
  WriteFirstEnv(env);
  if (bar) {
    bar->gameObject()->SetActive(true);
    bar->SetValue(0);
  }
  slider = bar;
  loadSceneName() = name;
  // Set before the routine is started, so a second press is refused from this point on.
  IsChangingScene() = true;
  CoroutineC::Instance()->StartCoroutineC(ChangeScene(Ref<MapPopup>(this), Ref<UIProgressBar>(bar)));
  return true;
}

void MapPopup::OnSelectForest() {
  if (!ChooseEnv(EnvType::Forest, slider_forestB.Get())) return;
  OrbisSdk::Statistics("", "", "map_tunnel_click", 0, 1);
  OrbisSdk::Statistics("", "", "tunnel_run_player", 0, 1);
  SkyInit();
}

void MapPopup::OnSelectMine() {
  if (!MineUnlocked()) {
    engine::Log::Warning("MapPopup: the Mine is locked", this);
    return;
  }
  if (AppHooks::Instance().clearFirstLoad && !IsChangingScene()) AppHooks::Instance().clearFirstLoad();
  if (!ChooseEnv(EnvType::Mine, slider_mineB.Get())) return;
  Tutorial::tutorialMap(1);
  OrbisSdk::TrackEvent("into_mine", "default,default");
  OrbisSdk::Statistics("", "", "into_mine", 0, 1);
  // Written only while it still reads 0, so later visits leave it alone.
  if (GameStats::GameoverFirsTLockjungle() == 0) GameStats::GameoverFirsTLockjungle(1);
  OrbisSdk::Statistics("", "", "map_mine_click", 0, 1);
  OrbisSdk::Statistics("", "", "Mine_run_player", 0, 1);
  SkyInit();
}

void MapPopup::BuyMineScene() {
  if (engine::Prefs::HasKey("lockedFroestScene")) return;
  PlayerInfo& p = PlayerInfo::Instance();
  // Exactly 50 keys are enough; 49 lead to the not-enough-currency hook, if one is set, and
  // nothing is charged.
  if (p.amountOfKeys() < MinePrice) {
    if (const auto& notEnough = ProfileHooks::Instance().notEnoughCurrency)
      notEnough(MinePrice, true, false);
    return;
  }
  p.AddKeys(-MinePrice);
  // Has to be stored before OnSelectMine, which would otherwise turn away a player below level 10.
  engine::Prefs::SetInt("lockedFroestScene", 0);
  engine::Log::Info("MapPopup: the Mine bought for " + std::to_string(MinePrice) + " keys", this);
  OnSelectMine();
  if (CoinBoxSizer* c = coinbox.Get()) c->Refresh();
  // Hidden at once, since the swap refreshes the marks only when its scene has loaded.
  SetActive(MineLockBtnB, false);
}

void MapPopup::PlayGame() {
  // The press is dropped rather than queued; the player has to press again after the swap.
  if (IsChangingScene()) {
    engine::Log::Info("MapPopup: play waits for the scene change", this);
    return;
  }
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup("MapPopup");
  if (Game* g = Game::Instance())
    g->StartGame();
  else
    engine::Log::Error("MapPopup.PlayGame: no run controller", this);
}

void MapPopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(c->GetCurrentPopupName());
}

// ---------------------------------------------------------------- hints

float MapPopup::ActiveHeight() const {
  if (UIScreenController* c = UIScreenController::Instance())
    if (engine::ui::UIRoot* r = c->root.Get()) return static_cast<float>(r->ActiveHeight());
  return 1280;
}

void MapPopup::ShowPlayHint() {
  CloneHint(playBtu.Get(), true);
}

void MapPopup::ShowNewMapHint() {
  CloneHint(selectMap02.Get(), false);
}

void MapPopup::CloneHint(GameObject* button, bool playHint) {
  UIScreenController* c = UIScreenController::Instance();
  if (!button || !c || clone_) return;
  c->ReadyTutorial();
  // Created under the button's own parent first, because the copied local position is relative to
  // it. Only then does the copy move under the popup.
  GameObject* copy = engine::Instantiate(button, button->transform()->Parent());
  copy->transform()->SetLocalPosition(button->transform()->LocalPosition());
  copy->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
  if (auto* col = copy->GetComponent<engine::ui::UICollider>()) col->SetEnabled(true);
  copy->transform()->SetParent(transform(), true);
  copy->SetActive(true);
  clone_ = copy;
  cloneOriginal_ = button;
  Ref<MapPopup> self(this);
  engine::ui::UIEventListener::Get(copy)->onClick = [self, playHint](GameObject*) {
    MapPopup* p = self.Get();
    if (!p) return;
    UIScreenController* ctl = UIScreenController::Instance();
    if (playHint) {
      engine::Prefs::SetInt("tutorialUpdate", 1);
      if (ctl) ctl->HideTutorial();
      PlayerInfo::Instance().tutorialStep(5);
    } else {
      engine::Prefs::SetInt("NewMapUnlocklevel", 1);
      if (ctl) ctl->HideTutorial();
    }
    if (GameObject* cl = p->clone_.Get()) engine::Destroy(cl);
    p->clone_.Reset();
  };
  auto pose = main_screen_links::GetFinger(main_screen_links::Finger::ClonedButton);
  // Turns design units into world units, taking the screen as 2 units high. At height 1280 an x
  // offset of 119 becomes 119 * 2 / 1280, about 0.186.
  c->ShowTutorialNew(copy, pose.offset * (2.0f / ActiveHeight()), pose.rotZ,
                     copy->transform()->Position(), 1);
}
