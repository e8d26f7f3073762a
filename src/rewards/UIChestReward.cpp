/*
 * Fills the chest prize cards, lays them out on a result panel and can offer another chest for a
 * video. InitUIChestRewards moves the panel out of view, places a card for each prize and fills
 * it; UIFinishPanel::Show then brings the panel in and arranges its buttons. A card's Show must
 * run before InitProgress or RefreshProgress, because it sets the template and token counts they
 * read. Once the video is finished, OnFreeReward hides the panel and calls Next on the popup that
 * was given to Show.
 */
#include "src/rewards/UIChestReward.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/app/AudioPlayer.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Characters.h"
#include "src/profile/ShopManager.h"
#include "src/profile/Strings.h"
#include "src/profile/TextColor.h"
#include "src/rewards/OpenBoxPopup.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(UIChestReward)
ENGINE_DEFINE_COMPONENT(UIFinishPanel)
ENGINE_DEFINE_COMPONENT(UICard)
using engine::GameObject;
using engine::ui::UILabel;

namespace {
using widget_ops::SetActive;
using widget_ops::SetText;
// Whole values lose their decimals: 30.0 gives "30", while 2.5 gives "2.500000".
std::string Number(float v) {
  if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  return std::to_string(v);
}
bool IsProp(PrizeEntryType t) {
  return t == PrizeEntryType::Coin || t == PrizeEntryType::Key ||
         t == PrizeEntryType::Headspirnt || t == PrizeEntryType::Scorebooster;
}
constexpr int kAnotherChestRewardId = 18;
}  // namespace

// ---- card ----

void UIChestReward::Show(PrizeEntryType type, int amount) {
  // Cards are reused, so the bar is hidden first; InitProgress shows it again for symbol prizes.
  SetActive(sliderGo, false);
  _template = ChestsData::GetPrizeEntryTemplate(type);
  // An unknown type leaves _template null, which makes InitProgress return false and
  // RefreshProgress do nothing.
  if (!_template) {
    engine::Log::Error("There is not a PrizeEntryTemplate with the type of " + engine::EnumName(type),
                       this);
    return;
  }
  if (IsGameoverChest) {
    SetActive(Propreward, IsProp(type));
    SetActive(Skinsreward, !IsProp(type));
  }
  // Every type placed after Scorebooster in the enum also uses the symbol widgets, so the order of
  // PrizeEntryType matters here.
  bool symbolLike = type == PrizeEntryType::Symbol ||
                    static_cast<int>(type) > static_cast<int>(PrizeEntryType::Scorebooster);
  if (symbolLike) {
    if (auto* s = iconSpr.Get()) s->spriteName = _template->icon;
    SetText(numberLbl, "x" + std::to_string(amount));
    SetText(descripeLbl, Strings::Get(_template->description));
    // Have() is taken to include this prize already, so subtracting gives the count before it.
    // With 12 held and a prize of 5, _have is 7: RefreshProgress(0) shows 7 and RefreshProgress(5)
    // shows 12.
    _have = _template->Have() - amount;
    _total = static_cast<float>(_template->Total());
    if (symbal_name) {
      const Characters::Model* m = Characters::characterData().Find(_template->characterType);
      SetText(symbal_name, m ? Strings::Get(m->symbolName) : std::string());
    }
    if (symbal_discription)
      SetText(symbal_discription,
              TextColor::Format(Strings::Get(LanguageKey::BOX_TOKEN_DESCRIPTION),
                                {std::to_string(static_cast<int>(std::lround(_total)))}));
    return;
  }
  SetText(descripeLbl, Strings::Get(_template->description));
  if (auto* s = iconSpr_prop.Get()) {
    s->spriteName = _template->icon;
    s->MakePixelPerfect();
  }
  SetText(numberLbl_prop, "x" + std::to_string(amount));
}

bool UIChestReward::InitProgress(bool counting) {
  if (!_template || !_template->isSymbol) return false;
  SetActive(sliderGo, true);
  // With counting the bar starts at the count before the prize, ready to be raised by
  // RefreshProgress. Without it the bar shows the full holding at once.
  if (!counting) _have = _template->Have();
  RefreshProgress(0);
  return true;
}

void UIChestReward::RefreshProgress(int amount) {
  if (!_template || !_template->isSymbol) return;
  float have = static_cast<float>(amount + _have);
  // A character that needs no tokens shows an empty bar.
  if (auto* s = slider.Get()) s->SetValue(_total > 0 ? have / _total : 0.0f);
  SetText(progressLbl, std::to_string(amount + _have) + "/" + Number(_total));
}

float UIChestReward::Appear() {
  engine::Animation* a = anim.Get();
  // A missing animation or clip gives 0, so a caller waiting for this length does not wait at all.
  if (!a || !a->GetClip("Appear")) return 0;
  a->Play("Appear");
  engine::AnimationState* s = a->State("Appear");
  return s ? s->length() : 0;
}

void UIChestReward::Stop() {
  if (engine::Animation* a = anim.Get()) a->Stop();
}

// ---- result panel ----

int UIFinishPanel::PointOf(int k, int n) {
  // One card takes point 2 and two cards take points 1 and 3. From three cards on, the first three
  // take 0, 2 and 4, and the following ones 5, 6 and so on, so no two cards share a point.
  if (n == 1) return 2;
  if (n == 2) return k == 0 ? 1 : 3;
  return k < 3 ? k * 2 : k + 2;
}

void UIFinishPanel::Awake() {
  if (GameObject* ok = okTrans.Get()) {
    // Show moves the OK button, so its layout position has to be kept before that happens.
    localPosition = ok->transform()->LocalPosition();
    remembered_ = true;
  }
}

void UIFinishPanel::OnEnable() {
  engine::Ref<UIFinishPanel> self(this);
  ads_.Subscribe([self](OrbisSdk::AdEventType type, int id, const std::string&) {
    if (self) self->OnFreeReward(type, id);
  });
}

void UIFinishPanel::OnDisable() { ads_.Unsubscribe(); }

void UIFinishPanel::Hide() {
  // The panel is moved away instead of being deactivated, so its ad subscription is left in place.
  transform()->SetLocalPosition({0, 3000, 0});
  // Out of view, its buttons cannot be found by a tap either.
  SetActive(okTrans, false);
  SetActive(freeTrans, false);
}

void UIFinishPanel::InitUIChestRewards(const std::vector<PrizeEntry>& entries) {
  Hide();
  int n = static_cast<int>(entries.size());
  for (int k = 0; k < static_cast<int>(uiChestRewards.size()); ++k) {
    UIChestReward* card = uiChestRewards[static_cast<size_t>(k)].Get();
    if (!card) continue;
    // Cards without a prize are switched off; prizes beyond the number of cards are not shown.
    if (k >= n) {
      card->gameObject()->SetActive(false);
      continue;
    }
    card->gameObject()->SetActive(true);
    int p = PointOf(k, n);
    // A card whose point is out of range or missing keeps the position it had.
    if (p >= 0 && p < static_cast<int>(points.size()))
      if (GameObject* point = points[static_cast<size_t>(p)].Get())
        card->transform()->SetLocalPosition(point->transform()->LocalPosition());
    const PrizeEntry& e = entries[static_cast<size_t>(k)];
    card->Show(e.itemType, e.min);
    card->InitProgress(false);
  }
}

void UIFinishPanel::Show(OpenBoxPopup* popup) {
  boxPopup = popup;
  transform()->SetLocalPosition({0, 0, 0});
  SetActive(okTrans, true);
  SetText(okLbl, Strings::Get(LanguageKey::BOX_OPEN_SHOW_ALL_REWARD_BTN));
  SetText(freeViewLbl, Strings::Get(LanguageKey::BOX_AGAIN_BUTTON));
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("show_reward", true);
  if (engine::Animation* a = anim.Get()) a->Play();
  engine::Vector3 p = localPosition;
  // Another chest is offered only for a Game chest with a video ready. The buttons then mirror
  // each other: a remembered x of 150 puts OK at 150 and the free button at -150. Otherwise OK is
  // centred at 0. Working from the remembered position keeps repeated calls from shifting them.
  bool video =
      ShopManager::Instance().chestType == ChestType::Game && OrbisSdk::Instance().HasRewardAd();
  if (video) {
    if (GameObject* f = freeTrans.Get()) {
      f->SetActive(true);
      f->transform()->SetLocalPosition({-p.x, p.y, p.z});
    }
    if (GameObject* ok = okTrans.Get()) ok->transform()->SetLocalPosition({p.x, p.y, p.z});
  } else {
    SetActive(freeTrans, false);
    if (GameObject* ok = okTrans.Get()) ok->transform()->SetLocalPosition({0, p.y, p.z});
  }
}

void UIFinishPanel::OnFreeViewClick() {
  OrbisSdk::Statistics("", "", "click_video_box_again", 0, 0);
  OrbisSdk::TrackEvent("click_video_box_again", "default,default");
  OrbisSdk::TrackEvent("click_video_all_success", "default,default");
  if (!OrbisSdk::Instance().HasRewardAd()) {
    if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
    return;
  }
  VideoLoadingPopup::adType = 2;
  // This id leads the finished video back to OnFreeReward and keeps it apart from the trial
  // popup's.
  VideoLoadingPopup::rewardId = kAnotherChestRewardId;
  VideoLoadingPopup::ad_position = "gethelmet";
  VideoLoadingPopup::ad_reason = "buyhelmetpopup";
  if (UIScreenController* c = UIScreenController::Instance())
    c->PushPopup(VideoLoadingPopup::kPopupName);
}

void UIFinishPanel::OnFreeReward(OrbisSdk::AdEventType type, int rewardId) {
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished || rewardId != kAnotherChestRewardId)
    return;
  OrbisSdk::Statistics("", "", "show_video_box_again", 0, 0);
  Hide();
  // The pointer is not owned and stays null until Show has been called.
  if (boxPopup) boxPopup->Next();
}

// ---- prize-kind card ----

void UICard::Set(const std::string& bgName, const std::string& iconName) {
  if (auto* s = bg.Get()) s->spriteName = bgName;
  if (auto* s = icon.Get()) s->spriteName = iconName;
}
