/*
 * Shows up to three granted rewards, then pays and animates them when Get is pressed. Show takes
 * the records from FreeRewardManager, fills the slots and sets the bar back by experience the
 * profile already holds. On Get an ordinary reward is paid first and then flown, while an
 * experience bottle is flown by a coroutine, landed and then paid as a second coroutine feeds the
 * bar through AddExps. Hiding the popup clears the slots, so running flights work on their own
 * copies of the record and the bottle template.
 */
#include "src/rewards/GetFreeRewardPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/app/AudioPlayer.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(GetFreeRewardPopup)

using engine::ui::UISprite;
using Record = FreeRewardManager::Record;

namespace {
// The kinds that pay experience. They need a PrizeEntryTemplate for their points and take the
// coroutine path in Start.
bool IsBottle(RewardType t) {
  return t == RewardType::seb || t == RewardType::meb || t == RewardType::leb;
}

void SetIcon(const engine::Ref<UISprite>& icon, bool on) {
  if (UISprite* s = icon.Get()) s->SetEnabled(on);
}

using widget_ops::Play;

using widget_ops::StopAndClear;

void CloseFrontPopup() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

// Eased count-up of an amount, in game time; the reports add up to the total.
engine::Routine CountUp(int total, std::function<void(int)> receiver) {
  co_await engine::WaitForSeconds(0.15f);
  float factor = 0;
  int current = 0;
  while (true) {
    // Grows by 1 in 1.1 seconds of game time; the line after next eases it, so 0.25 becomes
    // 0.15625 and 0.5 stays 0.5.
    factor += engine::Time::DeltaTime() / 1.1f;
    float t = std::clamp(factor, 0.0f, 1.0f);
    float s = 3 * t * t - 2 * t * t * t;
    // The step is taken from the value already reported, not from 0, so the count runs ahead of
    // the plain curve: with a total of 100, an eased 0.5 gives 50 and a following 0.6 gives 50 +
    // 50 * 0.6 = 80. The receiver gets the differences, 50 and 30.
    int value = static_cast<int>(std::lround(current + (total - current) * s));
    if (receiver) receiver(value - current);
    current = value;
    if (factor >= 1) break;
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
  // The loop ends on the total except for float rounding of large amounts; this last report
  // carries that remainder and is otherwise 0. AddExps still needs the call to bring its level
  // label up to date.
  if (receiver) receiver(total - current);
}
}  // namespace

// ---- slot ----

void RewardItemAndFly::EnableIcons(bool on) {
  for (auto* icon : {&coinIcon, &keyIcon, &headstartIcon, &scoreboosterIcon, &symbolIcon, &sebIcon,
                     &mebIcon, &lebIcon, &helmetIcon})
    SetIcon(*icon, on);
}

void RewardItemAndFly::Init(Record data) {
  EnableIcons(false);
  if (auto* l = amountOfItemLbl.Get()) l->SetEnabled(false);
  if (UISprite* s = symbolIcon.Get()) s->gameObject()->SetActive(false);
  if (auto* s = SymbalSlider.Get()) s->gameObject()->SetActive(false);
  SetIcon(BGIcon, false);
  // Stored before the null test, so an empty record also wipes what the slot held from an earlier
  // grant.
  PopupData = data;
  Template.reset();
  isRewardShowing = false;
  if (!data) return;

  // An earlier flight left the icon hidden at its target.
  if (FlyHelper* f = flyHelper.Get())
    if (engine::Transform* item = f->item.Get()) {
      if (engine::Transform* s = f->start.Get()) item->SetPosition(s->Position());
      item->SetLocalScale(engine::Vector3::One());
      item->gameObject()->SetActive(true);
    }
  SetIcon(BGIcon, data->rewardType == RewardType::symbol);
  isRewardShowing = true;
  Play(bgPs);

  auto select = [&](const engine::Ref<engine::ParticleSystem>& trail,
                    const engine::Ref<engine::ParticleSystem>& burst) {
    if (FlyHelper* f = flyHelper.Get()) f->Selecte(trail.Get(), burst.Get());
  };
  // Picks the icon, and for the kinds flown by flyHelper also the trail and burst. Bottles select
  // no effects because they travel with fly instead.
  switch (data->rewardType) {
    case RewardType::coins:
      SetIcon(coinIcon, true);
      select(coinPs, coinBoomPs);
      break;
    case RewardType::keys:
      SetIcon(keyIcon, true);
      select(keyPs, keyBoomPs);
      break;
    case RewardType::headstart2000:
      SetIcon(headstartIcon, true);
      select(propPs, propBoomPs);
      break;
    case RewardType::scorebooster:
      SetIcon(scoreboosterIcon, true);
      select(propPs, propBoomPs);
      break;
    case RewardType::helmet:
      SetIcon(helmetIcon, true);
      select(propPs, propBoomPs);
      break;
    case RewardType::symbol: {
      if (UISprite* s = symbolIcon.Get()) {
        s->gameObject()->SetActive(true);
        s->SetEnabled(true);
        if (data->peTemple && !data->peTemple->icon.empty()) s->spriteName = data->peTemple->icon;
      }
      select(propPs, propBoomPs);
      // A token of a character that is not sold for tokens has no progress to show.
      if (data->peTemple) {
        const PlayerInfo& p = PlayerInfo::Instance();
        auto character = data->peTemple->characterType;
        int collected = p.GetCollectedSymbols(character, 0);
        int total = p.GetCollectedSymbolsTotalPrice(character);
        // Guards the division below. The label caps the count at the price, so 12 tokens towards
        // 10 read "10/10".
        if (total > 0) {
          if (auto* s = SymbalSlider.Get()) {
            s->gameObject()->SetActive(true);
            s->SetValue(static_cast<float>(collected) / static_cast<float>(total));
          }
          if (auto* l = Symbalnum.Get())
            l->SetText(std::to_string(std::min(collected, total)) + "/" + std::to_string(total));
        }
      }
      break;
    }
    case RewardType::seb:
      SetIcon(sebIcon, true);
      break;
    case RewardType::meb:
      SetIcon(mebIcon, true);
      break;
    case RewardType::leb:
      SetIcon(lebIcon, true);
      break;
    default:
      break;
  }
  // The template is copied into the slot, so Start can hand a copy to the flight and the payment.
  if (IsBottle(data->rewardType))
    if (const PrizeEntryTemplate* t = FreeRewardManager::ExpTemplate(data->rewardType))
      Template = *t;
  if (data->num > 0)
    if (auto* l = amountOfItemLbl.Get()) {
      l->SetEnabled(true);
      l->SetText("x" + std::to_string(data->num));
    }
}

// Pays and reports one record. When payReward is false the profile was credited earlier, so the
// credit is skipped while task progress and statistics still run. It is static and takes its data
// as arguments so that a flight can pay after the slot was cleared.
void RewardItemAndFly::PayRecord(const Record& record,
                                 const std::optional<PrizeEntryTemplate>& bottle) {
  if (!record) return;
  PlayerInfo& p = PlayerInfo::Instance();
  const int num = record->num;
  switch (record->rewardType) {
    case RewardType::coins:
      if (record->payReward) p.AddCoins(num);
      TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, num);
      OrbisSdk::Statistics("", "", record->event3, 0, num);
      break;
    case RewardType::keys:
      if (record->payReward) p.AddKeys(num);
      OrbisSdk::Statistics("", "", record->event3, 0, num);
      break;
    case RewardType::headstart2000:
      if (record->payReward) p.IncreaseUpgradeAmount(PropType::headstart2000, num);
      break;
    case RewardType::scorebooster:
      if (record->payReward) p.IncreaseUpgradeAmount(PropType::scorebooster, num);
      break;
    case RewardType::symbol:
      if (record->payReward && record->peTemple)
        p.CollectSymbol(record->peTemple->characterType, num);
      break;
    case RewardType::helmet:
      if (record->payReward) p.IncreaseUpgradeAmount(PropType::helmet, num);
      break;
    case RewardType::seb:
    case RewardType::meb:
    case RewardType::leb: {
      // Widened to 64 bits before multiplying so a large count does not overflow int: 3 bottles of
      // 40 points give 120. Without a template the product is 0.
      int64_t exp = static_cast<int64_t>(num) * (bottle ? bottle->ExpPoint : 0);
      if (!bottle) engine::Log::Error("An experience reward without its bottle template pays 0");
      if (record->payReward) p.AddExp(exp);
      OrbisSdk::Statistics("", "", record->event3, 0,
                           static_cast<int>(std::clamp<int64_t>(exp, INT32_MIN, INT32_MAX)));
      // Comes after the credit, so the level check works on the new experience.
      TasksManager::Instance().CheckPlayerLevel(false);
      break;
    }
    default:
      break;
  }
}

void RewardItemAndFly::PayReward() {
  PayRecord(PopupData, Template);
}

// Ends a claim. Callers pass their own copy of the record, not PopupData, because closing the
// popup may hide it and clear the slot before the callback is read.
void RewardItemAndFly::Land(const Record& record) {
  isRewardShowing = false;
  CloseFrontPopup();
  if (record && record->getCallback) {
    auto callback = record->getCallback;  // the callback may start a grant of its own
    callback();
  }
}

// Takes its arguments by value because they must outlive the wait and a cleared slot. Without a
// Fly it lands at once. The grant's callback runs in Land, so for bottles it comes before the
// experience is credited, the reverse of the other kinds.
engine::Routine RewardItemAndFly::BottleFlight(Record record,
                                               std::optional<PrizeEntryTemplate> bottle) {
  if (Fly* f = fly.Get()) co_await f->Begain();
  Land(record);
  PayRecord(record, bottle);
}

void RewardItemAndFly::Start(engine::Component* host, std::function<void(int)> receiver) {
  if (!isRewardShowing) return;
  if (auto* l = amountOfItemLbl.Get()) l->SetEnabled(false);
  StopAndClear(bgPs);
  // The popup may hide (and clear this slot) during the landing: the flight keeps its own copy.
  Record record = PopupData;
  std::optional<PrizeEntryTemplate> bottle = Template;
  if (!record || !IsBottle(record->rewardType)) {
    // Paid before the flight, so the credit does not depend on the animation reaching its end.
    PayReward();
    FlyHelper* f = flyHelper.Get();
    // Without an active helper there is no flight to wait for; landing at once still closes the
    // popup and runs the callback.
    if (!f || !f->gameObject()->ActiveInHierarchy()) {
      Land(record);
      return;
    }
    f->Flying(fly_duration, [this, record] { Land(record); });
    return;
  }
  SetIcon(sebIcon, false);
  SetIcon(mebIcon, false);
  SetIcon(lebIcon, false);
  // No host means no coroutines: the reward lands and is paid right away, and the receiver gets no
  // count-up.
  if (!host) {
    Land(record);
    PayRecord(record, bottle);
    return;
  }
  host->StartCoroutine(BottleFlight(record, bottle));
  // The same product as in PayRecord, limited to int for the bar. The count-up runs beside the
  // flight and does not wait for it.
  int total = static_cast<int>(std::clamp<int64_t>(
      static_cast<int64_t>(record->num) * (bottle ? bottle->ExpPoint : 0), INT32_MIN, INT32_MAX));
  host->StartCoroutine(CountUp(total, std::move(receiver)));
}

void RewardItemAndFly::Clear() {
  EnableIcons(false);
  if (auto* l = amountOfItemLbl.Get()) l->SetEnabled(false);
  SetIcon(BGIcon, false);
  isRewardShowing = false;
  PopupData = nullptr;
  Template.reset();
}

// ---- popup ----

float GetFreeRewardPopup::Need(int level) {
  // Level 1 needs 8 whatever its coefficient, as the factor is 0; level 5 with a coefficient of 2
  // needs 2 * 4 + 8 = 16.
  return LevelExpManager::GetExpCoefficient(level) * static_cast<float>(level - 1) + 8;
}

void GetFreeRewardPopup::Init() {
  UIBaseScreen::Init();
}

void GetFreeRewardPopup::OnEnable() {
  // Registered under this popup's pointer, which OnDisable uses to remove it. Both hooks may be
  // unset.
  if (const auto& on = ScreenHooks::Instance().onPictureUrlChange)
    on(this, engine::WhileAlive(this, [this] { RefreshPicture(); }));
}

void GetFreeRewardPopup::OnDisable() {
  if (const auto& off = ScreenHooks::Instance().offPictureUrlChange) off(this);
}

void GetFreeRewardPopup::Show() {
  UIBaseScreen::Show();
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("Get_reward_sfx", true);
  FreeRewardManager& service = FreeRewardManager::Instance();
  const std::pair<RewardItemAndFly*, std::pair<engine::Ref<engine::GameObject>*, Record>> slots[] =
      {{&fly_mid, {&mid, service.GetRewardPopupData()}},
       {&fly_left, {&left, service.GetRewardPopupDataLeft()}},
       {&fly_right, {&right, service.GetRewardPopupDataRight()}}};
  // Slots without a record are cleared as well as hidden, so Get skips them. The grid is laid out
  // after this loop, when the set of shown containers is final.
  for (const auto& [item, slot] : slots) {
    engine::GameObject* container = slot.first->Get();
    if (slot.second) {
      if (container) container->SetActive(true);
      item->Init(slot.second);
    } else {
      if (container) container->SetActive(false);
      item->Init(nullptr);
    }
  }
  if (engine::GameObject* g = hideGo.Get()) g->SetActive(true);
  if (engine::ui::UIGrid* g = tablegrid.Get()) {
    g->SetEnabled(true);
    g->Reposition();
  }

  const PlayerInfo& p = PlayerInfo::Instance();
  oriExp = p.amountOfExp();
  oriLevel = p.amountOfLevel();
  // The bar starts where it stood before experience already credited by this grant.
  for (RewardItemAndFly* item : {&fly_mid, &fly_left, &fly_right}) {
    // Applies to bottles already credited, whose points are in the profile's numbers; a bottle
    // still due is not in them yet. Several such slots add up, since each starts from the level
    // and experience the last one left.
    if (!item->Template || !item->PopupData || item->PopupData->payReward) continue;
    int64_t exp = static_cast<int64_t>(oriExp) -
                  static_cast<int64_t>(item->Template->ExpPoint) * item->PopupData->num;
    // Steps down through the levels until the experience is no longer negative. At level 3 with 5
    // points and 20 credited, it starts at -15; with a coefficient of 4, level 2 gives back 12
    // (-3) and level 1 gives back 8, so the bar starts at level 1 with 5.
    while (exp < 0) {
      if (oriLevel <= 1) {
        // Nothing lies below level 1.
        exp = 0;
        break;
      }
      oriLevel -= 1;
      exp += static_cast<int64_t>(oriLevel - 1) *
                 static_cast<int64_t>(LevelExpManager::GetExpCoefficient(oriLevel)) +
             8;
    }
    oriExp = static_cast<int>(std::min<int64_t>(exp, INT32_MAX));
  }
  RefreshExp(oriLevel, oriExp);
  RefreshPicture();
  if (auto* l = levelLabel.Get()) l->SetText("LV. " + std::to_string(oriLevel));
  if (auto* l = getLbl.Get())
    l->SetText(Strings::Get(LanguageKey::UI_POPUP_GET_FREE_REWARD_BUTTON_GET));
  if (auto* l = titleLbl.Get())
    l->SetText(Strings::Get(LanguageKey::UI_POPUP_GET_FREE_REWARD_TITLE));
  if (engine::ui::UIAnchor* a = anchor.Get()) {
    a->pixelOffset = {0, 0};
    a->ResetAnchor();
  }
}

void GetFreeRewardPopup::Hide() {
  // Drops the slots' records; flights under way keep their copies and still land.
  fly_left.Clear();
  fly_mid.Clear();
  fly_right.Clear();
  UIBaseScreen::Hide();
  PlayerInfo::Instance().CheckLockChar();
}

void GetFreeRewardPopup::GainFocus() {
  Play(midps);
  Play(midps1);
  UIBaseScreen::GainFocus();
}

void GetFreeRewardPopup::LooseFocus() {
  if (auto* p = midps.Get()) p->Stop();
  if (auto* p = midps1.Get()) p->Stop();
  UIBaseScreen::LooseFocus();
}

void GetFreeRewardPopup::GetBtnOnClick() {
  if (engine::GameObject* g = hideGo.Get()) g->SetActive(false);
  // Shared by the three slots. Bottles count up side by side, and as they report differences their
  // amounts simply add up in one bar.
  auto receiver = [self = engine::Ref<GetFreeRewardPopup>(this)](int add) {
    if (self) self->AddExps(add);
  };
  fly_mid.Start(this, receiver);
  fly_left.Start(this, receiver);
  fly_right.Start(this, receiver);
}

// The label shows the level from before this report, so a level-up appears in it one report later;
// the closing report of CountUp makes up for the last one.
void GetFreeRewardPopup::AddExps(int add) {
  int shownLevel = oriLevel;
  oriExp += add;
  // One report may pass several levels: at level 1 with 6 points, adding 4 gives 10, costs 8 and
  // leaves 2 at level 2. A need of 0 or less stops the loop, which could otherwise run on to level
  // 999.
  while (oriLevel < 999) {
    float need = Need(oriLevel);
    if (need <= 0 || need > static_cast<float>(oriExp)) break;
    oriExp -= static_cast<int>(need);
    oriLevel += 1;
  }
  RefreshExp(oriLevel, oriExp);
  if (auto* l = levelLabel.Get()) l->SetText("LV. " + std::to_string(shownLevel));
}

void GetFreeRewardPopup::RefreshExp(int level, int exp) {
  engine::ui::UIProgressBar* bar = expSlider.Get();
  if (!bar) return;
  float need = Need(level);
  // At level 999 experience no longer turns into levels, so the ratio can pass 1 and is clamped.
  bar->SetValue(need > 0 ? std::clamp(static_cast<float>(exp) / need, 0.0f, 1.0f) : 0.0f);
}

void GetFreeRewardPopup::RefreshPicture() {
  // A downloaded server picture replaces the template's avatar.
  const auto& picture = ScreenHooks::Instance().playerPicture;
  if (engine::ui::UITexture* t = headTexture.Get())
    if (auto image = picture ? picture() : nullptr) t->SetMainTexture(image);
}
