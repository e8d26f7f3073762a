/*
 * Fills the trial offer popup from TrialManager's currentTrialInfo and turns its buttons into a
 * rewarded video followed by a run, or into a purchase. Show paints the widgets once per opening.
 * The try path goes from OnTryClick through the video popup to OnAd, which is reached by the
 * subscription held between OnEnable and OnDisable. The buy path splits: a helmet finishes in
 * PurchaseSuccessful, a character in CharacterBought, and both end by resetting currentTrialInfo.
 * That optional may be empty by the time a button is tapped, so Show, the try button and the
 * buying steps test it before going on.
 */
#include "src/rewards/TrialPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/app/OrbisSdk.h"
#include "src/meta/UIModelController.h"
#include "src/profile/Helmets.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TextColor.h"
#include "src/rewards/TrialHelper.h"
#include "src/rewards/TrialManager.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/run/Game.h"
#include "src/run/SaveMeManager.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(TrialPopup)

using L = LanguageKey;

namespace {
using widget_ops::kCyan;
const engine::Color kGrey{0.6f, 0.6f, 0.6f, 1};
using widget_ops::SetText;
void ShowIcon(engine::Object* o, bool on) {
  if (auto* c = dynamic_cast<engine::Component*>(o)) c->gameObject()->SetActive(on);
}
void SetSprite(const engine::Ref<engine::ui::UISprite>& s, const std::string& name) {
  if (auto* sp = s.Get()) sp->spriteName = name;
}
// The event follows the helmet's place in helmOrder: index 1 sends "get_helmet2nd" and index 6
// sends "get_helmet7th". The first helmet, later ones and unlisted ones send nothing. The test
// against end() is needed because a miss gives pos equal to the list size, which could itself lie
// between 1 and 6.
void HelmetStat(Helmets::HelmType type) {
  static const char* const kEvents[] = {"get_helmet2nd", "get_helmet3rd", "get_helmet4th",
                                        "get_helmet5th", "get_helmet6th", "get_helmet7th"};
  const auto& order = Helmets::helmOrder();
  auto it = std::find(order.begin(), order.end(), type);
  int pos = static_cast<int>(it - order.begin());
  if (it != order.end() && pos >= 1 && pos <= 6)
    OrbisSdk::Statistics("", "", kEvents[pos - 1], 0, 1);
}
}  // namespace

void TrialPopup::Init() {
  UIBaseScreen::Init();
  // The layout's positions and label colour are read here, before Show changes the label. Reading
  // the colour later could pick up the grey set when no video was ready.
  if (auto* g = tryGo.Get()) tryPos = g->transform()->LocalPosition();
  if (auto* g = buyGo.Get()) buyPos = g->transform()->LocalPosition();
  if (auto* l = tryLbl.Get()) tryColor = l->color;
}

std::string TrialPopup::RemainingText() {
  TrialManager& trials = TrialManager::Instance();
  DateTime end = trials.OfferEnd();
  DateTime now = Clock::UtcNow();
  // The comparison is strict, so at the exact end moment the zero difference is still printed as
  // days and hours.
  if (end < now) return "----";
  TimeSpan left = end - now;
  return std::to_string(left.Days()) + Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_TIME_D) + " " +
         std::to_string(left.Hours()) + Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_TIME_H);
}

void TrialPopup::Show() {
  UIBaseScreen::Show();
  if (auto* g = tryGo.Get()) g->transform()->SetLocalPosition(tryPos);
  if (auto* g = buyGo.Get()) {
    g->transform()->SetLocalPosition(buyPos);
    g->SetActive(true);
  }
  // The help panel may still be open from the last time the popup was used.
  if (auto* g = tipGo.Get()) g->SetActive(false);
  TrialManager& trials = TrialManager::Instance();
  if (!trials.currentTrialInfo) {
    // The offer ran out or was taken while the popup was on its way.
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(kPopupName);
    return;
  }
  const TrialInfo info = *trials.currentTrialInfo;
  int price = 0;
  bool keys = false;
  if (info.type == TrialType::Helmet) {
    // A helmet missing from the table leaves the price at 0 and keys false, which selects the
    // "jinbi" icon below.
    if (const Helmets::Helm* h = Helmets::helmData().Find(info.helmetType)) {
      price = h->price;
      keys = h->unlockType == Helmets::UnlockType::keys;
    }
    SetText(titleLbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_TITLE_H));
    SetText(skillLbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_SKILL_TITLE_H));
    SetText(skill1Lbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_SKILL1_H));
    SetText(skill2Lbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_SKILL2_H));
    ShowIcon(skill1Icon.Get(), true);
    ShowIcon(skill2Icon.Get(), true);
    SetSprite(skill1Icon, "Try_h_skill_icon1");
    SetSprite(skill2Icon, "Try_h_skill_icon2");
    SetText(tip1Lbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_FILL_H_CONTENT1));
    SetText(tip2Lbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_FILL_H_CONTENT2));
    SetText(tip3Lbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_FILL_H_CONTENT3));
  } else {
    const Characters::Model* m = Characters::characterData().Find(info.characterType);
    const CharacterTheme* theme =
        CharacterThemes::GetThemeForCharacter(info.characterType, info.characterThemeId);
    // A theme's price and currency take precedence over those of the character itself. With
    // neither found, the price stays 0.
    if (theme) {
      price = theme->price;
      keys = theme->unlockType == Characters::UnlockType::keys;
    } else if (m) {
      price = m->Price;
      keys = m->unlockType == Characters::UnlockType::keys;
    }
    SetText(titleLbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_TITLE_R));
    SetText(skillLbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_SKILL_TITLE_R));
    // An unknown character counts as having no free revives, so the first skill row is hidden as
    // well.
    int revives = m ? m->freeReviveCount : 0;
    if (revives > 0) {
      ShowIcon(skill1Icon.Get(), true);
      SetSprite(skill1Icon, "Try_r_skill_icon1");
      SetText(skill1Lbl, TextColor::Format(Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_SKILL1_R),
                                           {std::to_string(revives)}));
    } else {
      ShowIcon(skill1Icon.Get(), false);
      SetText(skill1Lbl, "");
    }
    // Characters have no second skill row. It must be switched off explicitly, since an earlier
    // helmet offer may have switched it on.
    ShowIcon(skill2Icon.Get(), false);
    SetText(skill2Lbl, "");
    SetText(tip1Lbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_FILL_R_CONTENT1));
    SetText(tip2Lbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_FILL_R_CONTENT2));
    SetText(tip3Lbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_FILL_R_CONTENT3));
  }
  SetSprite(buyIcon, keys ? "diamond" : "jinbi");
  SetText(priceLbl, std::to_string(price));
  SetText(tipTitleLbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_FILL_TITLE));
  SetText(tryLbl, Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_FREE));
  SetText(messageLbl, TextColor::Format(Strings::Get(L::UI_POPUP_TRY_HOVERBOARD_BOTTOM_INFO),
                                        {std::to_string(info.aim)}));
  TrialHelper::SetIcon(thingIcon.Get(), info.icon);
  int filled = PlayerInfo::Instance().CurrentTrialInfoLevel();
  // With 3 slots filled of 5 the bar stands at 0.6 and its label reads "3/5". An aim of zero or
  // less gives an empty bar instead of a division by zero.
  if (auto* s = slider.Get())
    s->SetValue(info.aim > 0 ? static_cast<float>(filled) / static_cast<float>(info.aim) : 0);
  SetText(sliderLbl, std::to_string(filled) + "/" + std::to_string(info.aim));
  // Without a video the button is only recoloured, not disabled: a tap still reaches OnTryClick,
  // which asks again for an ad.
  bool video = OrbisSdk::Instance().HasRewardAd();
  if (auto* f = tryFace.Get()) f->color = video ? engine::Color::White() : kCyan;
  if (auto* l = tryLbl.Get()) l->color = video ? tryColor : kGrey;
  SetText(timeLbl, RemainingText());
}

void TrialPopup::OnEnable() {
  engine::Ref<TrialPopup> self(this);
  // The callback holds a Ref and tests it before use, so an event that comes after the popup is
  // gone is dropped.
  ads_.Subscribe([self](OrbisSdk::AdEventType t, int id, const std::string&) {
    if (self) self->OnAd(t, id);
  });
}

void TrialPopup::OnDisable() {
  ads_.Unsubscribe();
}

void TrialPopup::OnTryClick() {
  if (!TrialManager::Instance().currentTrialInfo) return;
  if (!OrbisSdk::Instance().HasRewardAd()) {
    if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
    return;
  }
  OrbisSdk::Statistics("", "", "click_video_Try_Popup", 0, 1);
  // The request is described through static fields, so they are set before the video popup is
  // pushed. The reward id stored here is the one OnAd compares with.
  VideoLoadingPopup::adType = 2;
  VideoLoadingPopup::rewardId = kRewardId;
  VideoLoadingPopup::ad_position = "try_popup";
  VideoLoadingPopup::ad_reason = "trialpopup";
  if (UIScreenController* c = UIScreenController::Instance())
    c->PushPopup(VideoLoadingPopup::kPopupName);
}

void TrialPopup::OnAd(OrbisSdk::AdEventType t, int id) {
  // Other screens listen to the same ad events with their own ids, such as the chest result panel
  // with 18. Only a finished video with id 11 starts the trial.
  if (t != OrbisSdk::AdEventType::RewardAdShowFinished || id != kRewardId) return;
  OrbisSdk::Statistics("", "", "show_video_Try_Popup", 0, 1);
  OrbisSdk::TrackEvent("show_video_Try_Popup", "default,default");
  OrbisSdk::TrackEvent("show_video_all_success", "default,default");
  // Begin comes before StartNewRun so that the trial is set up when the run starts. The popup is
  // closed before "IngameUI" is pushed.
  TrialManager::Instance().Begin();
  UIScreenController* c = UIScreenController::Instance();
  if (c) c->ClosePopup(kPopupName);
  if (Game* g = Game::Instance()) g->StartNewRun(false);
  if (c) c->PushScreen("IngameUI");
  SaveMeManager::ResetSaveMeForNewRun();
}

void TrialPopup::OnBuyClick() {
  TrialManager& trials = TrialManager::Instance();
  if (!trials.currentTrialInfo || _purchaseInProgress) return;
  const TrialInfo info = *trials.currentTrialInfo;
  // The flag blocks a second tap during a purchase. It is set before the call, because a result
  // reported from inside the call must be able to clear it.
  _purchaseInProgress = true;
  if (info.type == TrialType::Helmet) {
    // The result comes back through PurchaseSuccessful or PurchaseFailure, and both clear the
    // flag, so it stays set on this return.
    PurchaseHandler::Instance().PurchaseHelmet(info.helmetType, this);
    return;
  }
  bool bought = false;
  // The callback writes to a local variable by reference, so it may run only during this call. The
  // outcome is read as soon as the call returns.
  PurchaseHandler::Instance().PurchaseCharacter(info.characterType, info.characterThemeId, true,
                                                [&bought] { bought = true; });
  _purchaseInProgress = false;
  if (!bought) return;
  CharacterBought();
  PlayerInfo::Instance().SaveIfDirty();
}

void TrialPopup::CharacterBought() {
  TrialManager& trials = TrialManager::Instance();
  if (!trials.currentTrialInfo) return;
  // A copy is taken because the popup is closed before the last use of the offer. The character is
  // selected even when there is no screen controller, and saving is left to OnBuyClick.
  const TrialInfo info = *trials.currentTrialInfo;
  UIScreenController* c = UIScreenController::Instance();
  if (c) {
    c->ClosePopup(kPopupName);
    c->AddToPRForCharacter(info.characterType, info.characterThemeId);
    c->QueueUnlockCharacterChest();
  }
  UIModelController::SelectCharacterForPlay(info.characterType, info.characterThemeId);
  trials.currentTrialInfo.reset();
}

void TrialPopup::PurchaseSuccessful() {
  // Cleared before the offer is tested, so the buy button works again even if the offer has gone
  // in the meantime.
  _purchaseInProgress = false;
  TrialManager& trials = TrialManager::Instance();
  if (!trials.currentTrialInfo) return;
  Helmets::HelmType helmet = trials.currentTrialInfo->helmetType;
  HelmetStat(helmet);
  if (UIScreenController* c = UIScreenController::Instance()) {
    c->ClosePopup(kPopupName);
    c->AddToPRForHelmet(helmet);
    c->QueueUnlockCharacterChest();
  }
  // The bought helmet becomes the current one before the save below, so both changes are written
  // together. Unlike CharacterBought, this path saves by itself.
  PlayerInfo::Instance().currentHelmet(helmet);
  trials.currentTrialInfo.reset();
  PlayerInfo::Instance().SaveIfDirty();
}

void TrialPopup::OnQuestionClick() {
  if (auto* g = tipGo.Get()) g->SetActive(true);
}

void TrialPopup::OnTipCloseClick() {
  if (auto* g = tipGo.Get()) g->SetActive(false);
}

void TrialPopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(kPopupName);
}
