/*
 * Declares the popup's labels and offers them by name through Fields, and its close handler by
 * name through Methods, so that data can bind both.
 */
#pragma once
// The consumable-helmet popup "HelmetPopup": the player's coins, keys and helmet count, and the
// button that buys helmets.

#include "engine/core/Event.h"
#include "engine/ui/UILabel.h"
#include "src/ui/UIBaseScreen.h"

class HelmetPopup : public UIBaseScreen {
  ENGINE_COMPONENT(HelmetPopup)

 public:
  engine::Ref<engine::ui::UILabel> popupTitle, helmetAmountLabel, helmetDescription1,
      helmetDescription2, adLbl, coinsLabel, gemsLabel, getLbl;

  template <class A>
  void Fields(A& a) {
    // Passes the base screen's own fields on; without this call they would be left out.
    UIBaseScreen::Fields(a);
    a("popupTitle", popupTitle);
    a("helmetAmountLabel", helmetAmountLabel);
    a("helmetDescription1", helmetDescription1);
    a("helmetDescription2", helmetDescription2);
    a("adLbl", adLbl);
    a("coinsLabel", coinsLabel);
    a("gemsLabel", gemsLabel);
    a("getLbl", getLbl);
  }
  static void Methods(engine::MethodTable<HelmetPopup>& m) {
    m.Add("OnCloseClick", &HelmetPopup::OnCloseClick);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Show() override;
  void OnCloseClick();
  void RefreshAmounts();

 private:
  // One id for each profile event, needed to remove exactly that handler again.
  engine::Event<>::Id coinsId_ = 0, keysId_ = 0, amountId_ = 0;
};
