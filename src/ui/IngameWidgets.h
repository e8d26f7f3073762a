#pragma once
// Widgets inside the in-run screen: the chest counter, the run-start boost strip and the
// power-up slots with their draining bars.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "src/common/PropType.h"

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

// The run-start boosts. Their buttons come later; the screen already calls the strip at the
// run intro and when the intro's camera move ends.
class SlideinPowerupHelper : public engine::Component {
  ENGINE_COMPONENT(SlideinPowerupHelper)

 public:
  float showDuration = 0;
  bool shown = false;
  template <class A>
  void Fields(A&) {}

  void ShowPowerups();
  void HidePowerups(bool atOnce = false);
  void Update() override;
};

// One power-up slot: icon and a bar of the time left.
class UIPowerupHelper : public engine::Component {
  ENGINE_COMPONENT(UIPowerupHelper)

 public:
  engine::Ref<engine::ui::UIProgressBar> slider;
  engine::Ref<engine::ui::UISprite> icon;
  engine::Ref<engine::GameObject> container;
  template <class A>
  void Fields(A& a) {
    a("slider", slider);
    a("icon", icon);
    a("container", container);
  }

  PropType shownType = PropType::_notset;
  void SetPowerupSlot(PropType type, float timeLeft);
  void HidePowerupSlot();
};

// The running timed power-ups, the newest in slot 0, stacked upwards from the oldest.
class UIPowerupHandler : public engine::Component {
  ENGINE_COMPONENT(UIPowerupHandler)

 public:
  static constexpr int MaxPowerupHelperCount = 4;
  engine::Ref<engine::GameObject> PowerupPrefab;  // a hidden slot inside the screen, cloned
  float slotHeight = 96;
  float _bottomOffset = 0;
  template <class A>
  void Fields(A& a) {
    a("PowerupPrefab", PowerupPrefab);
    a("slotHeight", slotHeight);
    a("_bottomOffset", _bottomOffset);
  }

  std::vector<engine::Ref<UIPowerupHelper>> _powerupSlots;

  void GameStart();
  void Awake() override;
  void Update() override;

 private:
  UIPowerupHelper* AddSlot();
};
