#pragma once
// The consumable-helmet button of "HelmetPopup": buys `number` helmets for coins, or grants
// three for a rewarded video (reward id 12).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/PurchaseHandler.h"

class BuyHelmetButton : public engine::Component, public IPurchaseHandler {
  ENGINE_COMPONENT(BuyHelmetButton)

 public:
  int number = 1;
  engine::Ref<engine::GameObject> freeViewGo;
  std::vector<engine::Ref<engine::ui::UISprite>> freeViewSprs;
  engine::Ref<engine::ui::UILabel> freeViewLbl, priceLabel;

  template <class A>
  void Fields(A& a) {
    a("number", number);
    a("freeViewGo", freeViewGo);
    a("freeViewSprs", freeViewSprs);
    a("freeViewLbl", freeViewLbl);
    a("priceLabel", priceLabel);
  }
  static void Methods(engine::MethodTable<BuyHelmetButton>& m) {
    m.Add("OnBuyClick", &BuyHelmetButton::OnBuyClick);
    m.Add("OnFreeViewClick", &BuyHelmetButton::OnFreeViewClick);
  }

  engine::Color _freeViewLblColor = engine::Color::White();
  int _freeState = 2;
  bool _purchaseInProgress = false;

  // The coins charged for `number` helmets (the helmet row's unit price times the number).
  int Price() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBuyClick();
  void OnFreeViewClick();
  void PurchaseSuccessful() override;
  void PurchaseFailure() override;
  void OnFreeReward(OrbisSdk::AdEventType type, int id, const std::string& tag);

 private:
  AdEventSubscription ad_;
  bool started_ = false;
};
