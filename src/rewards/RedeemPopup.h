#pragma once
// "RedeemPopup": what a redeemed code pays, coins and keys, and a button that collects it.

#include "engine/ui/UILabel.h"
#include "src/ui/UIBaseScreen.h"

class RedeemPopup : public UIBaseScreen {
  ENGINE_COMPONENT(RedeemPopup)

 public:
  static constexpr const char* kPopupName = "RedeemPopup";

  engine::Ref<engine::ui::UILabel> titleLbl, getLbl, coinNum, gemNum;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("getLbl", getLbl);
    a("coinNum", coinNum);
    a("gemNum", gemNum);
  }
  static void Methods(engine::MethodTable<RedeemPopup>& m) {
    m.Add("OnGetClick", &RedeemPopup::OnGetClick);
  }

  int coinAmount = 0, gemAmount = 0;

  void Show() override;
  // Pays the goods and closes.
  void OnGetClick();
};
