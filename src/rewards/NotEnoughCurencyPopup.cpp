/*
 * Offers a rewarded video for the currency the player lacks. Show copies the shortage data and
 * fills the widgets, OnVideoClick hands the request to the loading popup through its static
 * fields, and the SDK's finished event comes back through OnAdEvent, which grants the reward. The
 * subscription lasts from OnEnable to OnDisable.
 */
#include "src/rewards/NotEnoughCurencyPopup.h"

#include "engine/core/GameObject.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/run/Game.h"
#include "src/run/SaveMeManager.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(NotEnoughCurencyPopup)
namespace {
// Sent with the video request and compared in OnAdEvent, so both ends must use the same value.
constexpr int kNotEnoughRewardId = 6;
using widget_ops::SetText;
using widget_ops::NoVideo;
using widget_ops::CloseFront;
}  // namespace

void NotEnoughCurencyPopup::Show() {
  UIBaseScreen::Show();
  popupData = InAppManager::instance().popupData;
  SetText(buyLbl, Strings::Get(LanguageKey::UI_POPUP_NOT_ENOUGH_CURENCY_BUTTON_BUY));
  if (popupData) {
    SetText(popupTitle, popupData->popupTitle);
    SetText(popupDescription, popupData->popupDescription);
    const UIPosScalesAndAtlas* tuning = UIPosScalesAndAtlas::Instance();
    if (auto* s = iconSpr.Get())
      s->spriteName = popupData->isCoins ? (tuning ? tuning->coin : "jinbi")
                                         : (tuning ? tuning->key : "diamond");
    // What the video pays (the grant service's amounts, the same without tuning values).
    int amount = popupData->isCoins ? (tuning ? tuning->freeViewCoinReward : 400)
                                    : (tuning ? tuning->freeViewGemReward : 2);
    SetText(amountLbl, std::to_string(amount));
    // Read when the popup is shown; the tint and the collider follow this one reading.
    hasRewardAd = OrbisSdk::Instance().HasRewardAd();
    engine::Color look = hasRewardAd ? engine::Color::White() : engine::Color(0, 1, 1, 1);
    if (auto* s = fillSpr.Get()) s->color = look;
    if (auto* s = iconSpr.Get()) s->color = look;
    if (auto* c = freeCollider.Get()) c->SetEnabled(hasRewardAd);
  }
  if (engine::GameObject* b = buy.Get()) b->SetActive(false);
}

void NotEnoughCurencyPopup::OnEnable() {
  // The callback holds a Ref and tests it, so an event after the popup is destroyed is dropped.
  engine::Ref<NotEnoughCurencyPopup> self(this);
  ads_.Subscribe([self](OrbisSdk::AdEventType type, int id, const std::string&) {
    if (self) self->OnAdEvent(type, id);
  });
  Game* game = Game::Instance();
  bool inRun = game && game->IsInGame.Value();
  if (engine::GameObject* v = video.Get()) v->SetActive(!inRun);
  if (engine::GameObject* v = videoLable.Get()) v->SetActive(!inRun);
  // Runs after the video widgets are switched, so the layout takes their new state into account.
  if (auto* t = table.Get()) t->Reposition();
}

void NotEnoughCurencyPopup::OnDisable() { ads_.Unsubscribe(); }

void NotEnoughCurencyPopup::OnVideoClick() {
  if (!hasRewardAd) return NoVideo();
  OrbisSdk::Statistics("", "", "click_video_not_enough", 0, 0);
  OrbisSdk::TrackEvent("click_video_not_enough", "default,default");
  OrbisSdk::TrackEvent("click_video_all_success", "default,default");
  // Asked again because the value stored by Show may be out of date by the time of the click.
  if (!OrbisSdk::Instance().HasRewardAd()) return NoVideo();
  // These fields are set before the push, so the loading popup finds them when it opens.
  VideoLoadingPopup::adType = 2;
  VideoLoadingPopup::rewardId = kNotEnoughRewardId;
  VideoLoadingPopup::ad_position = "notenough";
  VideoLoadingPopup::ad_reason = "notenoughcurencypopup";
  if (UIScreenController* c = UIScreenController::Instance())
    c->PushPopup(VideoLoadingPopup::kPopupName);
}

void NotEnoughCurencyPopup::OnAdEvent(OrbisSdk::AdEventType type, int rewardId) {
  // Other ad events, and videos requested under another id, are ignored.
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished || rewardId != kNotEnoughRewardId) return;
  OrbisSdk::Statistics("", "", "show_video_not_enough", 0, 0);
  OrbisSdk::TrackEvent("show_video_not_enough", "default,default");
  OrbisSdk::TrackEvent("show_video_all_success", "default,default");
  // With no shortage data the grant falls back to coins.
  bool coins = !popupData || popupData->isCoins;
  FreeRewardManager::Instance().SetFreeViewReward(
      coins ? RewardType::coins : RewardType::keys, "notEnough",
      coins ? "get_coins_not_enough" : "get_gems_not_enough", [] { CloseFront(); });
  PlayerInfo::Instance().SaveIfDirty();
}

void NotEnoughCurencyPopup::OnCancelClick() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  c->ClosePopup();
  // The top screen is read after the first close. For a purchase begun in a run, the revive is
  // skipped and two more popups are closed, three in all.
  if (c->GetTopScreenName() == "IngameUI" && SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME()) {
    SaveMeManager::SkipReviveIfPurchaseFailed();
    c->ClosePopup();
    c->ClosePopup();
  }
}

void NotEnoughCurencyPopup::Hide() {
  popupData.reset();
  UIBaseScreen::Hide();
}
