/*
 * Runs the rating popup from display to answer. Show counts the display and resets the panels,
 * then one click handler takes over. The yes and send handlers both set the profile's rated flag
 * and close the front popup, while no only uncovers the feedback panel and leaves the popup open.
 */
#include "src/rewards/RatingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Saturate.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(RatingPopup)
namespace {
using widget_ops::SetActive;
using widget_ops::CloseFront;
}  // namespace

const std::array<const char*, 4>& RatingPopup::Reasons() {
  static const std::array<const char*, 4> reasons = {
      "1.Bad sense of control in the game   ", "2.Low image quality    ", "3.Too many ads    ",
      "4.Don't like this sort of game"};
  return reasons;
}

void RatingPopup::Show() {
  UIBaseScreen::Show();
  // The display is counted before any answer, so closing the popup without rating counts too. The
  // saturating add holds the count at its ceiling instead of wrapping to a negative number.
  engine::Prefs::SetInt(kShowCountPref, SaturatingAdd(engine::Prefs::GetInt(kShowCountPref, 0), 1));
  SetActive(sendEmailGo, false);
  SetActive(rateGo, false);
  if (auto* l = rateYesLbl.Get()) l->SetText(Strings::Get(LanguageKey::UI_POPUP_RATE_BUTTON_GOOD));
  if (auto* l = rateNoLbl.Get()) l->SetText(Strings::Get(LanguageKey::UI_POPUP_RATE_BUTTON_NO));
  SetActive(Ios, false);
  SetActive(android, true);
}

void RatingPopup::OnYesClick() {
  OrbisSdk::Instance().Rate();
  PlayerInfo::Instance().hasRated(true);
  CloseFront();
}

void RatingPopup::OnNoClick() {
  SetActive(sendEmailGo, true);
}

void RatingPopup::OnSendCloseClick() {
  SetActive(sendEmailGo, false);
}

std::string RatingPopup::ChosenReason() const {
  // The order must match Reasons, because the index is shared: with only t3 on, i is 2 and the
  // third text is returned.
  const engine::Ref<engine::ui::UIToggle>* toggles[] = {&t1, &t2, &t3, &t4};
  for (size_t i = 0; i < 4; ++i)
    if (const engine::ui::UIToggle* t = toggles[i]->Get(); t && t->value()) return Reasons()[i];
  return {};
}

void RatingPopup::OnSendClick() {
  if (ChosenReason().empty()) return;
  PlayerInfo::Instance().hasRated(true);
  CloseFront();
}

void RatingPopup::OnCloseClick() {
  CloseFront();
}
