#pragma once
// The trial popup "TrialPopup": the current offer with its skills, how to keep it, the filled
// slots, the time left, a try button (one rewarded video, reward id 11, then a run with the
// item) and a buy button at the item's normal price.

#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/PurchaseHandler.h"
#include "src/ui/UIBaseScreen.h"

class TrialPopup : public UIBaseScreen, public IPurchaseHandler {
  ENGINE_COMPONENT(TrialPopup)

 public:
  static constexpr const char* kPopupName = "TrialPopup";
  static constexpr int kRewardId = 11;

  engine::Ref<engine::GameObject> tryGo, buyGo, tipGo;
  engine::Ref<engine::ui::UILabel> tryLbl, priceLbl, titleLbl, skillLbl, skill1Lbl, skill2Lbl,
      tip1Lbl, tip2Lbl, tip3Lbl, tipTitleLbl, messageLbl, timeLbl, sliderLbl;
  engine::Ref<engine::ui::UISprite> buyIcon, thingIcon, skill1Icon, skill2Icon, tryFace;
  engine::Ref<engine::ui::UIProgressBar> slider;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("tryGo", tryGo);
    a("buyGo", buyGo);
    a("tipGo", tipGo);
    a("tryLbl", tryLbl);
    a("priceLbl", priceLbl);
    a("titleLbl", titleLbl);
    a("skillLbl", skillLbl);
    a("skill1Lbl", skill1Lbl);
    a("skill2Lbl", skill2Lbl);
    a("tip1Lbl", tip1Lbl);
    a("tip2Lbl", tip2Lbl);
    a("tip3Lbl", tip3Lbl);
    a("tipTitleLbl", tipTitleLbl);
    a("messageLbl", messageLbl);
    a("timeLbl", timeLbl);
    a("sliderLbl", sliderLbl);
    a("buyIcon", buyIcon);
    a("thingIcon", thingIcon);
    a("skill1Icon", skill1Icon);
    a("skill2Icon", skill2Icon);
    a("tryFace", tryFace);
    a("slider", slider);
  }
  static void Methods(engine::MethodTable<TrialPopup>& m) {
    m.Add("OnTryClick", &TrialPopup::OnTryClick);
    m.Add("OnBuyClick", &TrialPopup::OnBuyClick);
    m.Add("OnQuestionClick", &TrialPopup::OnQuestionClick);
    m.Add("OnTipCloseClick", &TrialPopup::OnTipCloseClick);
    m.Add("OnCloseClick", &TrialPopup::OnCloseClick);
  }

  engine::Vector3 tryPos, buyPos;
  engine::Color tryColor = engine::Color::White();

  void Init() override;
  void Show() override;
  void OnEnable() override;
  void OnDisable() override;

  // The time left: "----" once over, else days and hours.
  static std::string RemainingText();
  void OnTryClick();
  void OnBuyClick();
  void OnQuestionClick();
  void OnTipCloseClick();
  void OnCloseClick();
  void OnAd(OrbisSdk::AdEventType type, int rewardId);
  void PurchaseSuccessful() override;
  void PurchaseFailure() override { _purchaseInProgress = false; }

 private:
  void CharacterBought();
  bool _purchaseInProgress = false;
  AdEventSubscription ads_;
};
