/*
 * Offers the double-coins video a second time and hands a yes to the loading popup. Init wires the
 * button and the toggle, Show copies the stored no-reminder flag into the toggle, and a later
 * toggle change is written straight back to PlayerInfo. No reward is paid here.
 */
#include "src/rewards/GameOverDoubleConfirmPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventListener.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(GameOverDoubleConfirmPopup)
namespace {
using widget_ops::SetText;
}  // namespace

void GameOverDoubleConfirmPopup::Init() {
  UIBaseScreen::Init();
  // The handlers hold a Ref and test it, so a click that arrives after the popup is gone does
  // nothing.
  engine::Ref<GameOverDoubleConfirmPopup> self(this);
  if (engine::GameObject* g = confirmGo.Get())
    engine::ui::UIEventListener::Get(g)->onClick = [self](engine::GameObject*) {
      if (self) self->OnDoubleClick();
    };
  if (engine::ui::UIToggle* t = toggle.Get())
    t->onChange.Add([self] {
      engine::ui::UIToggle* changed = engine::ui::UIToggle::current;
      if (self && changed) self->OnToggleChange(changed->value());
    });
}

void GameOverDoubleConfirmPopup::Show() {
  UIBaseScreen::Show();
  PlayerInfo& p = PlayerInfo::Instance();
  // The first showing stores the no-reminder choice as on, before the toggle reads it below; later
  // showings keep what the player chose.
  if (p.firstGameOverNoRemind()) {
    p.firstGameOverNoRemind(false);
    p.gameOverDoubleConfirmNoRemind(true);
  }
  if (engine::ui::UIToggle* t = toggle.Get()) t->SetValue(p.gameOverDoubleConfirmNoRemind());
  SetText(titleLbl, LanguageKey::UI_POPUP_CONFIRM_TITLE);
  SetText(descriptionLbl, LanguageKey::UI_POPUP_CONFIRM_CONTENT);
  SetText(watchLbl, LanguageKey::UI_POPUP_CONFIRM_BUTTON_WATCH);
  SetText(reminderLbl, LanguageKey::UI_POPUP_CONFIRM_NO_REMINDER);
}

void GameOverDoubleConfirmPopup::OnDoubleClick() {
  // With no video ready the slide-in notice is asked for and this popup stays open.
  if (!OrbisSdk::Instance().HasRewardAd()) {
    if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
    return;
  }
  // The request travels in static fields, so they are filled before the popup is pushed.
  VideoLoadingPopup::adType = 2;
  VideoLoadingPopup::rewardId = kRewardId;
  VideoLoadingPopup::ad_position = "doublecoin";
  VideoLoadingPopup::ad_reason = "gameoverdoubleconfirmpopup";
  if (UIScreenController* c = UIScreenController::Instance())
    c->PushPopup(VideoLoadingPopup::kPopupName);
}

void GameOverDoubleConfirmPopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

void GameOverDoubleConfirmPopup::OnToggleChange(bool value) {
  PlayerInfo::Instance().gameOverDoubleConfirmNoRemind(value);
}
