#pragma once
// The video box popup "WatchVideoPopup": one offer of coins or keys for one rewarded video
// (reward id 0). The offer is drawn when the popup is made and after each paid video, so the
// same offer shows until it is taken. A paid video lowers the day's allowance and sends the
// box away for 3 minutes.

#include <string>

#include "engine/core/Random.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "src/app/OrbisSdkListener.h"
#include "src/ui/UIBaseScreen.h"

class WatchFreeViewPopup : public UIBaseScreen {
  ENGINE_COMPONENT(WatchFreeViewPopup)

 public:
  static constexpr const char* kPopupName = "WatchVideoPopup";
  static constexpr const char* kNextTimeKey = "nextFreeViewTime";
  static int rewardId;

  engine::Ref<engine::ui::UILabel> titleLbl, contentLbl, freeRewardLbl, remainTimeLbl, rewardNum;
  engine::Ref<engine::ui::UISprite> fillSpr, freeSpr;
  engine::Ref<engine::ui::UICollider> btn_collider;
  engine::Ref<engine::ui::UITweener> btn_tween;
  engine::Ref<engine::GameObject> remainGo;
  engine::Ref<engine::ui::UISprite> rewardSprite;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("contentLbl", contentLbl);
    a("freeRewardLbl", freeRewardLbl);
    a("remainTimeLbl", remainTimeLbl);
    a("rewardNum", rewardNum);
    a("fillSpr", fillSpr);
    a("freeSpr", freeSpr);
    a("btn_collider", btn_collider);
    a("btn_tween", btn_tween);
    a("remainGo", remainGo);
    a("rewardSprite", rewardSprite);
  }
  static void Methods(engine::MethodTable<WatchFreeViewPopup>& m) {
    m.Add("OnFreeViewClick", &WatchFreeViewPopup::OnFreeViewClick);
    m.Add("OnCloseClick", &WatchFreeViewPopup::OnCloseClick);
  }

  int CoinNum = 300;
  int GemNum = 1;
  bool IsCoin = true;
  bool hasRewardAd = false;
  std::string offerText;
  // The offer's own draws, seeded from the clock when the popup is made.
  engine::RandomSource randomGen;

  void Awake() override;
  void Init() override;
  void Show() override;
  void OnEnable() override;
  void OnDisable() override;

  void ChoosePrizeEntryType() { GetSymbal(); }
  void GetSymbal();
  void RefreshLabels();
  void OnFreeViewClick();
  void OnFreeReward(OrbisSdk::AdEventType type, int rewardId);
  void OnCloseClick();

 private:
  AdEventSubscription ads_;
};
