/*
 * Runs the daily log-in popup: it gives each cell its day, shows the streak and pays today's award
 * on request. Streak position and paid flag are read from the player's profile at each refresh
 * rather than kept here. Until today is paid the get button shows; afterwards the close control
 * and the tomorrow text take its place.
 */
#include "src/rewards/DailyLandingPopup.h"

#include "engine/core/GameObject.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/rewards/DailyLandingTipPopup.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(DailyLandingPopup)

namespace {
using widget_ops::SetText;
template <class T>
void ShowObject(const engine::Ref<T>& r, bool on) {
  if (T* t = r.Get()) t->gameObject()->SetActive(on);
}
// A game object is switched directly, while the template above goes through a component's owner.
void ShowObject(const engine::Ref<engine::GameObject>& r, bool on) {
  if (engine::GameObject* g = r.Get()) g->SetActive(on);
}
}  // namespace

void DailyLandingPopup::Init() {
  UIBaseScreen::Init();
  for (size_t i = 0; i < helps.size(); ++i)
    if (DailyLandingHelp* h = helps[i].Get()) h->Init(static_cast<int>(i) + 1);
}

void DailyLandingPopup::Show() {
  UIBaseScreen::Show();
  Refresh();
  SetText(titleLbl, LanguageKey::UI_POPUP_DAILY_TITLE);
  SetText(getLbl, LanguageKey::UI_POPUP_DAILY_BUTTON_GET);
  SetText(tomorrowLbl, LanguageKey::UI_POPUP_DAILY_KEEP_CONTINUE);
}

void DailyLandingPopup::Refresh() {
  bool collected = false;
  int s = PlayerInfo::Instance().GetDailyLandingDaysInRow(collected);
  // Gives the same count before and after paying: s = 2 unpaid is 7 - 2 - 1 = 4, and s = 3 paid is
  // 7 - 3 = 4.
  DailyLandingTipPopup::remainDays() = 7 - s - (collected ? 0 : 1);
  for (auto& h : helps)
    if (DailyLandingHelp* cell = h.Get()) {
      cell->gameObject()->SetActive(true);
      cell->Refresh(s, collected);
    }
  ShowObject(getGo, !collected);
  ShowObject(tomorrowLbl, collected);
  ShowObject(closeSpr, collected);
}

void DailyLandingPopup::OnReceiceClick() {
  PlayerInfo& p = PlayerInfo::Instance();
  if (!p.DailyLandingPayOut()) return;
  // The callback may run after this popup is gone, so it holds a reference it can test. The save
  // comes before that test and happens either way.
  engine::Ref<DailyLandingPopup> self(this);
  // Saved when the award has landed: coins and keys are credited at the reward popup's claim,
  // so the paid day and its award reach the file together.
  p.ReceiveDailyLandingPayout(1, [self] {
    PlayerInfo::Instance().SaveIfDirty();
    if (self) self->ShowCloseButton();
  });
}

void DailyLandingPopup::ShowCloseButton() {
  ShowObject(closeSpr, true);
  bool collected = false;
  int s = PlayerInfo::Instance().GetDailyLandingDaysInRow(collected);
  for (auto& h : helps)
    if (DailyLandingHelp* cell = h.Get()) cell->Refresh(s, collected);
  ShowObject(getGo, false);
  ShowObject(tomorrowLbl, true);
}

void DailyLandingPopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(kPopupName);
  // Hands the seventh day's character and theme to the tip popup through its static values, with
  // fixed fallbacks if the table has no such day.
  const DailyLandingAward* seventh = DailyLandingAwards::GetDailyLandingAwardByID(7);
  DailyLandingTipPopup::characterType() =
      seventh ? seventh->characterType : Characters::CharacterType::nijia;
  DailyLandingTipPopup::characterThemeId() = seventh ? seventh->characterThemeIndex : 0;
}
