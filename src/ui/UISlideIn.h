/*
 * Keeps the positions, timers and flags of the banner cycle in one base component, while the
 * subclasses add just the widgets their notice fills in. The controller sets those widgets and
 * then calls SlideIn through the base type. From there Update drives the cycle to its end without
 * further calls.
 */
#pragma once
// A banner that springs down from above the display, stays 1.5 s and springs back up, in real
// time so it also runs while the game is paused. The five looks are its subclasses.

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class UISlideIn : public engine::Component {
  ENGINE_COMPONENT(UISlideIn)

 public:
  // Local positions, so they are relative to the parent: the banner parks 250 units up and rests
  // at the origin when shown. Fields exposes both for other values.
  engine::Vector3 posOff{0, 250, 0};
  engine::Vector3 posOn{0, 0, 0};
  template <class A>
  void Fields(A& a) {
    a("posOff", posOff);
    a("posOn", posOn);
  }

  float _slideOutTimer = 1.5f;
  // Counts only after SlideOut has raised _triggerReadyForNext. It gives the spring 0.5 s to carry
  // the banner away before it is hidden, so a whole cycle takes about 2 s.
  float _readyForNextTimer = 0.5f;
  bool _triggerSlideOut = false;
  bool _triggerReadyForNext = false;

  virtual void ReadyForNewMessage();
  virtual void SlideIn(std::function<void()> callback = nullptr);
  virtual void SlideOut();
  void Start() override;
  void Update() override;

 private:
  // Replaced by each SlideIn, so a call without an argument also clears an older callback.
  std::function<void()> callback_;
};

class UISlideInErrorMessage : public UISlideIn {
  ENGINE_COMPONENT(UISlideInErrorMessage)

 public:
  engine::Ref<engine::ui::UILabel> messageLabel;
  template <class A>
  void Fields(A& a) {
    // The base fields must be passed on here, or this banner's posOff and posOn would not reach
    // the visitor.
    UISlideIn::Fields(a);
    a("messageLabel", messageLabel);
  }
};

class UISlideInTaskHelper : public UISlideIn {
  ENGINE_COMPONENT(UISlideInTaskHelper)

 public:
  engine::Ref<engine::ui::UILabel> line1, line2;
  template <class A>
  void Fields(A& a) {
    UISlideIn::Fields(a);
    a("line1", line1);
    a("line2", line2);
  }
};

class UISlideInTaskSetHelper : public UISlideIn {
  ENGINE_COMPONENT(UISlideInTaskSetHelper)

 public:
  engine::Ref<engine::ui::UILabel> line1, lineReward, lineRewardShadow, coinLabel;
  engine::Ref<engine::ui::UISprite> superChest, coinIcon;
  template <class A>
  void Fields(A& a) {
    UISlideIn::Fields(a);
    a("line1", line1);
    a("lineReward", lineReward);
    a("lineRewardShadow", lineRewardShadow);
    a("superChest", superChest);
    a("coinIcon", coinIcon);
    a("coinLabel", coinLabel);
  }
};

class UISlideInTopRunTip : public UISlideIn {
  ENGINE_COMPONENT(UISlideInTopRunTip)

 public:
  engine::Ref<engine::ui::UILabel> _tipLabel;
  template <class A>
  void Fields(A& a) {
    UISlideIn::Fields(a);
    a("_tipLabel", _tipLabel);
  }
};

class UISlideInUnlock : public UISlideIn {
  ENGINE_COMPONENT(UISlideInUnlock)

 public:
  engine::Ref<engine::ui::UILabel> youUnlockLbl, UnlockName;
  template <class A>
  void Fields(A& a) {
    UISlideIn::Fields(a);
    a("youUnlockLbl", youUnlockLbl);
    a("UnlockName", UnlockName);
  }
};
