/*
 * Decides which screen and which popup are visible, and handles pausing, resuming, rewards and
 * floating text around them. Screens live on a stack of names whose last entry is on top; popups
 * live in a queue whose front is the current one. Both resolve names through one cache of loaded
 * instances. A change is usually split in two: the outgoing element gets a Closed callback and is
 * asked to hide, and that callback shows what comes next. Pending state must therefore be cleared
 * whenever a newer request replaces it.
 */
#include "src/ui/UIScreenController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIPanel.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/profile/TasksManager.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/Running.h"
#include "src/common/Shaders.h"
#include "src/ui/GameOverScreen.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/TutorialPanel.h"
#include "src/ui/UIDisplayFit.h"
#include "src/ui/UIMessageHelper.h"
#include "src/ui/stubs/Neighbours.h"
#include "src/app/LoadingState.h"

ENGINE_DEFINE_COMPONENT(UIScreenController)

using engine::GameObject;
using engine::Ref;

bool UIScreenController::isInstanced = false;
// While true, the focus and pause handlers return early: they neither save, freeze the run nor
// schedule a resume.
bool UIScreenController::isGetBtnPressed = false;

namespace {
// Without a Game the answer is false, so callers that need a running game have to check for it
// separately.
bool RunnerDead() {
  Game* g = Game::Instance();
  return g && g->isDead;
}

// The run is paused and the run's camera is drawing.
bool RunningPausedWithGameCamera() {
  Running* running = Running::Instance();
  if (!running || !running->Pause()) return false;
  GameCamera* cam = GameCamera::Instance();
  engine::Camera* camera = cam ? cam->Camera() : nullptr;
  return camera && camera->enabled();
}

// Shared by Awake and Instance. As a function-local static it is constructed on first use,
// whatever the order of static initialisation.
Ref<UIScreenController>& Cached() {
  static Ref<UIScreenController> c;
  return c;
}

// The template folders as the names are written, with the other letter case of their first
// letter as a fallback ("Prefabs/screens/" and "Prefabs/Screens/" both occur).
std::string FindTemplate(const std::string& folder, const std::string& name) {
  // For "popups" this tries Prefabs/popups/ and then Prefabs/Popups/. If neither exists the first
  // path is returned, so callers must still check it, and their error shows the name as written.
  // The folder must not be empty, because its first letter is read.
  std::string path = "Prefabs/" + folder + "/" + name;
  if (engine::Resources::Exists(path)) return path;
  std::string other = folder;
  other[0] = static_cast<char>(other[0] == std::toupper(static_cast<unsigned char>(other[0]))
                                   ? std::tolower(static_cast<unsigned char>(other[0]))
                                   : std::toupper(static_cast<unsigned char>(other[0])));
  std::string alt = "Prefabs/" + other + "/" + name;
  if (engine::Resources::Exists(alt)) return alt;
  return path;
}
}  // namespace

// Registers these methods under text names, so they can be called by name; a renamed method should
// keep its text.
void UIScreenController::Methods(engine::MethodTable<UIScreenController>& m) {
  m.Add("BackToPrevious", &UIScreenController::BackToPrevious);
  m.Add("ShowMainMenu", &UIScreenController::ShowMainMenu);
  m.Add("CloseAllPopups", &UIScreenController::CloseAllPopups);
  m.Add("ClosePopup", &UIScreenController::ClosePopup);
}

UIScreenController* UIScreenController::Instance() {
  Ref<UIScreenController>& c = Cached();
  // The search walks every object: after a miss it waits until something new could be found.
  static uint64_t missedAt = 0;
  // A Ref that has lost its object counts as empty, so the search also runs after the controller
  // was destroyed. A miss stores the world's version, and the calls that follow return null
  // cheaply until that version changes.
  if (!c && missedAt != engine::World::FindableVersion()) {
    c = engine::FindObjectOfType<UIScreenController>(true);
    isInstanced = c.Get() != nullptr;
    missedAt = c ? 0 : engine::World::FindableVersion();
  }
  return c.Get();
}

engine::Event<>& UIScreenController::OnApplicationResumed() {
  static engine::Event<> e;
  return e;
}

void UIScreenController::LogError(const std::string& message, const engine::Object* context) {
  engine::Log::Error(message, context);
}

// ---- life ----
void UIScreenController::Awake() {
  // The first controller to wake is kept; a later one does not replace it while it lives.
  if (!Cached()) {
    Cached() = this;
    isInstanced = true;
  }
  ui_neighbours::HideDebugOverlay();
  // Masked panels reach the shaders through the game's property ids.
  engine::ui::UIPanel::SetClipPropertyIds(Shaders::Instance().ClipTex,
                                          Shaders::Instance().ClipSharpness);
  // This value enables the freeze on focus loss in OnApplicationFocus.
  curDeviceType = DeviceType::Android;
  bannerHeight = 0;
  // Prepares the glyphs of both fonts ahead of their first use. For a bold style the suffix is
  // added unless the name already has it: "Name" becomes "Name-Bold", and "Name-Bold" stays.
  for (const std::string& font : {lilitaRegularFont, titanRegularFont}) {
    std::string name =
        style == engine::ui::UILabel::FontStyle::Bold && font.find("-Bold") == std::string::npos
            ? font + "-Bold"
            : font;
    if (auto f = engine::ui::UIFont::Get(name)) f->Prepare(text, size);
  }
  // The in-run screen exists before the first run.
  if (UIBaseScreen* ingame = LoadScreenToCache("IngameUI", false)) ingame->Hide();
}

void UIScreenController::Start() {
  if (LoadMenuOnStart) ShowMainMenu();
  PlayerInfo::Instance().BragCompleted();
  float dpi = engine::Screen::Dpi();
  // A tenth of an inch in pixels: 320 dpi gives 32. A display that reports no dpi gets 30. Clicks
  // and drags share the value.
  float threshold = dpi > 0 ? 0.1f * dpi : 30.0f;
  auto& events = engine::ui::UIEventSystem::Get();
  events.dragThreshold = threshold;
  events.clickThreshold = threshold;
}

// ---- loading ----
bool UIScreenController::TemplateExists(const std::string& name, bool popup) const {
  // Tests for a template without creating anything, which lets ChangeScreen refuse a name before
  // it hides the current screen.
  return engine::Resources::Exists(FindTemplate(popup ? "popups" : "screens", name));
}

// Returns the cached instance or creates one, so Init runs once per instance. A cached object that
// was destroyed counts as missing and its entry is overwritten. On failure null is returned and
// nothing is cached.
UIBaseScreen* UIScreenController::LoadScreenToCache(const std::string& name, bool popup) {
  if (UIBaseScreen* s = GetScreenFromCache(name)) return s;
  std::string path = FindTemplate(popup ? "popups" : "screens", name);
  GameObject* parentGo = (popup ? popupAnchor : screenAnchor).Get();
  // Without an anchor the screen is placed under the controller itself.
  engine::Transform* parent = parentGo ? parentGo->transform() : transform();
  if (!engine::Resources::Exists(path)) {
    engine::Log::Error("No template for '" + name + "' at " + path, this);
    return nullptr;
  }
  GameObject* go = engine::Resources::Instantiate(path, parent);
  UIBaseScreen* screen = go ? go->GetComponent<UIBaseScreen>() : nullptr;
  if (!screen) {
    engine::Log::Error("Template " + path + " has no screen component", this);
    if (go) engine::Destroy(go);
    return nullptr;
  }
  // Cached before Init, so code running inside Init can already find the screen by name.
  _cachedScreens[name] = screen;
  screen->Init();
  return screen;
}

// Like LoadScreenToCache, but the parent is the background anchor. Overlays share the cache with
// screens and popups, so their names must not clash, yet they enter neither the stack nor the
// queue.
UIBaseScreen* UIScreenController::LoadOverlay(const std::string& name) {
  if (UIBaseScreen* s = GetScreenFromCache(name)) return s;
  std::string path = FindTemplate("Screens", name);
  GameObject* parentGo = backgroundAnchor.Get();
  GameObject* go =
      engine::Resources::Exists(path)
          ? engine::Resources::Instantiate(path, parentGo ? parentGo->transform() : transform())
          : nullptr;
  UIBaseScreen* screen = go ? go->GetComponent<UIBaseScreen>() : nullptr;
  if (!screen) {
    engine::Log::Error("No overlay template for '" + name + "' at " + path, this);
    if (go) engine::Destroy(go);
    return nullptr;
  }
  _cachedScreens[name] = screen;
  screen->Init();
  return screen;
}

UIBaseScreen* UIScreenController::GetScreenFromCache(const std::string& name) const {
  auto it = _cachedScreens.find(name);
  return it == _cachedScreens.end() ? nullptr : it->second.Get();
}

// ---- screens ----
std::string UIScreenController::GetTopScreenName() const {
  return _screenStack.empty() ? std::string() : _screenStack.back();
}

UIBaseScreen* UIScreenController::TopScreen() const {
  return _screenStack.empty() ? nullptr : GetScreenFromCache(_screenStack.back());
}

// Applies the pause rules before changing. PauseUI is refused if the run is already paused with
// its camera on, if there is no game, or if the runner is dead. True means that the request was
// passed on, not that the screen is visible yet.
bool UIScreenController::PushScreen(const std::string& name) {
  if (name.empty()) return false;
  if (name == "PauseUI") {
    if (RunningPausedWithGameCamera()) return false;
    if (!Game::Instance() || RunnerDead()) return false;
  }
  // The run screen cannot be pushed over the pause screen; SwitchScreen has no such rule.
  if (name == "IngameUI" && GetTopScreenName() == "PauseUI") return false;
  ChangeScreen(name);
  return true;
}

void UIScreenController::SwitchScreen(const std::string& name) {
  if (name.empty()) return;
  ChangeScreen(name);
}

// Shows a screen directly if nothing is on top, otherwise after the top one has hidden. The old
// name stays on the stack, which is what BackToPrevious returns to.
void UIScreenController::ChangeScreen(const std::string& name) {
  if (!GetScreenFromCache(name) && !TemplateExists(name, false)) {
    // Nothing is hidden for a screen that cannot be shown.
    engine::Log::Error("No template for the screen '" + name + "'", this);
    return;
  }
  // Back at the menu, what the last run earned reaches the files.
  if (name == "FrontUI")
    if (PlayerInfo* p = PlayerInfo::TryInstance()) p->SaveIfDirty();
  if (GetScreenFromCache(name)) {
    auto it = std::find(_screenStack.rbegin(), _screenStack.rend(), name);
    if (it != _screenStack.rend()) {
      // Converts the reverse iterator to the index of the last occurrence. The entries between it
      // and the top are erased, while the top stays because it still has to hide: asking for A on
      // [A, B, C] leaves [A, C], and A is pushed after C has hidden, giving [A, C, A].
      size_t i = static_cast<size_t>(std::distance(it, _screenStack.rend())) - 1;
      size_t top = _screenStack.size() - 1;
      if (i < top)
        _screenStack.erase(_screenStack.begin() + static_cast<long>(i) + 1,
                           _screenStack.begin() + static_cast<long>(top));
      if (_screenStack.back() == name) {
        // Asked again while it was hiding: the latest request wins.
        pendingChange_.clear();
        if (UIBaseScreen* s = GetScreenFromCache(name)) s->Closed = nullptr;
        ShowScreen(name);
        return;
      }
    }
  }
  if (!_screenStack.empty()) {
    UIBaseScreen* old = TopScreen();
    if (old) {
      // Stored in one variable, so a further request made during the hide overwrites it and the
      // latest one is shown.
      pendingChange_ = name;
      Ref<UIScreenController> self(this);
      // Assigned before TryHide, because a screen that hides at once may call it inside that call.
      old->Closed = [self] {
        if (self) self->ContinueChange();
      };
      old->TryHide();
      return;
    }
  }
  // Pushed before loading, so the new name is already the top one while the screen initialises; a
  // failed load takes it off again.
  _screenStack.push_back(name);
  if (!LoadScreenToCache(name, false)) {
    _screenStack.pop_back();
    return;
  }
  ShowScreen(name);
}

void UIScreenController::ContinueChange() {
  // Empty when BackToPrevious or a repeated request cancelled the change after the callback had
  // been set.
  if (pendingChange_.empty()) return;
  std::string name = pendingChange_;
  pendingChange_.clear();
  _screenStack.push_back(name);
  if (!LoadScreenToCache(name, false)) {
    _screenStack.pop_back();
    return;
  }
  ShowScreen(name);
}

void UIScreenController::ShowScreen(const std::string& name) {
  // The background is settled before the screen appears. OnChangedScreen is raised for IngameUI
  // alone, and other screens switch off the run's message label.
  SetBackground(name);
  if (UIBaseScreen* s = GetScreenFromCache(name)) s->Show();
  if (name == "IngameUI") OnChangedScreen(name);
  if (name != "IngameUI") DismissMessageLabel();
}

void UIScreenController::DismissMessageLabel() {
  if (UIMessageHelper* m = messageHelper.Get()) m->DisableShowLabel();
}

void UIScreenController::SetBackground(const std::string& name) {
  bool without =
      std::find(_screenNamesWithoutBackground.begin(), _screenNamesWithoutBackground.end(), name) !=
      _screenNamesWithoutBackground.end();
  if (without) {
    // Looked up in the cache alone, since there is no point in loading a background just to hide
    // it.
    if (UIBaseScreen* bg = GetScreenFromCache("NotebookPanel")) bg->Hide();
    return;
  }
  if (UIBaseScreen* bg = LoadOverlay("NotebookPanel")) bg->Show();
}

// On [FrontUI, X], asking for FrontUI goes back and returns true. Any other name, or a stack of
// fewer than two, changes nothing, so the caller can pick another way to get there.
bool UIScreenController::BackToIfBelow(const std::string& name) {
  if (_screenStack.size() < 2 || _screenStack[_screenStack.size() - 2] != name) return false;
  BackToPrevious();
  return true;
}

// Unlike ChangeScreen, this does not wait for the hide: the screen below is shown right after
// TryHide is called. The last remaining screen cannot be removed.
void UIScreenController::BackToPrevious() {
  if (_screenStack.size() < 2) {
    engine::Log::Error("Tried to remove the only screen in the stack. You dun goofed.", this);
    return;
  }
  pendingChange_.clear();  // going back replaces any change still waiting for a hide
  std::string old = _screenStack.back();
  _screenStack.pop_back();
  if (UIBaseScreen* s = GetScreenFromCache(old)) s->TryHide();
  std::string top = _screenStack.back();
  if (UIBaseScreen* s = GetScreenFromCache(top)) s->Show();
  SetBackground(top);
  if (top != "IngameUI") DismissMessageLabel();
}

void UIScreenController::GameOverTriggered() {
  // A second trigger while the game over screen is on top is ignored, so the run is not completed
  // twice.
  if (GetTopScreenName() == "GameoverUI") return;
  PlayerInfo::Instance().RunCompleted();
  PlayerInfo::Instance().SaveIfDirty();  // the run's statistics, whatever happens next
  TasksManager::Instance().inRun(false);
  SwitchScreen("GameoverUI");
}

void UIScreenController::ShowMainMenu() {
  StartCoroutine("ShowMainMenu", ShowMainMenuRoutine());
}

// Waits frame by frame until loading has finished before asking for the menu.
engine::Routine UIScreenController::ShowMainMenuRoutine() {
  while (!LoadingState::Done()) co_await engine::NextFrame();
  SwitchScreen("FrontUI");
}

void UIScreenController::GoToMainMenuFromGame(GameObject*) {
  StartCoroutine("GoToMainMenuFromGame", GoToMainMenuRoutine());
}

engine::Routine UIScreenController::GoToMainMenuRoutine() {
  // Without a game the reset is skipped, but the menu is still shown. With one, the trial is ended
  // and the run reset before the menu stage starts, and the pause is lifted last.
  if (Game* game = Game::Instance()) {
    if (CharacterRendering* r = CharacterRendering::Instance()) r->SetMainCharShadow(true);
    ScreenHooks::Instance().EndTrial();
    game->ResetTest(false);
    TasksManager::Instance().inRun(false);
    game->StartTopMenu();
    game->TriggerPause(false);
  }
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  SwitchScreen("FrontUI");
}

// ---- popups ----
std::string UIScreenController::GetCurrentPopupName() const {
  return _popupQueue.empty() ? std::string() : _popupQueue.front();
}

bool UIScreenController::IsPopupAlreadyQueued(const std::string& name) const {
  return std::find(_popupQueue.begin(), _popupQueue.end(), name) != _popupQueue.end();
}

// Brings the front of the queue to the screen and moves focus to it; the argument is not used.
// With [P, Q] and no template for P, the loop drops P and shows Q.
void UIScreenController::ActivateNextPopup(const std::string&) {
  bool skipped = false;
  while (true) {
    if (_popupQueue.empty()) {
      ActivateAnchors(true);
      // The queue ended empty: whatever was skipped, the top screen's buttons work again.
      if (skipped)
        if (UIBaseScreen* top = TopScreen()) top->GainFocus();
      return;
    }
    std::string front = _popupQueue.front();
    // Iterates over a copy, because the focus callbacks may run code that changes the queue.
    for (const std::string& n : std::vector<std::string>(_popupQueue)) {
      UIBaseScreen* s = GetScreenFromCache(n);
      if (!s || !s->isActive()) continue;
      if (n == front)
        s->GainFocus();
      else
        s->LooseFocus();
    }
    ActivateAnchors(false);
    UIBaseScreen* popup = LoadScreenToCache(front, true);
    if (!popup) {
      // A popup that cannot be loaded (the loader logged why) would block the queue: skip it.
      _popupQueue.erase(_popupQueue.begin());
      skipped = true;
      continue;
    }
    // With a single popup queued it lies directly over the screen, which gives up its focus here.
    if (_popupQueue.size() == 1)
      if (UIBaseScreen* top = TopScreen()) top->LooseFocus();
    // A popup that was covered by a pushed one is still active, so it has regained focus above and
    // is not shown a second time.
    if (!popup->isActive()) popup->Show();
    _popupActive = true;
    OnPopupShown(front);
    return;
  }
}

// Adds the popup at the end. While another is active it just waits; PopupClosed activates it when
// its turn comes.
void UIScreenController::QueuePopup(const std::string& name) {
  DismissMessageLabel();
  if (name.empty()) {
    engine::Log::Error("Tried to queue a popup without a name", this);
    return;
  }
  _popupQueue.push_back(name);
  if (!_popupActive) ActivateNextPopup("");
}

// Puts a popup in front of the current one, which stays open beneath it, and lifts the new popup's
// panels above it.
void UIScreenController::PushPopup(const std::string& name) {
  if (name.empty()) {
    engine::Log::Error("Tried to push a popup without a name", this);
    return;
  }
  // The current popup's name and highest depth are taken before the insertion, which makes the new
  // popup the front.
  std::string previous = GetCurrentPopupName();
  int highest = -1;
  if (!previous.empty())
    if (UIBaseScreen* p = GetScreenFromCache(previous))
      for (auto* panel : p->GetComponentsInChildren<engine::ui::UIPanel>(true))
        highest = std::max(highest, panel->depth);
  _popupQueue.insert(_popupQueue.begin(), name);
  ActivateNextPopup(previous);
  UIBaseScreen* popup = GetScreenFromCache(name);
  if (highest < 0 || !popup) return;
  auto panels = popup->GetComponentsInChildren<engine::ui::UIPanel>(true);
  if (panels.empty()) return;
  engine::ui::UIPanel* lowest = panels.front();
  for (auto* p : panels)
    if (p->depth < lowest->depth) lowest = p;
  // With a highest depth of 12 and new panels at 5 and 9, delta is 8 and they move to 13 and 17,
  // keeping their order. A negative delta means they are already above, so they are left alone.
  int delta = highest + 1 - lowest->depth;
  if (delta < 0) return;
  for (auto* p : panels) p->depth += delta;
}

// The front popup is closed whatever name is given; a different name just adds a warning.
void UIScreenController::ClosePopup(const std::string& name) {
  if (_popupQueue.empty()) return;
  if (!name.empty() && name != _popupQueue.front())
    engine::Log::Warning(
        "ClosePopup('" + name + "') closes the front popup '" + _popupQueue.front() + "'", this);
  CloseNamedPopup(_popupQueue.front(), true);
}

// Takes the name by value because ClosePopup passes a reference to the queue's own front element,
// which the erase below would overwrite or end.
void UIScreenController::CloseNamedPopup(std::string name, bool front) {
  auto it = front ? _popupQueue.begin() : std::find(_popupQueue.begin(), _popupQueue.end(), name);
  if (it == _popupQueue.end()) return;
  // The entry leaves the queue before the hide, so the Closed callback sees the queue without it.
  // A popup that was never loaded needs nothing more.
  _popupQueue.erase(it);
  UIBaseScreen* popup = GetScreenFromCache(name);
  if (!popup) return;
  Ref<UIScreenController> self(this);
  popup->Closed = [self, name] {
    if (self) self->PopupClosed(name);
  };
  popup->TryHide();
  if (GetTopScreenName() == "HelmScreen" && _popupQueue.empty())
    ScreenHooks::Instance().ResetHelmAnimation();
  if (name == "Box_Open" && GetTopScreenName() == "GameoverUI")
    if (auto* s = dynamic_cast<GameOverScreen*>(GetScreenFromCache("GameoverUI")))
      s->SetupAfterChest();
}

// By value, so the name survives even if a listener replaces the Closed callback that captured it.
// The steps run in order: tell listeners, return focus, set popups aside if asked, show the next,
// and report when none is left.
void UIScreenController::PopupClosed(std::string name) {
  OnPopupClosed(name);
  // Still true while the listeners above run, so a popup they queue just joins the queue and is
  // shown by ActivateNextPopup below.
  _popupActive = false;
  if (_popupQueue.empty())
    if (UIBaseScreen* top = TopScreen()) top->GainFocus();
  if (doSaveAndDelayRemainingPopups) {
    // Remembered because an already empty queue has given the screen its focus above, and it
    // should not gain it twice.
    bool hadQueued = !_popupQueue.empty();
    SaveAndDelayPopups();
    // Set aside, the queue ends empty: the screen gets its focus back.
    if (hadQueued)
      if (UIBaseScreen* top = TopScreen()) top->GainFocus();
  }
  ActivateNextPopup("");
  if (_popupQueue.empty() && !OnLastPopupClosed.Empty()) {
    // The flag swallows one notification and resets itself. It is consumed only when the event has
    // listeners.
    if (ignoreLastPopupClosed)
      ignoreLastPopupClosed = false;
    else
      OnLastPopupClosed();
  }
}

// Works once per request: the flag is cleared, and the waiting names are kept in order for
// RequeueDelayedPopups.
void UIScreenController::SaveAndDelayPopups() {
  doSaveAndDelayRemainingPopups = false;
  for (const std::string& n : _popupQueue) _delayedPopups.push_back(n);
  _popupQueue.clear();
}

void UIScreenController::RequeueDelayedPopups() {
  auto delayed = std::move(_delayedPopups);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly. The names are
  // queued from the local copy, because showing a popup may delay others again.
  _delayedPopups.clear();
  for (const std::string& n : delayed) QueuePopup(n);
}

// Closes the popups that are visible; names still waiting in the queue stay there. The names are
// collected first because closing removes entries from the queue being walked.
void UIScreenController::CloseAllPopups() {
  std::vector<std::string> shown;
  for (const std::string& n : _popupQueue) {
    if (n.empty()) continue;
    UIBaseScreen* s = GetScreenFromCache(n);
    if (s && s->isActive()) shown.push_back(n);
  }
  for (const std::string& n : shown) CloseNamedPopup(n, false);
}

// Closes the active popups from the front up to and including the named one. On [A, B, C] with B
// given, A and B close and C stays. A name that is not queued changes nothing.
void UIScreenController::CloseActivePopups(const std::string& popupToStopAt) {
  if (!IsPopupAlreadyQueued(popupToStopAt)) return;
  std::vector<std::string> shown;
  for (const std::string& n : _popupQueue) {
    UIBaseScreen* s = GetScreenFromCache(n);
    if (s && s->isActive()) shown.push_back(n);
    if (n == popupToStopAt) break;
  }
  for (const std::string& n : shown) CloseNamedPopup(n, false);
}

// A name already in the queue moves to its end: B in [A, B, C] gives [A, C, B]. Otherwise it is
// queued as usual.
void UIScreenController::QueuePopupRightAfterCurrentActivePopup(const std::string& name) {
  auto it = std::find(_popupQueue.begin(), _popupQueue.end(), name);
  if (it == _popupQueue.end()) {
    QueuePopup(name);
    return;
  }
  _popupQueue.erase(it);
  _popupQueue.push_back(name);
}

// Ignored while the celebration is already in front. With other popups open it goes over them
// instead of waiting behind them.
void UIScreenController::QueueChest() {
  if (GetCurrentPopupName() == "CelebrationPopup") return;
  if (_popupQueue.empty())
    QueuePopup("CelebrationPopup");
  else
    PushPopup("CelebrationPopup");
}

void UIScreenController::QueueUnlockCharacterChest() {
  if (GetCurrentPopupName() == "UnlockCharacterPopup") return;
  if (_popupQueue.empty())
    QueuePopup("UnlockCharacterPopup");
  else
    PushPopup("UnlockCharacterPopup");
}

// Called with true when the popup queue is empty and with false when a popup comes up.
void UIScreenController::ActivateAnchors(bool on) {
  if (const auto& models = ScreenHooks::Instance().activateModelAnchors) models(on);
  // The menu stage's figures idle only while nothing covers them (never under the helmets).
  GameObject* menu = MenuElements3D.Get();
  if (!menu) return;
  bool idle = on && GetTopScreenName() != "HelmScreen";
  for (CharacterModel* m : menu->GetComponentsInChildren<CharacterModel>(true))
    if (idle)
      m->StartIdleAnimations();
    else
      m->StopIdleAnimations();
}

// ---- tutorial finger ----
void UIScreenController::ReadyTutorial() {
  // Loads and shows the overlay. It has to come before ShowTutorial and ShowTutorialNew, which
  // look in the cache alone and do nothing if the panel is not there.
  UIBaseScreen* overlay = LoadOverlay("TutorialPanel");
  if (!overlay) return;
  overlay->Show();
  if (auto* t = dynamic_cast<TutorialPanel*>(overlay)) t->Ready();
}

void UIScreenController::ShowTutorial(GameObject* button, engine::Vector3 offset, float angle) {
  if (auto* t = dynamic_cast<TutorialPanel*>(GetScreenFromCache("TutorialPanel")))
    t->Show(button, offset, angle);
}

void UIScreenController::ShowTutorialNew(GameObject* button, engine::Vector3 offset, float angle,
                                         engine::Vector3 position, float scale) {
  if (auto* t = dynamic_cast<TutorialPanel*>(GetScreenFromCache("TutorialPanel")))
    t->ShowNew(button, offset, angle, position, scale);
}

void UIScreenController::HideTutorial() {
  if (UIBaseScreen* overlay = GetScreenFromCache("TutorialPanel")) {
    if (auto* t = dynamic_cast<TutorialPanel*>(overlay)) t->HideFinger();
    overlay->Hide();
  }
}

// ---- celebration queue ----
void UIScreenController::AddToPRForCharacter(Characters::CharacterType type, int themeIndex) {
  // Only describes the unlock and hands it to RewardManager; no amount is set, and
  // PayoutCelebrationReward adds nothing to the profile for this type.
  CelebrationReward r;
  r.CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
  r.rewardType = CelebrationRewardType::character;
  r.characterType = type;
  r.characterThemeIndex = themeIndex;
  RewardManager::AddRewardToUnlock(r, true);
}

void UIScreenController::AddUnlockForCharacterToReward(Characters::CharacterType type,
                                                       int themeIndex) {
  AddToPRForCharacter(type, themeIndex);
}

void UIScreenController::AddToPRForHelmet(Helmets::HelmType type) {
  CelebrationReward r;
  r.CelebrationRewardOrigin = CelebrationRewardOrigin::HelmetUnlock;
  r.rewardType = CelebrationRewardType::specialHelm;
  r.helmType = type;
  RewardManager::AddRewardToUnlock(r, true);
}

void UIScreenController::AddUnlockForHelmetToReward(Helmets::HelmType type) {
  AddToPRForHelmet(type);
}

// Credits coins, keys or powerups to the profile, then reports the reward as paid. The save comes
// last so that it includes what was just added.
void UIScreenController::PayoutCelebrationReward(const CelebrationReward& reward) {
  PlayerInfo& p = PlayerInfo::Instance();
  switch (reward.rewardType) {
    case CelebrationRewardType::coins:
      p.AddCoins(reward.amount);
      // Earned coins also advance the tasks that count them, by the same amount.
      TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, reward.amount);
      break;
    case CelebrationRewardType::keys:
      p.AddKeys(reward.amount);
      break;
    case CelebrationRewardType::powerup:
      p.IncreaseUpgradeAmount(reward.powerupType, reward.amount);
      break;
    default:
      break;
  }
  RewardManager::RewardPayedOut(reward);
  p.SaveIfDirty();
}

// ---- floating text ----
void UIScreenController::SpawnCollectText(engine::Vector3 startPosition, const std::string& text) {
  GameObject* parent = superPopupAnchor.Get();
  if (!parent) {
    engine::Log::Error("superPopupAnchor is not set", this);
    return;
  }
  GameObject* go = GameObject::Create("CollectText", parent->transform());
  // Takes the parent's layer so that the camera drawing the parent draws the text too.
  go->SetLayer(parent->Layer());
  auto* panel = go->AddComponent<engine::ui::UIPanel>();
  panel->depth = 11;
  auto* label = go->AddComponent<engine::ui::UILabel>();
  engine::Vector3 p = go->transform()->LocalPosition();
  // Uses the x and y of the given world position but keeps the object's own z, so the text stays
  // in the UI's plane.
  go->transform()->SetPosition({startPosition.x, startPosition.y, go->transform()->Position().z});
  (void)p;
  label->text = text;
  label->fontName = FloatingTextFont;
  label->fontSize = 20;
  label->supportEncoding = false;
  label->multiLine = false;
  label->maxLineCount = 1;
  label->overflowMethod = engine::ui::UILabel::Overflow::ResizeFreely;
  label->MakePixelPerfect();
  // Starts fully transparent; the routine started below fades it in.
  label->color = engine::Color(250 / 255.0f, 198 / 255.0f, 60 / 255.0f, 0);
  StartCoroutine(FloatingTextRoutine(label));
}

// Changes alpha linearly and ends at exactly the target, because t is clamped to 1. The duration
// must be above zero, since it divides. The label is resolved again after each frame, so a
// destroyed one ends the routine.
engine::Routine UIScreenController::FadeLabel(Ref<engine::ui::UILabel> label, float to,
                                              float seconds) {
  engine::ui::UILabel* l = label.Get();
  if (!l) co_return;
  float from = l->color.a, t = 0;
  while (t < 1) {
    t = std::min(1.0f, t + engine::Time::DeltaTime() / seconds);
    l = label.Get();
    if (!l) co_return;
    l->color.a = from + (to - from) * t;
    if (t < 1) co_await engine::NextFrame();
  }
}

engine::Routine UIScreenController::MoveLabel(Ref<engine::ui::UILabel> label, float up,
                                              float seconds) {
  engine::ui::UILabel* l = label.Get();
  if (!l) co_return;
  engine::Vector3 from = l->transform()->LocalPosition();
  float t = 0;
  while (t < 1) {
    t = std::min(1.0f, t + engine::Time::DeltaTime() / seconds);
    l = label.Get();
    if (!l) co_return;
    // Computed from the starting position instead of added per frame, so the label rises by
    // exactly up in total, whatever the frame rate.
    l->transform()->SetLocalPosition(from + engine::Vector3(0, up * t, 0));
    if (t < 1) co_await engine::NextFrame();
  }
}

// Fades in until 0.1 seconds, then rises until about 1.1. The fade out starts at 0.9 and also ends
// at about 1.1, so destroying the label at 1.15 comes after both.
engine::Routine UIScreenController::FloatingTextRoutine(Ref<engine::ui::UILabel> label) {
  co_await FadeLabel(label, 1, 0.1f);
  StartCoroutine(MoveLabel(label, 50, 1.0f));
  co_await engine::WaitForSeconds(0.8f);
  StartCoroutine(FadeLabel(label, 0, 0.2f));
  co_await engine::WaitForSeconds(0.25f);
  if (engine::ui::UILabel* l = label.Get()) engine::Destroy(l->gameObject());
}

// Does nothing for a null camera or one without the clipping component.
void UIScreenController::RecalculateViewportRectForClipCamera(engine::Camera* camera,
                                                              bool popupSizedClip) {
  if (!camera) return;
  if (auto* clip = camera->GetComponent<UICameraScreenClipping>())
    clip->CalculateClipping(popupSizedClip);
}

// ---- application pause, focus and resume ----
void UIScreenController::OnApplicationFocus(bool focused) {
  _gameIsFocused = focused;
  if (isGetBtnPressed) return;
  if (!focused) {
    PlayerInfo::Instance().SaveIfDirty();
    if (curDeviceType == DeviceType::Android && GetTopScreenName() == "IngameUI" &&
        !RunnerDead()) {
      // The scale is taken on the first loss of focus only. A second loss before the resume would
      // otherwise store the frozen 0, and the run could not be restored to its speed.
      if (!frozeRun_) scaleBeforeFreeze_ = engine::Time::TimeScale();
      frozeRun_ = true;
      engine::Time::SetTimeScale(0);
    }
  } else {
    // Only a flag is set here. Pause and focus callbacks may both arrive for one return, and
    // LateUpdate handles them as a single resume.
    _isApplicationResuming = true;
  }
}

void UIScreenController::OnApplicationPause(bool paused) {
  if (isGetBtnPressed) return;
  if (paused)
    PlayerInfo::Instance().SaveIfDirty();
  else
    _isApplicationResuming = true;
}

void UIScreenController::LateUpdate() {
  if (!_isApplicationResuming) return;
  _isApplicationResuming = false;
  if (GetTopScreenName() == "IngameUI" &&
      (!Game::Instance() || !RunnerDead())) {
    // Coming back during a live run opens the pause screen, so play does not continue unprepared.
    bool pushed = PushScreen("PauseUI");
    // Refused (the lean tip holds the run): the run must not stay frozen without a pause
    // screen.
    if (!pushed && frozeRun_) engine::Time::SetTimeScale(scaleBeforeFreeze_);
  }
  // Cleared after a resume, so the next loss of focus records the time scale afresh.
  frozeRun_ = false;
  OnApplicationResumed()();
}
