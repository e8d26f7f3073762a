/*
 * Turns one helmet type into a select, buy or level-lock button and acts on clicks by that state.
 * InitButton comes first, since UpdateSelectState and OnClick return until isInited is set.
 * UpdateSelectState stores the helmet and picks activeState, which OnClick reads back. A purchase
 * ends in PurchaseSuccessful or PurchaseFailure, and both free the button for the next one. A try
 * goes from OnTryVideo through the ad event to OnFreeReward, which starts a run, and EndHelmetTry
 * restores the earlier helmet.
 */
#include "src/meta/HelmetSelectButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/MetaText.h"
#include "src/pickups/HelmetManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ProfileHooks.h"
#include "src/run/Game.h"
#include "src/run/SaveMeManager.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(HelmetSelectButton)

std::optional<Helmets::HelmType> HelmetSelectButton::helmetBeforeTry;

namespace {
using widget_ops::Show;
using widget_ops::kCyan;
using widget_ops::kGrey;
}  // namespace

void HelmetSelectButton::OnEnable() {
  engine::Ref<HelmetSelectButton> self(this);
  ad_.Subscribe([self](OrbisSdk::AdEventType t, int id, const std::string& tag) {
    if (HelmetSelectButton* b = self.Get()) b->OnFreeReward(t, id, tag);
  });
}

void HelmetSelectButton::OnDisable() { ad_.Unsubscribe(); }

void HelmetSelectButton::InitButton() {
  isInited = true;
  // Kept before UpdateTryButton can grey the label, so the colour can be put back once a video is
  // available.
  if (tryLbl) tryLblColor = tryLbl->color;
  UpdateSelectState(PlayerInfo::Instance().currentHelmet());
}

void HelmetSelectButton::UpdateSelectState(Helmets::HelmType type) {
  if (!isInited) return;
  currentHelmtype = type;
  helmunlocked = HelmetManager::isHelmetUnlocked(type);
  const Helmets::Helm* h = Helmets::helmData().Find(type);
  // A type that is not in the catalogue falls back to always unlocked, with price and level 0.
  unlocktype = h ? h->unlockType : Helmets::UnlockType::alwaysUnlocked;
  price = h ? h->price : 0;
  int need = h ? h->level : 0;
  // Ownership is tested first, so an unlocked helmet can be selected at any player level. For a
  // locked one that needs level 5, a player at level 4 gets the lock and one at level 5 the buy
  // button.
  if (helmunlocked) {
    SetState(ButtonStates::select);
    SelectLook();
  } else if (PlayerInfo::Instance().amountOfLevel() < need) {
    SetState(ButtonStates::level);
    meta_text::SetSprite(fillSprite.Get(), grayBtnSpriteName);
    if (levelLabel)
      levelLabel->text = meta_text::Fill0(
          Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_LEVELLOCK), std::to_string(need));
  } else {
    SetState(ButtonStates::buy);
    meta_text::SetSprite(fillSprite.Get(), greenBtnSpriteName);
    if (buycoinSprite) buycoinSprite->SetEnabled(unlocktype == Helmets::UnlockType::coins);
    if (buykeySprite) buykeySprite->SetEnabled(unlocktype == Helmets::UnlockType::keys);
    if (buypriceSprite) buypriceSprite->text = std::to_string(price);
  }
  UpdateTryButton();
}

void HelmetSelectButton::SetState(ButtonStates s) {
  activeState = s;
  Show(select, s == ButtonStates::select);
  Show(buyGo, s == ButtonStates::buy);
  Show(level, s == ButtonStates::level);
}

void HelmetSelectButton::SelectLook() {
  bool inUse = currentHelmtype == PlayerInfo::Instance().currentHelmet();
  // 0 makes a click show only the "already selected" tip; 1 lets it put the helmet on.
  selectInt = inUse ? 0 : 1;
  meta_text::SetSprite(fillSprite.Get(), inUse ? blueBtnSpriteName : greenBtnSpriteName);
  if (selectLabel) {
    selectLabel->text = Strings::Get(inUse ? LanguageKey::HOVERBOARD_SELCTECT_BUTTON_SELECTED
                                           : LanguageKey::HOVERBOARD_SELCTECT_BUTTON_SELECT);
    selectLabel->effectColor = inUse ? selectedOutlineColor : selectOutlineColor;
  }
}

void HelmetSelectButton::UpdateTryButton() {
  const std::optional<TrialInfo>* trial = ProfileHooks::Instance().CurrentTrialInfo();
  // Both the pointer and the optional behind it can be empty, so both are tested before the trial
  // is read.
  bool offered = trial && *trial && (*trial)->type == TrialType::Helmet &&
                 (*trial)->helmetType == currentHelmtype;
  bool on = offered && !helmunlocked;
  Show(tryGo, on);
  if (on) {
    // Without a video the button stays visible in other colours, and OnTryVideo answers a press
    // with a notice.
    bool video = OrbisSdk::Instance().HasRewardAd();
    for (auto& s : freeTrySprs)
      if (s) s->color = video ? engine::Color::White() : kCyan;
    if (tryLbl) tryLbl->color = video ? tryLblColor : kGrey;
  }
  if (watchLbl) watchLbl->text = Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_WATCH);
  if (tryLbl) tryLbl->text = Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_TRY);
}

void HelmetSelectButton::OnClick() {
  if (!isInited) return;
  UISliderInController* slide = UISliderInController::Instance();
  const Helmets::Helm* h = Helmets::helmData().Find(currentHelmtype);
  switch (activeState) {
    case ButtonStates::level:
      if (slide) slide->OnNeedEnoughLevel(h ? h->level : 0);
      break;
    case ButtonStates::select:
      if (selectInt == 0) {
        if (slide) slide->OnErrorMessage(Strings::Get(LanguageKey::UI_TOP_TIP_HAD_SELECT));
      } else if (selectInt == 1) {
        PlayerInfo::Instance().currentHelmet(currentHelmtype);
        PlayerInfo::Instance().SaveIfDirty();
        SelectLook();
      }
      break;
    case ButtonStates::buy:
      if (_purchaseInProgress) break;
      // Set before the call, so that an answer arriving during it is accepted; PurchaseSuccessful
      // drops any answer that comes while the flag is off.
      _purchaseInProgress = true;
      PurchaseHandler::Instance().PurchaseHelmetTheme(currentHelmtype, this);
      break;
  }
}

void HelmetSelectButton::PurchaseSuccessful() {
  if (!_purchaseInProgress) return;
  const auto& order = Helmets::helmOrder();
  auto it = std::find(order.begin(), order.end(), currentHelmtype);
  // The first helmet in the order has no event, hence the blank entry. Position 2 reports
  // "get_helmet3rd", and the range test below keeps later positions off the end of the table.
  static const char* kNames[] = {"",              "get_helmet2nd", "get_helmet3rd", "get_helmet4th",
                                 "get_helmet5th", "get_helmet6th", "get_helmet7th"};
  if (it != order.end()) {
    size_t at = static_cast<size_t>(it - order.begin());
    if (at >= 1 && at <= 6) OrbisSdk::Statistics("", "", kNames[at], 0, 0);
  }
  _purchaseInProgress = false;
  // A trial offer for the helmet just bought is dropped before UpdateSelectState looks at it
  // again.
  std::optional<TrialInfo>* trial = ProfileHooks::Instance().CurrentTrialInfo();
  if (trial && *trial && (*trial)->type == TrialType::Helmet &&
      (*trial)->helmetType == currentHelmtype)
    trial->reset();
  PlayerInfo::Instance().SaveIfDirty();
  if (UIScreenController* ui = UIScreenController::Instance()) {
    ui->AddToPRForHelmet(currentHelmtype);
    ui->QueueUnlockCharacterChest();
  }
  UpdateSelectState(currentHelmtype);
}

void HelmetSelectButton::PurchaseFailure() { _purchaseInProgress = false; }

void HelmetSelectButton::OnFreeReward(OrbisSdk::AdEventType type, int id, const std::string&) {
  // Events for other rewards arrive here too; 13 is the id that OnTryVideo asks for.
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished || id != 13) return;
  OrbisSdk::Statistics("", "", "show_video_try_helmet", 0, 0);
  OrbisSdk::TrackEvent("show_video_try_helmet", "default,default");
  OrbisSdk::TrackEvent("show_video_all_success", "default,default");
  Show(tryGo, false);
  Game* g = Game::Instance();
  if (!g) return;
  // The run wears the helmet tried; the one in use comes back when the run ends.
  PlayerInfo& p = PlayerInfo::Instance();
  // Only the first try stores the helmet. With A in use, trying B stores A; trying C before that
  // run has ended still leaves A as the one to return to.
  if (!helmetBeforeTry) {
    helmetBeforeTry = p.currentHelmet();
    g->OnGameEnded.Add([] { EndHelmetTry(); });
  }
  // Must come before StartNewRun, so that the run begins with the tried helmet already set.
  p.currentHelmet(currentHelmtype);
  g->StartNewRun(false);
  if (UIScreenController* c = UIScreenController::Instance()) c->PushScreen("IngameUI");
  SaveMeManager::ResetSaveMeForNewRun();
}

void HelmetSelectButton::EndHelmetTry() {
  if (!helmetBeforeTry) return;
  PlayerInfo::Instance().currentHelmet(*helmetBeforeTry);
  // Emptying the value makes further calls do nothing and lets the next try store a helmet afresh.
  helmetBeforeTry.reset();
}

void HelmetSelectButton::OnTryVideo() {
  if (!OrbisSdk::Instance().HasRewardAd()) {
    if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
    return;
  }
  ScreenHooks::Instance().OpenRewardVideo(13, "tryhelmet", "helmscreen");
}
