/*
 * Runs the video box from drawing an offer to paying it. The offer is drawn in Init and kept in
 * IsCoin, CoinNum and GemNum; Show only redraws it, and a click passes rewardId to
 * VideoLoadingPopup. The answer comes back later through the ad event subscription, where the
 * matching id leads to the payment and then to a new draw. The random source has to be seeded
 * before Init, since Init makes the first draw.
 */
#include "src/rewards/WatchFreeViewPopup.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TextColor.h"
#include "src/profile/Utility.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(WatchFreeViewPopup)

int WatchFreeViewPopup::rewardId = 0;

namespace {
using widget_ops::kCyan;
using widget_ops::SetText;
using widget_ops::NoVideo;
}  // namespace

void WatchFreeViewPopup::Awake() {
  randomGen.Seed(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void WatchFreeViewPopup::Init() {
  UIBaseScreen::Init();
  GetSymbal();
}

// Both amounts are drawn whichever kind wins, so a call uses three draws. The upper bound of Range
// is exclusive: 0 to 50 gives 2 keys in 51 cases of 100, and 51 to 99 makes the offer coins in 49
// of 100.
void WatchFreeViewPopup::GetSymbal() {
  static const int kCoins[] = {300, 400, 500};
  CoinNum = kCoins[randomGen.Range(0, 3)];
  GemNum = randomGen.Range(0, 100) <= 50 ? 2 : 1;
  IsCoin = randomGen.Range(0, 100) > 50;
  int amount = IsCoin ? CoinNum : GemNum;
  std::string word =
      Strings::Get(IsCoin ? LanguageKey::ListTitle_label_03 : LanguageKey::ListTitle_label_04);
  offerText =
      TextColor::SetTwoColorText_NoMixed(std::to_string(amount), word, "FF8000", "3A2F0B", false);
  if (auto* s = rewardSprite.Get()) s->spriteName = IsCoin ? "jinbi2" : "diamond1";
  SetText(rewardNum, offerText);
}

void WatchFreeViewPopup::Show() {
  UIBaseScreen::Show();
  RefreshLabels();
  OrbisSdk::Statistics("", "", "Videos_main chest_show", 0, 1);
}

void WatchFreeViewPopup::RefreshLabels() {
  SetText(titleLbl, Strings::Get(LanguageKey::UI_POPUP_WATCH_VIDEO_TITLE));
  SetText(contentLbl, Strings::Get(LanguageKey::UI_POPUP_WATCH_VIDEO_REWARD));
  SetText(freeRewardLbl, Strings::Get(LanguageKey::UI_POPUP_CONFIRM_BUTTON_WATCH));
  SetText(rewardNum, offerText);
  if (auto* s = rewardSprite.Get()) s->spriteName = IsCoin ? "jinbi2" : "diamond1";
  int left = PlayerInfo::Instance().watchFreeVideoTime();
  auto tint = [this](engine::Color c) {
    if (auto* s = fillSpr.Get()) s->color = c;
    if (auto* s = freeSpr.Get()) s->color = c;
  };
  // Returning here leaves hasRewardAd as it was; the disabled collider is what stops clicks.
  if (left <= 0) {
    tint(kCyan);
    if (auto* c = btn_collider.Get()) c->SetEnabled(false);
    if (auto* t = btn_tween.Get()) t->SetEnabled(false);
    if (auto* g = remainGo.Get()) g->SetActive(false);
    return;
  }
  if (auto* g = remainGo.Get()) g->SetActive(true);
  SetText(remainTimeLbl, std::to_string(left));
  hasRewardAd = OrbisSdk::Instance().HasRewardAd();
  if (hasRewardAd) {
    tint(engine::Color::White());
    if (auto* c = btn_collider.Get()) c->SetEnabled(true);
    if (auto* t = btn_tween.Get()) t->PlayForward();
  }
}

void WatchFreeViewPopup::OnEnable() {
  // The handler holds a Ref and tests it, so an event that arrives after the popup is gone does
  // nothing.
  engine::Ref<WatchFreeViewPopup> self(this);
  ads_.Subscribe([self](OrbisSdk::AdEventType t, int id, const std::string&) {
    if (self) self->OnFreeReward(t, id);
  });
}

void WatchFreeViewPopup::OnDisable() {
  ads_.Unsubscribe();
}

void WatchFreeViewPopup::OnFreeViewClick() {
  // hasRewardAd dates from the last RefreshLabels, so the facade is asked again below; only that
  // second refusal closes the popup.
  if (!hasRewardAd) {
    NoVideo();
    return;
  }
  OrbisSdk::Statistics("", "", "Videos_main chest_click", 0, 1);
  UIScreenController* c = UIScreenController::Instance();
  if (!OrbisSdk::Instance().HasRewardAd()) {
    NoVideo();
    if (c) c->ClosePopup(kPopupName);
    return;
  }
  VideoLoadingPopup::adType = 2;
  VideoLoadingPopup::rewardId = rewardId;
  VideoLoadingPopup::ad_position = "video_box";
  VideoLoadingPopup::ad_reason = "watchfreeviewpopup";
  if (c) c->PushPopup(VideoLoadingPopup::kPopupName);
}

void WatchFreeViewPopup::OnFreeReward(OrbisSdk::AdEventType t, int id) {
  // Other features can hear the same event, so the id decides whose video this was.
  if (t != OrbisSdk::AdEventType::RewardAdShowFinished || id != rewardId) return;
  PlayerInfo& p = PlayerInfo::Instance();
  p.watchFreeVideoTime(p.watchFreeVideoTime() - 1);
  Utility::SaveDateTimeInPlayerPrefs(kNextTimeKey, Clock::UtcNow() + TimeSpan::FromMinutes(3));
  // It captures nothing and looks the controller up when called, so it does not depend on this
  // popup still existing.
  auto close = [] {
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
  };
  if (IsCoin)
    FreeRewardManager::Instance().SetRewardType(RewardType::coins, "video_box",
                                                "Get_coins_chest_main", CoinNum, true, close);
  else
    FreeRewardManager::Instance().SetRewardType(RewardType::keys, "video_box",
                                                "Get_diamonds_chest_main", GemNum, true, close);
  // The prize and the lower allowance reach the files together.
  p.SaveIfDirty();
  // Drawn last, because the payment above reads IsCoin and the amount of the offer just taken.
  GetSymbal();
}

void WatchFreeViewPopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(kPopupName);
}
