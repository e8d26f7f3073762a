/*
 * Runs the spin button as a small state machine. Reload chooses the way to pay, stores it in type
 * and sets the matching look; OnClick then acts on that stored type. Free and coin spins are
 * charged and granted within the click, while a video spin is granted later, when the ad event
 * reaches RewardAdSuc. Update does nothing until the first Reload has set isActive.
 */
#include "src/rewards/LotteryButtonHelp.h"

#include "engine/core/GameObject.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/PurchaseHandler.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(LotteryButtonHelp)

namespace {
using widget_ops::SetActive;
using widget_ops::SetText;
using widget_ops::NoVideo;
}  // namespace

void LotteryButtonHelp::Awake() {
  // Written once, so changing amount later alters the price charged in OnClick but not this label.
  SetText(usecoinAmound, std::to_string(amount));
}

void LotteryButtonHelp::OnEnable() {
  // The callback holds a Ref and tests it, so an event arriving after the component is gone is
  // ignored.
  engine::Ref<LotteryButtonHelp> self(this);
  ads_.Subscribe([self](OrbisSdk::AdEventType t, int id, const std::string&) {
    if (self) self->RewardAdSuc(t, id);
  });
  SetText(nextLbl, Strings::Get(LanguageKey::UI_POPUP_LOTTERY_NEXT_FREE_SPIN_TIME));
  SetText(adLbl, Strings::Get(LanguageKey::UI_POPUP_LOTTERY_AD_SPIN_TIP));
}

void LotteryButtonHelp::OnDisable() {
  ads_.Unsubscribe();
}

// The order of the tests is the order of preference: free, then video if an ad is ready, then
// coins. The argument is ignored.
void LotteryButtonHelp::Reload(bool) {
  isActive = true;
  if (auto* t = tweenScale.Get()) t->PlayForward();
  PlayerInfo& p = PlayerInfo::Instance();
  auto face = [this](const std::string& sprite) {
    if (auto* f = fill.Get()) {
      f->SetEnabled(true);
      f->spriteName = sprite;
      f->color = engine::Color::White();
    }
  };
  if (p.CheckIfLotteryCanFree()) {
    SetActive(free, true);
    SetActive(watchVideo, false);
    SetActive(usePay, false);
    face(freeFillSpriteName);
    SetText(freeLabel, Strings::Get(LanguageKey::UI_POPUP_LOTTERY_BUTTON_SPIN_FREE));
    SetActive(nextFreeTimeGo, false);
    type = 2;
  } else if (p.CheckIfLotteryCanWatchFreeView() && OrbisSdk::Instance().HasRewardAd()) {
    canShowRewardAd = true;
    SetActive(watchVideo, true);
    SetActive(free, false);
    SetActive(usePay, false);
    face(freeFillSpriteName);
    type = 1;
  } else {
    SetActive(watchVideo, false);
    SetActive(free, false);
    SetActive(usePay, true);
    face(payFillSpriteName);
    type = 0;
  }
}

void LotteryButtonHelp::Update() {
  if (!isActive) return;
  PlayerInfo& p = PlayerInfo::Instance();
  if (!p.CheckIfLotteryCanFree()) {
    SetActive(nextFreeTimeGo, true);
    // Counts down while no free spin is due. Once one is, Reload sets type to 2, which also stops
    // this branch from reloading every frame.
    SetText(timeLbl, p.LotteryFreeTimeSpan());
  } else if (type != 2) {
    Reload(false);
  }
}

void LotteryButtonHelp::Granted() {
  // The spin pays and saves; what it cost is in the profile by then, so the same save holds
  // both.
  OnButtonClick();
  // Comes after the handlers, so the tween ends up disabled even if one of them calls Reload.
  if (auto* t = tweenScale.Get()) t->SetEnabled(false);
}

void LotteryButtonHelp::OnClick() {
  PlayerInfo& p = PlayerInfo::Instance();
  switch (type) {
    case 2:
      p.UseLotteryFree();
      Granted();
      break;
    case 1:
      if (!canShowRewardAd) {
        NoVideo();
        return;
      }
      OrbisSdk::TrackEvent("click_video_lottery", "default,default");
      OrbisSdk::TrackEvent("click_video_all_success", "default,default");
      OrbisSdk::Statistics("", "", "click_video_lottery", 0, 1);
      // Asked again because the ad seen by Reload may no longer be available; the click events
      // above are sent either way.
      if (!OrbisSdk::Instance().HasRewardAd()) {
        NoVideo();
        return;
      }
      // Set before the push, with the id that RewardAdSuc later compares. Nothing is granted here.
      VideoLoadingPopup::adType = 2;
      VideoLoadingPopup::rewardId = kRewardId;
      VideoLoadingPopup::ad_position = "lottery";
      VideoLoadingPopup::ad_reason = "wheelsurfpopup";
      if (UIScreenController* c = UIScreenController::Instance())
        c->PushPopup(VideoLoadingPopup::kPopupName);
      break;
    default:
      // A balance equal to the price is enough: with 300, 299 coins lead to the purchase handler
      // and no spin.
      if (p.amountOfCoins() < amount) {
        PurchaseHandler::Instance().PurchaseCoinsIfNeeded(amount);
        return;
      }
      p.AddCoins(-amount);
      TasksManager::Instance().PlayerDidThis(TaskTarget::SpendCoin, amount, -1);
      OrbisSdk::Statistics("", "", "spend_coins_menu_lottery", 0, amount);
      Granted();
      break;
  }
}

void LotteryButtonHelp::RewardAdSuc(OrbisSdk::AdEventType t, int rewardId) {
  // Ignores other ad events and rewards with another id. The daily video use is counted only past
  // this point, so an ad that does not finish costs none.
  if (t != OrbisSdk::AdEventType::RewardAdShowFinished || rewardId != kRewardId) return;
  OrbisSdk::TrackEvent("show_video_lottery", "default,default");
  OrbisSdk::TrackEvent("show_video_all_success", "default,default");
  OrbisSdk::Statistics("", "", "show_video_lottery", 0, 1);
  PlayerInfo::Instance().UseLotteryWatchView();
  Granted();
}
