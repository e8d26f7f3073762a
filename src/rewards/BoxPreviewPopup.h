#pragma once
// The chest preview "BoxPreviewPopup": the chest of ShopManager::chestType on its own cell, the
// ranges of its two amount rows, the prize kinds it can hold, and the button that gets it
// (coins or keys, a video, or free once the wait is over). Getting it opens "Box_Open".

#include <vector>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/app/OrbisSdkListener.h"
#include "src/meta/UIShopScreen.h"
#include "src/profile/PurchaseHandler.h"
#include "src/rewards/UIChestReward.h"
#include "src/ui/UIBaseScreen.h"

class BoxPreviewPopup : public UIBaseScreen, public IPurchaseHandler {
  ENGINE_COMPONENT(BoxPreviewPopup)

 public:
  static constexpr const char* kPopupName = "BoxPreviewPopup";

  engine::Ref<engine::ui::UIScrollView> scoreView;
  engine::Ref<engine::ui::UILabel> titleLbl, rewardLbl, oneLbl, twoLbl;
  engine::Ref<engine::GameObject> chestModelParent;
  engine::Ref<engine::ui::UISprite> oneSpr, twoSpr;
  engine::Ref<engine::GameObject> featureParent;
  engine::Ref<UICard> defaultFeature, cusomFeature;
  engine::Ref<UIChestButton> chestButton;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("scoreView", scoreView);
    a("titleLbl", titleLbl);
    a("rewardLbl", rewardLbl);
    a("chestModelParent", chestModelParent);
    a("oneSpr", oneSpr);
    a("oneLbl", oneLbl);
    a("twoSpr", twoSpr);
    a("twoLbl", twoLbl);
    a("featureParent", featureParent);
    a("defaultFeature", defaultFeature);
    a("cusomFeature", cusomFeature);
    a("chestButton", chestButton);
  }
  static void Methods(engine::MethodTable<BoxPreviewPopup>& m) {
    m.Add("OnCloseClick", &BoxPreviewPopup::OnCloseClick);
  }

  std::vector<engine::Ref<UICard>> features;
  engine::Vector3 _distanceBetweenButtons;
  ChestType _chestType = ChestType::None;
  const ChestTemplate* _template = nullptr;
  bool _purchaseInProgress = false;

  void Awake() override;
  void Show() override;
  void AfterShow() override;
  void Hide() override;
  void GainFocus() override;
  void LooseFocus() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnButtonClick();
  void OnFreeViewClick(int state);
  void OpenChest();
  void OnFreeReward(OrbisSdk::AdEventType type, int rewardId);
  void PurchaseSuccessful() override;
  void PurchaseFailure() override { _purchaseInProgress = false; }
  void OnCloseClick();

 private:
  AdEventSubscription ads_;
  uint64_t clickId_ = 0;
};
