/*
 * Shows what a chest can hold and leads the player to open it by purchase, video or free claim.
 * Show takes the chest type from the ShopManager and fills the button, the two amount ranges and
 * the feature cards from its template. A press goes through OnButtonClick, which branches on the
 * button's type; purchases and videos finish later in PurchaseSuccessful and OnFreeReward. Each
 * successful path calls PayChest before OpenChest, which swaps this popup for the opening one.
 */
#include "src/rewards/BoxPreviewPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIScrollView.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ShopManager.h"
#include "src/profile/Strings.h"
#include "src/rewards/OpenBoxPopup.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/run/InitAssets.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(BoxPreviewPopup)
using engine::GameObject;

namespace {
// Sent with the video request and compared when the video ends, so that videos shown for other
// rewards do not pay a chest.
constexpr int kChestVideoRewardId = 16;
using widget_ops::SetText;
}  // namespace

void BoxPreviewPopup::Awake() {
  features.clear();
  features.push_back(defaultFeature);
  features.push_back(cusomFeature);
  // The gap between the two placed cards is the step for the copies that Show adds after them.
  if (defaultFeature && cusomFeature)
    _distanceBetweenButtons = cusomFeature->transform()->LocalPosition() -
                              defaultFeature->transform()->LocalPosition();
}

void BoxPreviewPopup::Show() {
  // Read afresh at each showing, so the shop's chest type has to be set before the popup is shown.
  _chestType = ShopManager::Instance().chestType;
  _template = ChestsData::GetChestTemplate(_chestType);
  UIScreenController* c = UIScreenController::Instance();
  if (!_template) {
    engine::Log::Error("There is not ChestTemplate of " + engine::EnumName(_chestType), this);
    // Not shown: the popup leaves the front of the queue rather than block it.
    if (c) c->ClosePopup(kPopupName);
    return;
  }
  UIBaseScreen::Show();
  if (c && PlayerInfo::Instance().tutorialStep() == 2) c->ReadyTutorial();
  if (UIChestButton* b = chestButton.Get()) {
    b->SetChestType(_chestType);
    b->Init();
    // The whole popup is the clip range of the cell's model and effects.
    if (InitAssets* assets = engine::FindObjectOfType<InitAssets>()) {
      assets->SetChestBox(b->ModelRenderers(), engine::Vector4(0, 0, 1, 1), 1);
      assets->SetChestBox(b->ParticleSystemRenderers(), engine::Vector4(0, 0, 1, 1), 1);
    }
    b->Refresh();
    // Drops the handler of an earlier showing; with two registered, one press would run
    // OnButtonClick twice.
    if (clickId_) b->UnregisterOnClickEvent(clickId_);
    // The handler holds a Ref and tests it, so a click that comes after the popup is destroyed
    // does nothing.
    engine::Ref<BoxPreviewPopup> self(this);
    clickId_ = b->RegisterOnClickEvent([self] {
      if (self) self->OnButtonClick();
    });
  }
  if (auto* sv = scoreView.Get()) sv->ResetPosition();
  if (auto* s = oneSpr.Get()) s->spriteName = _template->one.icon;
  SetText(oneLbl, std::to_string(_template->one.min) + "-" + std::to_string(_template->one.max));
  if (auto* s = twoSpr.Get()) s->spriteName = _template->two.icon;
  SetText(twoLbl, std::to_string(_template->two.min) + "-" + std::to_string(_template->two.max));
  // Copies made in an earlier showing are in this list as well, so a chest with fewer features
  // does not show leftover cards.
  for (auto& f : features)
    if (UICard* card = f.Get()) card->gameObject()->SetActive(false);
  for (size_t j = 0; j < _template->features.size(); ++j) {
    const PrizeEntryTemplate* pt = ChestsData::GetPrizeEntryTemplate(_template->features[j]);
    // A feature without a prize template still takes a card, with empty picture names.
    std::string bg = pt ? pt->bg_small : std::string(), icon = pt ? pt->icon : std::string();
    if (j < features.size() && features[j]) {
      features[j]->gameObject()->SetActive(true);
      features[j]->Set(bg, icon);
      continue;
    }
    UICard* second = cusomFeature.Get();
    GameObject* parent = featureParent.Get();
    // With no card to copy or no parent to hold it, the remaining features are left out.
    if (!second || !parent) break;
    GameObject* copy = engine::Instantiate(second->gameObject(), parent->transform());
    // Steps on from the second card: the third (j = 2) lies one gap beyond it and the fourth two
    // gaps. With a gap of 120 across, they sit 120 and 240 to its right.
    copy->transform()->SetLocalPosition(second->transform()->LocalPosition() +
                                        _distanceBetweenButtons * static_cast<float>(j - 1));
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->SetName(std::to_string(j + 1) + "Card");
    copy->SetActive(true);
    UICard* card = copy->GetComponent<UICard>();
    card->Set(bg, icon);
    // Kept so that the next showing reuses this card instead of making another.
    features.emplace_back(card);
  }
}

void BoxPreviewPopup::AfterShow() {
  UIScreenController* c = UIScreenController::Instance();
  UIChestButton* b = chestButton.Get();
  // Only tutorial step 2 points at the chest button; Show has already called ReadyTutorial for the
  // same step.
  if (!c || !b || PlayerInfo::Instance().tutorialStep() != 2) return;
  GameObject* button = b->button.Get();
  if (!button) return;
  c->ShowTutorial(button, {0, 0, 0}, 0);
}

void BoxPreviewPopup::OnEnable() {
  SetText(rewardLbl, Strings::Get(LanguageKey::BOX_PREVIEW_POPUP_REWARD_LABEL));
  engine::Ref<BoxPreviewPopup> self(this);
  // Listens only while enabled: OnDisable ends the subscription, so a disabled popup does not pay
  // for a finished video.
  ads_.Subscribe([self](OrbisSdk::AdEventType type, int id, const std::string&) {
    if (self) self->OnFreeReward(type, id);
  });
}

void BoxPreviewPopup::OnDisable() { ads_.Unsubscribe(); }

void BoxPreviewPopup::OnButtonClick() {
  UIChestButton* b = chestButton.Get();
  if (!b) return;
  switch (b->type()) {
    case 1:
      // A double tap buys once: the second press finds the purchase running.
      if (_purchaseInProgress) return;
      // Set before the call: if PurchaseSuccessful ran inside it, setting the flag afterwards
      // would leave it true and block the next purchase.
      _purchaseInProgress = true;
      PurchaseHandler::Instance().PurchaseChest(_chestType, this);
      break;
    case 2:
    case 3:
      OnFreeViewClick(b->type());
      break;
    case 4: {
      ShopManager& shop = ShopManager::Instance();
      // The free chest is checked again at the press; while the wait runs, nothing is paid and the
      // tutorial does not advance.
      if (!shop.IsCoolingDownOver()) return;
      PlayerInfo& p = PlayerInfo::Instance();
      if (p.tutorialStep() == 2) {
        // Moves to step 3 before the chest opens, so AfterShow no longer points at the button if
        // the preview comes back.
        p.tutorialStep(3);
        if (UIScreenController* c = UIScreenController::Instance()) c->HideTutorial();
      }
      // The new wait and the raised count are set before the prizes are paid and the chest is
      // shown.
      shop.SetNewTime();
      p.openFreeChestCount(p.openFreeChestCount() + 1);
      OpenBoxPopup::PayChest(_chestType);
      OpenChest();
      break;
    }
    default:
      break;
  }
}

void BoxPreviewPopup::PurchaseSuccessful() {
  _purchaseInProgress = false;
  // The price and the prizes reach the files in one save.
  OpenBoxPopup::PayChest(_chestType);
  OpenChest();
}

void BoxPreviewPopup::OnFreeViewClick(int state) {
  // State 3, or no video ready, only tells the player that none is available; no request is made
  // and nothing is paid.
  if (state == 3 || !OrbisSdk::Instance().HasRewardAd()) {
    if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
    return;
  }
  // The loading popup takes its request from these static fields, so they are filled before it is
  // pushed.
  VideoLoadingPopup::adType = 2;
  VideoLoadingPopup::rewardId = kChestVideoRewardId;
  VideoLoadingPopup::ad_position = "openchest";
  VideoLoadingPopup::ad_reason = "boxpreviewpopup";
  if (UIScreenController* c = UIScreenController::Instance())
    c->PushPopup(VideoLoadingPopup::kPopupName);
}

void BoxPreviewPopup::OnFreeReward(OrbisSdk::AdEventType type, int rewardId) {
  // Only the finished event pays; other events of the same video are ignored.
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished || rewardId != kChestVideoRewardId) return;
  OpenBoxPopup::PayChest(_chestType);
  OpenChest();
}

void BoxPreviewPopup::OpenChest() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  // The chest goes in front before the preview leaves, so that a popup the prizes queued (a
  // level reached) waits behind the chest instead of showing in the gap under it.
  c->PushPopup(OpenBoxPopup::kPopupName);
  c->CloseQueuedPopup(kPopupName);
}

void BoxPreviewPopup::GainFocus() {
  UIBaseScreen::GainFocus();
  // The chest model is shown only while this popup has focus; LooseFocus hides it again when
  // another screen takes over.
  if (UIChestButton* b = chestButton.Get()) b->ShowChestModel();
}

void BoxPreviewPopup::LooseFocus() {
  UIBaseScreen::LooseFocus();
  if (UIChestButton* b = chestButton.Get()) b->HideChestModel();
}

void BoxPreviewPopup::Hide() {
  if (UIChestButton* b = chestButton.Get())
    if (clickId_) b->UnregisterOnClickEvent(clickId_);
  // Zero means no handler is registered, so the next Show does not try to remove this one again.
  clickId_ = 0;
  UIBaseScreen::Hide();
}

void BoxPreviewPopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(kPopupName);
}
