/*
 * Sells helmets for coins through PurchaseHandler or grants three after a rewarded video. A coin
 * purchase goes out from the buy click and comes back through the success or failure callback,
 * with one in-progress flag tying the two together. The video path is chosen from ad availability
 * sampled on enable, and its reward arrives later through the ad event subscription, which exists
 * only while the button is enabled.
 */
#include "src/meta/BuyHelmetButton.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Upgrades.h"
#include "src/profile/PlayerInfo.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"

ENGINE_DEFINE_COMPONENT(BuyHelmetButton)

int BuyHelmetButton::Price() const {
  const Upgrade* row = Upgrades::upgrades().Find(PropType::helmet);
  if (!row || !row->pricesRaw || row->pricesRaw->empty()) return 0;
  // The product is taken in 64 bits and clamped, so a large order cannot wrap: a unit price of 300
  // and a number of 3 give 900, while a negative number counts as 0.
  return static_cast<int>(std::clamp<int64_t>(
      static_cast<int64_t>((*row->pricesRaw)[0]) * std::max(number, 0), 0, INT_MAX));
}

void BuyHelmetButton::Start() {
  started_ = true;
  // The label shows what the purchase charges.
  if (priceLabel) priceLabel->text = std::to_string(Price());
  // The label's own colour must be saved before OnEnable runs, because OnEnable may grey the label
  // and later restores it from this copy.
  if (freeViewLbl) _freeViewLblColor = freeViewLbl->color;
  OnEnable();
}

void BuyHelmetButton::OnEnable() {
  // An enable that comes before Start does nothing; Start sets the flag and calls OnEnable itself,
  // so the saved label colour exists by then.
  if (!started_) return;
  engine::Ref<BuyHelmetButton> self(this);
  ad_.Subscribe([self](OrbisSdk::AdEventType t, int id, const std::string& tag) {
    if (BuyHelmetButton* b = self.Get()) b->OnFreeReward(t, id, tag);
  });
  bool video = OrbisSdk::Instance().HasRewardAd();
  _freeState = video ? 1 : 2;
  for (auto& s : freeViewSprs)
    if (s) s->color = video ? engine::Color::White() : engine::Color{0, 1, 1, 1};
  if (freeViewLbl) freeViewLbl->color = video ? _freeViewLblColor : engine::Color{0.5f, 0.5f, 0.5f, 1};
}

void BuyHelmetButton::OnDisable() { ad_.Unsubscribe(); }

void BuyHelmetButton::OnBuyClick() {
  if (_purchaseInProgress) return;
  // Set before the request so that a result delivered during the call is still accepted, and
  // further clicks are ignored until a result clears it.
  _purchaseInProgress = true;
  PurchaseHandler::Instance().PurchaseHelmet(number, this);
}

void BuyHelmetButton::PurchaseSuccessful() {
  // A success with no purchase pending adds nothing, so a repeated callback cannot grant the
  // helmets twice.
  if (!_purchaseInProgress) return;
  _purchaseInProgress = false;
  PlayerInfo& p = PlayerInfo::Instance();
  p.IncreaseUpgradeAmount(PropType::helmet, number);
  p.SaveIfDirty();
}

void BuyHelmetButton::PurchaseFailure() { _purchaseInProgress = false; }

void BuyHelmetButton::OnFreeViewClick() {
  UISliderInController* slide = UISliderInController::Instance();
  if (_freeState == 2) {
    if (slide) slide->OnNoFreeViewPickedUp();
    return;
  }
  OrbisSdk::Statistics("", "", "click_video_buy_helmet", 0, 0);
  OrbisSdk::TrackEvent("click_video_buy_helmet", "default,default");
  OrbisSdk::TrackEvent("click_video_all_success", "default,default");
  // _freeState dates from the last enable, so availability is asked again here in case the ad has
  // gone since.
  if (!OrbisSdk::Instance().HasRewardAd()) {
    if (slide) slide->OnNoFreeViewPickedUp();
    return;
  }
  ScreenHooks::Instance().OpenRewardVideo(12, "gethelmet", "buyhelmetpopup");
}

void BuyHelmetButton::OnFreeReward(OrbisSdk::AdEventType type, int id, const std::string&) {
  // Id 12 is the one passed to OpenRewardVideo, so finished videos opened under other ids grant
  // nothing here.
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished || id != 12) return;
  OrbisSdk::Statistics("", "", "show_video_buy_helmet", 0, 0);
  OrbisSdk::TrackEvent("show_video_buy_helmet", "default,default");
  OrbisSdk::TrackEvent("show_video_all_success", "default,default");
  ScreenHooks::Instance().GrantReward(RewardType::helmet, "buy", "", 3, true, nullptr);
}
