/*
 * Keeps the coin, key and helmet counts in step with the profile while the popup is enabled.
 * OnEnable sets the fixed texts and subscribes RefreshAmounts to three profile events, Show fills
 * in the counts at once, and OnDisable ends the subscriptions by their saved ids.
 */
#include "src/meta/HelmetPopup.h"

#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(HelmetPopup)

void HelmetPopup::OnEnable() {
  PlayerInfo& p = PlayerInfo::Instance();
  engine::Ref<HelmetPopup> self(this);
  auto refresh = [self] {
    // The Ref is checked at each event, so a popup that is gone is skipped instead of being called
    // through a dangling pointer.
    if (HelmetPopup* h = self.Get()) h->RefreshAmounts();
  };
  coinsId_ = p.onCoinsChanged.Add(refresh);
  keysId_ = p.onKeysChanged.Add(refresh);
  amountId_ = p.onPowerupAmountChanged.Add(refresh);
  if (popupTitle) popupTitle->text = Strings::Get(LanguageKey::HOVERBOARD_POPUP);
  if (helmetDescription1)
    helmetDescription1->text = Strings::Get(LanguageKey::HOVERBOARD_POPUP_DESCRIPTION_1);
  if (helmetDescription2)
    helmetDescription2->text = Strings::Get(LanguageKey::HOVERBOARD_POPUP_DESCRIPTION_2);
  if (getLbl) getLbl->text = Strings::Get(LanguageKey::UI_SCREEN_SHOP_FREE_GEMS_GET) + " 3";
  if (adLbl) adLbl->text = Strings::Get(LanguageKey::UI_POPUP_HELMET_AD_GET_TIP);
}

void HelmetPopup::OnDisable() {
  PlayerInfo& p = PlayerInfo::Instance();
  p.onCoinsChanged.Remove(coinsId_);
  p.onKeysChanged.Remove(keysId_);
  p.onPowerupAmountChanged.Remove(amountId_);
  // Back to the starting value, so no id outlives its subscription.
  coinsId_ = keysId_ = amountId_ = 0;
}

void HelmetPopup::Show() {
  UIBaseScreen::Show();
  RefreshAmounts();
}

void HelmetPopup::RefreshAmounts() {
  PlayerInfo& p = PlayerInfo::Instance();
  if (coinsLabel) coinsLabel->text = std::to_string(p.amountOfCoins());
  if (gemsLabel) gemsLabel->text = std::to_string(p.amountOfKeys());
  if (helmetAmountLabel) helmetAmountLabel->text = std::to_string(p.GetUpgradeAmount(PropType::helmet));
}

void HelmetPopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup("HelmetPopup");
}
