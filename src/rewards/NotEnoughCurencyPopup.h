/*
 * Keeps a copy of the shortage data from Show to Hide, and an ad subscription from OnEnable to
 * OnDisable. Clicks start the video or cancel, while the grant waits for the SDK's event.
 */
#pragma once
// The not-enough-currency popup "NotEnoughCurencyPopup": what is missing (from InAppManager)
// and, outside a run, a rewarded video that pays the tuning values' free amount of the missing
// currency.

#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "src/app/OrbisSdkListener.h"
#include "src/rewards/InAppManager.h"
#include "src/ui/UIBaseScreen.h"

class NotEnoughCurencyPopup : public UIBaseScreen {
  ENGINE_COMPONENT(NotEnoughCurencyPopup)

 public:
  static constexpr const char* kPopupName = "NotEnoughCurencyPopup";

  engine::Ref<engine::ui::UILabel> popupTitle, popupDescription, buyLbl, amountLbl;
  engine::Ref<engine::ui::UISprite> iconSpr, fillSpr;
  engine::Ref<engine::GameObject> buy, video, videoLable;
  engine::Ref<engine::ui::UITable> table;
  engine::Ref<engine::ui::UICollider> freeCollider;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("popupTitle", popupTitle);
    a("popupDescription", popupDescription);
    a("buyLbl", buyLbl);
    a("amountLbl", amountLbl);
    a("iconSpr", iconSpr);
    a("fillSpr", fillSpr);
    a("buy", buy);
    a("video", video);
    a("videoLable", videoLable);
    a("table", table);
    a("freeCollider", freeCollider);
  }
  static void Methods(engine::MethodTable<NotEnoughCurencyPopup>& m) {
    m.Add("OnVideoClick", &NotEnoughCurencyPopup::OnVideoClick);
    m.Add("OnCancelClick", &NotEnoughCurencyPopup::OnCancelClick);
  }

  // Empty when InAppManager had no data; Show then leaves the title, description, icon and amount
  // as they were.
  std::optional<InAppManagerPopupData> popupData;
  // Updated by Show when popupData is set, so it can lag behind the SDK.
  bool hasRewardAd = false;

  void Show() override;
  void Hide() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnVideoClick();
  void OnCancelClick();
  // Pays for a finished rewarded video whose id matches this popup's own; other events return at
  // once.
  void OnAdEvent(OrbisSdk::AdEventType type, int rewardId);

 private:
  AdEventSubscription ads_;
};
