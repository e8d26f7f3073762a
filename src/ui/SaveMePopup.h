#pragma once
// The save-me offer after a death: five seconds to revive with a free revive of the character's
// skill, a rewarded video (at most three a run) or keys (the price doubles with every key or
// video revive); a refusal or the clock running out skips the revive.

#include "engine/core/Math.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/app/OrbisSdkListener.h"
#include "src/ui/CoinBoxSizer.h"
#include "src/ui/UIBaseScreen.h"

// The popup's clock: a filled sprite and the whole seconds left.
class SaveMeAnimateClock : public engine::Component {
  ENGINE_COMPONENT(SaveMeAnimateClock)

 public:
  engine::Ref<engine::ui::UISprite> clockTexture;
  engine::Ref<engine::ui::UILabel> timeLabel;
  template <class A>
  void Fields(A& a) {
    a("clockTexture", clockTexture);
    a("timeLabel", timeLabel);
  }
  void FillSpriteAmount(float amount);
};

class SaveMePopup : public UIBaseScreen {
  ENGINE_COMPONENT(SaveMePopup)

 public:
  static SaveMePopup* Instance();

  engine::Ref<SaveMeAnimateClock> saveMeAnimateClock;
  engine::Ref<engine::ui::UILabel> titleLabel;
  engine::Ref<engine::GameObject> WatchVideoBtn, UseKeysBtn, FreeBtn;
  engine::Ref<engine::ui::UILabel> VideoTimes;
  engine::Ref<engine::ui::UIGrid> gridbtn;
  engine::Ref<CoinBoxSizer> coinbox;
  float timeLeft = 0;
  engine::Vector3 watchVideoOriginePos, useKeyOriginePos;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("saveMeAnimateClock", saveMeAnimateClock);
    a("titleLabel", titleLabel);
    a("WatchVideoBtn", WatchVideoBtn);
    a("UseKeysBtn", UseKeysBtn);
    a("FreeBtn", FreeBtn);
    a("VideoTimes", VideoTimes);
    a("gridbtn", gridbtn);
    a("coinbox", coinbox);
  }

  float getAnimationDuration() const { return 5; }
  float getAnimationTimeLeft() const { return timeLeft; }

  void Init() override;
  void Show() override;
  void GainFocus() override;
  void LooseFocus() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Clock();
  AdEventSubscription adEvents_;
};

// The revive buttons of the popup; their clicks are bound in the popup's template.
class SaveMeButton : public engine::Component {
  ENGINE_COMPONENT(SaveMeButton)

 public:
  // The revive buttons accept taps.
  static bool& ColliderEnable();

  engine::Ref<engine::ui::UILabel> freeLbl, watchLbl, adLbl, saveMePrice;
  engine::Ref<SaveMePopup> saveMePopup;
  engine::Ref<engine::GameObject> cancleCollider;
  std::string characterID, helmetID;

  template <class A>
  void Fields(A& a) {
    a("freeLbl", freeLbl);
    a("watchLbl", watchLbl);
    a("adLbl", adLbl);
    a("saveMePrice", saveMePrice);
    a("saveMePopup", saveMePopup);
    a("cancleCollider", cancleCollider);
  }
  static void Methods(engine::MethodTable<SaveMeButton>& m);

  void OnClick();
  void WatchVideoOnClick();
  void OnFreeReviveClick();
  static void OnFreeReward(OrbisSdk::AdEventType type, int id, const std::string& tag);
  static void ReviveGameSuc();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetCancelCollider(bool on);
};

class SaveMeCancelButton : public engine::Component {
  ENGINE_COMPONENT(SaveMeCancelButton)

 public:
  engine::Ref<SaveMePopup> saveMePopup;
  template <class A>
  void Fields(A& a) {
    a("saveMePopup", saveMePopup);
  }
  static void Methods(engine::MethodTable<SaveMeCancelButton>& m);
  // Acts once the clock has run for a second.
  void OnClick();
  void CloseSaveMe();
};
