/*
 * Declares two families of template-configured buttons. In the first, the event handlers check a
 * trigger and end in a virtual Send that subclasses fill in; the click counter stands apart and
 * reacts to clicks alone. In the second, one class keeps the colours of a styled button and its
 * pressed, normal, unavailable and selected looks. The settings come in through Fields, which must
 * be chained by hand from class to class.
 */
#pragma once
// Buttons configured on templates: open screens and popups by name, start a run, send
// analytics events; and the colour feedback of the styled buttons.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UISprite.h"
#include "src/ui/GlobalColors.h"

// Maps one chosen event to Send, so a subclass overrides Send and leaves the handlers alone.
class UIBasicButton : public engine::Component, public engine::ui::UIEventHandler {
  ENGINE_COMPONENT(UIBasicButton)

 public:
  ENGINE_NESTED_ENUM(Trigger, int, OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease)
  Trigger trigger = Trigger::OnClick;
  template <class A>
  void Fields(A& a) {
    a("trigger", trigger);
  }
  void OnClick() override;
  void OnHover(bool over) override;
  void OnPress(bool pressed) override;
  // Empty by default, so the base class placed on its own reacts to nothing.
  virtual void Send() {}
};

class UIButtonChangeScreen : public UIBasicButton {
  ENGINE_COMPONENT(UIButtonChangeScreen)

 public:
  ENGINE_NESTED_ENUM(ScreenChangeType, int, PushScreen, SwitchScreen, None, QueuePopup, ClosePopup,
                     PushPopup)
  ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
  // Handed to the controller as written, except that MapPopup on a queue button starts a run;
  // PauseUI also marks the click on the Game.
  std::string ScreenNameToOpen;
  // When false, Send returns before doing anything, the mark on the Game included.
  bool useSend = true;
  template <class A>
  void Fields(A& a) {
    // A member template cannot be virtual, so each class has to call its base's Fields; without
    // this line the trigger would not be visited.
    UIBasicButton::Fields(a);
    a("screenChangeType", screenChangeType);
    a("ScreenNameToOpen", ScreenNameToOpen);
    a("useSend", useSend);
  }
  void Send() override;
};

class UIButtonGame : public UIBasicButton {
  ENGINE_COMPONENT(UIButtonGame)

 public:
  // One list serves both this class and UIGameOverScreenButton; this class acts on StartNewRun
  // only.
  ENGINE_NESTED_ENUM(GameMessage, int, _notSet, StartNewRun, RestartFromPause, GameOverMenu,
                     GameOverUpgrade, MainGo, MainTask, Mainrole, MainMap, MainLeadboard, MainStore,
                     CharacterRole, CharacterUpgrader, CharacterShop, CharacterBack)
  GameMessage messageType = GameMessage::_notSet;
  template <class A>
  void Fields(A& a) {
    UIBasicButton::Fields(a);
    a("messageType", messageType);
  }
  void Send() override;
};

class UIGameOverScreenButton : public UIButtonGame {
  ENGINE_COMPONENT(UIGameOverScreenButton)

 public:
  template <class A>
  void Fields(A& a) {
    // Adds no field of its own: the inherited messageType selects the action.
    UIButtonGame::Fields(a);
  }
  void Send() override;
};

class UIButtonSendCount : public engine::Component, public engine::ui::UIEventHandler {
  ENGINE_COMPONENT(UIButtonSendCount)

 public:
  // Each entry is joined to toPanelString by an underscore and sent as its own event.
  std::vector<std::string> IdString{"", ""};
  std::string toPanelString;
  template <class A>
  void Fields(A& a) {
    a("IdString", IdString);
    a("toPanelString", toPanelString);
  }
  void OnClick() override;
};

// Base of the run-start boost buttons: press and release both reach Send(bool).
class UIButtonSender : public engine::Component, public engine::ui::UIEventHandler {
  ENGINE_COMPONENT(UIButtonSender)

 public:
  using Trigger = UIBasicButton::Trigger;
  Trigger trigger = Trigger::OnClick;
  template <class A>
  void Fields(A& a) {
    a("trigger", trigger);
  }
  void OnClick() override;
  void OnHover(bool over) override;
  void OnPress(bool pressed) override;
  // The two Send overloads share a name: a subclass that overrides one hides the other in calls
  // through its own type, while the handlers here still reach both.
  virtual void Send() {}
  virtual void Send(bool pressed) {}
};

// The pressed look of a styled button: the fill darkens and the overlay fades while held.
class UIButtonOverlayOff : public engine::Component, public engine::ui::UIEventHandler {
  ENGINE_COMPONENT(UIButtonOverlayOff)

 public:
  using ButtonType = UIButtonOverlayOffButtonType;
  // Used only to find a widget when fillSprite is empty.
  engine::Ref<engine::GameObject> fillWithPrimeColor;
  engine::Ref<engine::ui::UIWidget> fillSprite;
  engine::Ref<engine::ui::UISprite> overlay;
  ButtonType buttonType = ButtonType::Custom;
  // Length of each colour tween, the same for press, release and reset.
  float DURATION = 0.1f;
  template <class A>
  void Fields(A& a) {
    a("fillWithPrimeColor", fillWithPrimeColor);
    a("fillSprite", fillSprite);
    a("overlay", overlay);
    a("buttonType", buttonType);
    a("DURATION", DURATION);
  }

  ButtonColorScheme buttonColorScheme;
  // Meaningful once Setup has run; until then it is plain white.
  engine::Color originalFillColor = engine::Color::White();
  // Holds back the three GoTo methods only; press feedback and ResetTweens still run.
  bool _buttonStateLocked = false;
  // Set by Awake before Setup, so that whichever of Awake and ButtonPressed comes first does the
  // work once.
  bool _initDone = false;

  void Awake() override;
  void OnDisable() override;
  void OnPress(bool pressed) override { ButtonPressed(pressed); }
  void ButtonPressed(bool pressed);
  void GoToNormalState();
  void GoToNotAvailableState();
  void GoToSelectedState();
  void LockState(bool locked) { _buttonStateLocked = locked; }
  void ResetTweens();
  void SetButtonType(ButtonType type);
  // originalFillColor darkened by 30 of 255 in red, green and blue.
  static engine::Color Darkened(engine::Color c);

 private:
  // Reads the scheme for the current type; it has to run again whenever buttonType changes, as
  // SetButtonType does.
  void Setup();
  void SetCollider(bool on);
};
