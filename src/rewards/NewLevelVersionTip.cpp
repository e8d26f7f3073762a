/*
 * Fills the popup from the profile's level on each Show, and closes it by name from its close
 * button.
 */
#include "src/rewards/NewLevelVersionTip.h"

#include <algorithm>
#include <string>

#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/rewards/LevelUpPopUp.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(NewLevelVersionTip)

namespace {
using widget_ops::SetText;
}  // namespace

void NewLevelVersionTip::Methods(engine::MethodTable<NewLevelVersionTip>& m) {
  m.Add("OnCloseClick", &NewLevelVersionTip::OnCloseClick);
}

void NewLevelVersionTip::Show() {
  UIBaseScreen::Show();
  // The floor of 1 is shared by the level label, the needed experience and the multiplier, so a
  // profile at level 0 reads "LV. 1" throughout.
  int L = std::max(1, PlayerInfo::Instance().amountOfLevel());
  SetText(levelLabel, "LV. " + std::to_string(L));
  SetText(expLabel, "0/" + std::to_string(static_cast<int>(PlayerLevelPopup::Need(L))));
  if (engine::ui::UIProgressBar* s = expSlider.Get()) s->SetValue(0);
  SetText(expPlanLabel, Strings::Get(LanguageKey::UI_POPUP_NEWVERSIONTIP_DESCRIPTION));
  SetText(titleLabel, Strings::Get(LanguageKey::UI_POPUP_NEWVERSIONTIP_TITLE));
  SetText(scoreMulite, Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_SCORE_MULTIPLE));
  if (NumberSprite* n = scoreMultiple.Get()) n->SetLevelNumber(L);
}

void NewLevelVersionTip::OnCloseClick() {
  UIScreenController* c = UIScreenController::Instance();
  // A click that arrives while another popup is current does nothing.
  if (c && c->GetCurrentPopupName() == kPopupName) c->ClosePopup(kPopupName);
}
