#pragma once
// Widgets inside the in-run screen: the chest counter, the run-start boosts and the power-up
// slots with their draining bars.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "src/common/PropType.h"
#include "src/run/GameStats.h"
#include "src/ui/SlideinPowerupButton.h"

// The chest counter: "x" + the chests before this one, then "x" + all of them.
class IngameChestPickedHelper : public engine::Component {
  ENGINE_COMPONENT(IngameChestPickedHelper)

 public:
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::ui::UILabel> numberLbl;
  float delay = 0.5f;
  // Seconds the icon and the background play, at normal game speed.
  float iconSeconds = 0.6f, backgroundSeconds = 0.8f;

  template <class A>
  void Fields(A& a) {
    a("parent", parent);
    a("numberLbl", numberLbl);
    a("delay", delay);
    a("iconSeconds", iconSeconds);
    a("backgroundSeconds", backgroundSeconds);
  }

  int count = 0;
  float frame = 0;
  bool hasPlayAction = false;

  // Raised once per chest pick-up, `delay` seconds after the panel starts.
  static engine::Event<>& OnPickedChest();

  void Show();
  void HidePanel();
  void Awake() override;

 private:
  engine::Routine Play(float ratio);
};

class SlideinPowerupButton;

// The run-start boosts: one button per boost slides in when the intro's camera move ends and
// fires the head start or the score booster with one tap, from stock or bought for coins. They
// slide out after 5 seconds, when the run ends or when the save-me popup opens.
class SlideinPowerupHelper : public engine::Component {
  ENGINE_COMPONENT(SlideinPowerupHelper)

 public:
  static constexpr int ScoreBoosterPrice = 3000;
  static constexpr int HeadStartPrice = 2000;

  std::vector<engine::Ref<SlideinPowerupButton>> powerupButtons;
  std::vector<PropType> types;
  engine::Ref<engine::GameObject> tutorialRoot;
  engine::Ref<engine::Transform> finger;
  engine::Vector3 positionOff{0, 0, 0}, positionOn{0, 0, 0};
  float yOff = 0;
  float showDuration = 0;
  template <class A>
  void Fields(A& a) {
    a("powerupButtons", powerupButtons);
    a("types", types);
    a("tutorialRoot", tutorialRoot);
    a("finger", finger);
    a("positionOff", positionOff);
    a("positionOn", positionOn);
    a("yOff", yOff);
    a("showDuration", showDuration);
  }

  PropType typeInTutorial = PropType::_notset;
  bool _hasInited = false;
  // True from ShowPowerups until the timer ends.
  bool shown = false;

  // Raised when the score booster fires (per world).
  static engine::Event<>& OnScoreBoostActivated();
  static int Price(PropType type);

  void ShowPowerups();
  void HidePowerups(bool atOnce);
  void HidePowerups() { HidePowerups(false); }
  // The click of button i.
  void ButtonClicked(int index);
  // The spring of button i settled on screen: its first-use hint.
  void ButtonSettled(int index);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void InitButtons();
  void Offer(int index);
  void SlideOut(int index, bool atOnce);
  void HideHint();
  float ActiveHeight() const;
  uint64_t popupId_ = 0, endedId_ = 0;
  engine::Ref<engine::Object> endedGame_;
};

// One power-up slot: icon and a bar of the time left; the double multiplier pulses the in-run
// screen's multiplier label while it runs.
class UIPowerupHelper : public engine::Component {
  ENGINE_COMPONENT(UIPowerupHelper)

 public:
  engine::Ref<engine::ui::UIProgressBar> slider;
  engine::Ref<engine::ui::UISprite> sliderBG, icon, iconBG;
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::ui::UIAnchor> anchor;
  std::vector<engine::Color> colorTargets;
  template <class A>
  void Fields(A& a) {
    a("slider", slider);
    a("sliderBG", sliderBG);
    a("icon", icon);
    a("iconBG", iconBG);
    a("container", container);
    a("anchor", anchor);
    a("colorTargets", colorTargets);
  }

  ActiveProp _powerup;
  int currentFadeTarget = 1, oldFadeTarget = 0;
  bool inverse = false;
  float lerpTime = 1;
  engine::Color originalColor, storedColor;

  // When the handler makes the slot: the label's normal colour, and hidden.
  void Created();
  void SetPowerupSlot(const ActiveProp& powerup);
  void HidePowerupSlot();
  // The multiplier label back to its normal colour when the slot held the double multiplier.
  void ResetMultiplier();
  // One step of the multiplier pulse.
  void Pulse(float dt);
  PropType shownType() const { return _powerup.type; }
  float IconBgWidth() const;
  float IconBgHeight() const;
};

// The running timed power-ups, the newest in slot 0, stacked upwards from the oldest.
class UIPowerupHandler : public engine::Component {
  ENGINE_COMPONENT(UIPowerupHandler)

 public:
  static constexpr int MaxPowerupHelperCount = 4;
  engine::Ref<engine::GameObject> PowerupPrefab;  // a hidden slot inside the screen, cloned
  float _bottomOffset = 0;
  engine::Vector3 _offScreenPosition{-2000, -2000, 0};
  int _screenOffset = 0;
  template <class A>
  void Fields(A& a) {
    a("PowerupPrefab", PowerupPrefab);
    a("_offScreenPosition", _offScreenPosition);
    a("_screenOffset", _screenOffset);
  }

  std::vector<engine::Ref<UIPowerupHelper>> _powerupSlots;

  // The local position of the slot holding the power-up at index i of the list (0 = oldest).
  static engine::Vector3 SlotPosition(int i, int screenOffset, float bottomOffset, float iconWidth,
                                      float iconHeight);

  void GameStart();
  void Awake() override;
  void Update() override;

 private:
  UIPowerupHelper* AddSlot();
};
