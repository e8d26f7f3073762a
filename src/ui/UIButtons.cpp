/*
 * Turns widget events into actions in two ways. The sending buttons compare the event with their
 * trigger and call a virtual Send, which asks the screen controller for a screen, starts a run or
 * reports a click by name. The overlay button sends nothing: it reads a colour scheme in Setup and
 * then tweens or sets the colours of its fill and overlay. Both the screen controller and the Game
 * may be absent, so each is checked before use.
 */
#include "src/ui/UIButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UICollider.h"
#include "src/app/AppHooks.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/SaveMeManager.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/TaskPanelMotion.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(UIBasicButton)
ENGINE_DEFINE_COMPONENT(UIButtonChangeScreen)
ENGINE_DEFINE_COMPONENT(UIButtonGame)
ENGINE_DEFINE_COMPONENT(UIGameOverScreenButton)
ENGINE_DEFINE_COMPONENT(UIButtonSendCount)
ENGINE_DEFINE_COMPONENT(UIButtonSender)
ENGINE_DEFINE_COMPONENT(UIButtonOverlayOff)

// ---- basic ----
void UIBasicButton::OnClick() {
  if (trigger == Trigger::OnClick) Send();
}

void UIBasicButton::OnHover(bool over) {
  // Entering and leaving arrive through the same event; the flag decides which of the two triggers
  // it can match.
  if ((over && trigger == Trigger::OnMouseOver) || (!over && trigger == Trigger::OnMouseOut))
    Send();
}

void UIBasicButton::OnPress(bool pressed) {
  if ((pressed && trigger == Trigger::OnPress) || (!pressed && trigger == Trigger::OnRelease))
    Send();
}

// ---- change screen ----
void UIButtonChangeScreen::Send() {
  if (!useSend) return;
  // Done ahead of the enabled and active checks, so the flag is set even when those checks stop
  // the send.
  if (ScreenNameToOpen == "PauseUI")
    if (Game* g = Game::Instance()) g->wasButtonClicked = true;
  if (!enabled() || !gameObject()->ActiveInHierarchy()) return;
  // This only logs; the switch below still runs.
  if (ScreenNameToOpen.empty() && (screenChangeType == ScreenChangeType::PushScreen ||
                                   screenChangeType == ScreenChangeType::SwitchScreen ||
                                   screenChangeType == ScreenChangeType::QueuePopup))
    engine::Log::Error(gameObject()->Name() + " tried to send an empty Change Screen message",
                       this);
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  switch (screenChangeType) {
    case ScreenChangeType::PushScreen:
      c->PushScreen(ScreenNameToOpen);
      break;
    case ScreenChangeType::SwitchScreen:
      c->SwitchScreen(ScreenNameToOpen);
      break;
    case ScreenChangeType::QueuePopup:
      // The scene picker's name on a queue button starts a run.
      if (ScreenNameToOpen == "MapPopup") {
        if (Game* g = Game::Instance()) g->StartGame();
      } else {
        c->QueuePopup(ScreenNameToOpen);
      }
      break;
    case ScreenChangeType::PushPopup:
      c->PushPopup(ScreenNameToOpen);
      break;
    case ScreenChangeType::ClosePopup:
      // The task popup stays open while TaskPanelMotion's Any() is true; other popups close
      // regardless.
      if (!(TaskPanelMotion::Instance().Any() && c->GetCurrentPopupName() == "Task_popup"))
        c->ClosePopup(ScreenNameToOpen);
      break;
    case ScreenChangeType::None:
      break;
  }
}

// ---- game ----
void UIButtonGame::Send() {
  // The other messages share the enum but are acted on only in UIGameOverScreenButton.
  if (messageType != GameMessage::StartNewRun) return;
  UIScreenController* c = UIScreenController::Instance();
  if (Game* g = Game::Instance()) {
    g->StartNewRun(false);
    if (c) c->PushScreen("IngameUI");
    SaveMeManager::ResetSaveMeForNewRun();
  } else {
    // Without a Game there is no run to start, so the game-over screen is shown and the error
    // logged.
    if (c) c->PushScreen("GameoverUI");
    engine::Log::Error("UIButtonGame:Send", this);
  }
}

namespace {
void ClickEvent(const std::string& name) {
  // Click events differ in their name alone; the remaining arguments are fixed here.
  OrbisSdk::Statistics("", "", name, 0, 0);
}
// The first environment is the Mine unless the start-up's GlobalInit says otherwise (a scene
// opened without it has the Mine).
bool FirstEnvIsMine() {
  const auto& mine = AppHooks::Instance().firstEnvIsMine;
  // The hook may be unset, or set and return no value; both cases give true.
  return mine ? mine().value_or(true) : true;
}
}  // namespace

// Only StartNewRun changes the screen; the other messages report statistics, some of them just at
// certain tutorial steps. A button that should also open something needs that done elsewhere.
void UIGameOverScreenButton::Send() {
  int step = PlayerInfo::Instance().tutorialStep();
  UIScreenController* c = UIScreenController::Instance();
  switch (messageType) {
    case GameMessage::StartNewRun:
      if (Game* g = Game::Instance()) {
        // Unlike in UIButtonGame, the clean-up comes before StartNewRun, and a pending trial is
        // dropped as well.
        ScreenHooks::Instance().DropPendingTrial();
        SaveMeManager::ResetSaveMeForNewRun();
        g->StartNewRun(false);
        if (c) c->PushScreen("IngameUI");
      } else {
        if (c) c->PushScreen("GameoverUI");
        engine::Log::Error("UIGameOverScreenButton:Send", this);
      }
      // Reported for the tap itself, whether or not a Game was there to start the run.
      ClickEvent("Settle_go_click");
      break;
    case GameMessage::GameOverMenu:
      ClickEvent("Settle_return_click");
      if (step == 1) OrbisSdk::FisrtStatic("Guide_Settle_Return");
      break;
    case GameMessage::GameOverUpgrade:
      ClickEvent("Settle_upgrade_click");
      break;
    case GameMessage::MainGo:
      ClickEvent("Main_go_click");
      ClickEvent(FirstEnvIsMine() ? "tunnel_run_player" : "Jungle_run_player");
      // Step 0 raises the GuideNewVersion flag and step 5 tests it, so the later guide event is
      // sent only if the flag is set by then.
      if (step == 0) {
        OrbisSdk::FisrtStatic("Guide_Start_Go");
        GameStats::GuideNewVersion(true);
      } else if (step == 5 && GameStats::GuideNewVersion()) {
        OrbisSdk::FisrtStatic("Guide_Main_Go");
      }
      break;
    case GameMessage::MainTask:
      ClickEvent("Main_task_click");
      break;
    case GameMessage::Mainrole:
      ClickEvent("Main_role_click");
      if (step == 1) OrbisSdk::FisrtStatic("Guide_Main_Role");
      break;
    case GameMessage::MainMap:
      ClickEvent("Main_map_click");
      break;
    case GameMessage::MainLeadboard:
      ClickEvent("Main_leadboard_click");
      break;
    case GameMessage::MainStore:
      ClickEvent("Main_store_click");
      break;
    case GameMessage::CharacterRole:
      ClickEvent("store_role_click");
      break;
    case GameMessage::CharacterUpgrader:
      ClickEvent("store_buy_click");
      break;
    case GameMessage::CharacterShop:
      ClickEvent("store_upgrade_click");
      break;
    case GameMessage::CharacterBack:
      if (step == 1) ClickEvent("Guide_Skill_Return");
      break;
    case GameMessage::RestartFromPause:
    case GameMessage::_notSet:
      break;
  }
}

// ---- count ----
void UIButtonSendCount::OnClick() {
  // Catches only a list with no entries; the default list of two empty strings passes.
  if (IdString.empty()) {
    engine::Log::Error("Idstring is null!!", this);
    return;
  }
  for (const std::string& id : IdString) {
    // One event per id: the ids a and b with the panel string Main send a_Main and b_Main.
    ClickEvent(id + "_" + toPanelString);
    if (IdString.front() == "endless_chose") GameStats::Instance().GameoverMenuBackMainTimes += 1;
  }
}

// ---- sender ----
void UIButtonSender::OnClick() {
  if (trigger == Trigger::OnClick) Send();
}

void UIButtonSender::OnHover(bool over) {
  if ((over && trigger == Trigger::OnMouseOver) || (!over && trigger == Trigger::OnMouseOut))
    Send();
}

void UIButtonSender::OnPress(bool pressed) {
  // Press and release share this one trigger, and the flag tells the receiver which it was;
  // UIBasicButton has a separate trigger for each.
  if (trigger == Trigger::OnPress) Send(pressed);
}

// ---- overlay ----
engine::Color UIButtonOverlayOff::Darkened(engine::Color c) {
  auto down = [](float v) {
    // Worked in whole steps of 255: 1.0 becomes 255, then 225, or about 0.88. A dark 0.1 becomes
    // 26, then -4, which the clamp raises to 0.
    int b = static_cast<int>(std::lround(v * 255)) - 30;
    return static_cast<float>(std::clamp(b, 0, 255)) / 255.0f;
  };
  return {down(c.r), down(c.g), down(c.b), c.a};
}

void UIButtonOverlayOff::Setup() {
  // A fill sprite set on the template wins; the object is searched for a widget only when there is
  // none.
  if (!fillSprite)
    if (engine::GameObject* g = fillWithPrimeColor.Get())
      fillSprite = g->GetComponent<engine::ui::UIWidget>();
  buttonColorScheme = GlobalColors::GetButtonColorScheme(buttonType, gameObject());
  engine::ui::UIWidget* fill = fillSprite.Get();
  if (fill && buttonColorScheme.original) fill->color = *buttonColorScheme.original;
  // Read after the scheme is applied, so it holds the scheme's colour, or the widget's own colour
  // where the scheme has none. Release, reset and the normal state all return to it.
  if (fill) originalFillColor = fill->color;
  if (engine::ui::UISprite* o = overlay.Get()) {
    o->SetEnabled(true);
    if (buttonColorScheme.light) o->color = *buttonColorScheme.light;
  }
}

void UIButtonOverlayOff::Awake() {
  // ButtonPressed may have run this early; a second Setup could take a colour in mid-tween as the
  // original.
  if (_initDone) return;
  _initDone = true;
  Setup();
}

void UIButtonOverlayOff::ButtonPressed(bool pressed) {
  if (!enabled()) return;
  if (!_initDone) Awake();
  if (engine::ui::UISprite* o = overlay.Get(); o && buttonColorScheme.light) {
    engine::Color target = *buttonColorScheme.light;
    // Only the alpha goes to 0, so the overlay fades out without shifting its hue.
    if (pressed) target.a = 0;
    engine::ui::TweenColor::Begin(o->gameObject(), DURATION, target);
  }
  if (engine::ui::UIWidget* fill = fillSprite.Get())
    engine::ui::TweenColor::Begin(fill->gameObject(), DURATION,
                                  pressed ? Darkened(originalFillColor) : originalFillColor);
}

void UIButtonOverlayOff::SetCollider(bool on) {
  if (auto* c = GetComponent<engine::ui::UICollider>()) c->SetEnabled(on);
}

void UIButtonOverlayOff::GoToNormalState() {
  // A locked button keeps its look and collider; the same test guards the other two state changes.
  if (_buttonStateLocked) return;
  SetCollider(true);
  if (engine::ui::UIWidget* fill = fillSprite.Get()) fill->color = originalFillColor;
  if (engine::ui::UISprite* o = overlay.Get()) o->SetEnabled(true);
}

void UIButtonOverlayOff::GoToNotAvailableState() {
  if (_buttonStateLocked) return;
  // The collider goes off even if the scheme has no colour for this state, so the button stops
  // taking taps either way.
  SetCollider(false);
  if (engine::ui::UIWidget* fill = fillSprite.Get(); fill && buttonColorScheme.unavailable)
    fill->color = *buttonColorScheme.unavailable;
}

void UIButtonOverlayOff::GoToSelectedState() {
  if (_buttonStateLocked) return;
  SetCollider(false);
  engine::ui::UIWidget* fill = fillSprite.Get();
  if (buttonColorScheme.selected) {
    if (fill) fill->color = *buttonColorScheme.selected;
  } else {
    // The fill keeps its colour here, but the collider is already off.
    engine::Log::Warning(
        "No 'selected' color found for button type: " + engine::EnumName(buttonType), gameObject());
  }
}

void UIButtonOverlayOff::ResetTweens() {
  if (!enabled()) return;
  if (engine::ui::UISprite* o = overlay.Get(); o && buttonColorScheme.light)
    engine::ui::TweenColor::Begin(o->gameObject(), DURATION, *buttonColorScheme.light);
  if (engine::ui::UIWidget* fill = fillSprite.Get())
    engine::ui::TweenColor::Begin(fill->gameObject(), DURATION, originalFillColor);
}

void UIButtonOverlayOff::SetButtonType(ButtonType type) {
  buttonType = type;
  Setup();
  // Setup has loaded the new type's colours; this tweens fill and overlay to their released look.
  ButtonPressed(false);
}

void UIButtonOverlayOff::OnDisable() {
  engine::ui::UIWidget* fill = fillSprite.Get();
  // A button disabled while pressed would come back dark, so the colour is set at once instead of
  // tweened. This also takes an unavailable or selected button back to normal, collider included,
  // unless its state is locked.
  if (fill && fill->color != originalFillColor) GoToNormalState();
}
