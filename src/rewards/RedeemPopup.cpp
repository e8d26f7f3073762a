/*
 * Shows what the redeemed code is worth and pays it on a click. Both amounts come from
 * RecodeManager, which keeps the goods until the button is pressed.
 */
#include "src/rewards/RedeemPopup.h"

#include "src/profile/Strings.h"
#include "src/rewards/RecodeManager.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(RedeemPopup)
void RedeemPopup::Show() {
  UIBaseScreen::Show();
  if (auto* l = titleLbl.Get()) l->SetText(Strings::Get(LanguageKey::UI_POPUP_REDEEM_TITLE));
  if (auto* l = getLbl.Get()) l->SetText(Strings::Get(LanguageKey::UI_POPUP_REDEEM_BUTTON_GET));
  // Read on each Show, so the labels follow the answer held at that moment; without a successful
  // one both read "X0".
  RecodeManager::Amounts a = RecodeManager::Instance().Sum();
  coinAmount = a.coins;
  gemAmount = a.keys;
  if (auto* l = coinNum.Get()) l->SetText("X" + std::to_string(coinAmount));
  if (auto* l = gemNum.Get()) l->SetText("X" + std::to_string(gemAmount));
}

void RedeemPopup::OnGetClick() {
  RecodeManager::Instance().GetRecodeGoods();
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}
