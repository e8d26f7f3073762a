#include "src/rewards/DailyLandingPopup.h"

#include "engine/core/GameObject.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(DailyLandingPopup)

namespace {
std::string WithDay(std::string text, int day) {
  auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(day));
  return text;
}
}  // namespace

void DailyLandingPopup::Show() {
  ComingSoonScreen::Show();
  PlayerInfo& p = PlayerInfo::Instance();
  bool isToday = false;
  int inRow = p.GetDailyLandingDaysInRow(isToday);
  bool unpaid = p.DailyLandingPayOut();
  if (engine::ui::UILabel* l = textLbl.Get())
    l->text =
        unpaid ? WithDay(Strings::Get(LanguageKey::DAILY_CHALLENGE_DAY), inRow + 1) : Text(textKey);
  if (engine::GameObject* b = collectBtn.Get()) b->SetActive(unpaid);
}

void DailyLandingPopup::OnCollectClick() {
  UIScreenController* c = UIScreenController::Instance();
  // Closed first: the reward popup the payout opens must not be the one closed.
  if (c) c->ClosePopup(c->GetCurrentPopupName());
  PlayerInfo& p = PlayerInfo::Instance();
  if (!p.DailyLandingPayOut()) return;
  p.ReceiveDailyLandingPayout(1);
  p.SaveIfDirty();
}
