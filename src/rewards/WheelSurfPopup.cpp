/*
 * Carries a spin of the wheel from the draw to the prize display. OnStartRoll puts up the mask and
 * calls Roll, which draws currentId, pays and saves before GoTo starts the turn; Update then steps
 * turn_ until it ends, and OnEnd passes the prize on. The mask comes off in the callback given
 * there. Two tables share the slot index: probability decides which slot wins, while
 * rewardDisplayWeights only sets where on the wheel it lies.
 */
#include "src/rewards/WheelSurfPopup.h"

#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIAtlas.h"
#include "src/app/AudioPlayer.h"
#include "src/app/OrbisSdk.h"
#include "src/common/PropType.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/run/GameStats.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(WheelSurfPopup)

ScreenUI WheelSurfPopup::screenUI = ScreenUI::FrontUI;

namespace {
using widget_ops::SetText;
bool IsBottleSlot(WheelRewardType t) {
  return t == WheelRewardType::SEB || t == WheelRewardType::MEB || t == WheelRewardType::LEB;
}
// Takes only the three bottle types; whatever is not SEB or MEB comes out as LEB.
PrizeEntryType BottleKind(WheelRewardType t) {
  return t == WheelRewardType::SEB   ? PrizeEntryType::SEB
         : t == WheelRewardType::MEB ? PrizeEntryType::MEB
                                     : PrizeEntryType::LEB;
}
}  // namespace

void WheelSurfPopup::Awake() {
  randomGen.Seed(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void WheelSurfPopup::Init() {
  UIBaseScreen::Init();
  if (LotteryButtonHelp* b = buttonHelp.Get()) {
    engine::Ref<WheelSurfPopup> self(this);
    buttonListener_ = static_cast<int>(b->OnButtonClick.Add([self] {
      if (self) self->OnStartRoll();
    }));
    listening_ = true;
  }
  SelectTable();
  total = 0;
  for (int w : rewardDisplayWeights) total += w;
  // Half the width of one pointer swing: a frequency of 8 gives 22.5 degrees, so 8 rises and falls
  // fill a full turn of the wheel.
  pointerDeltaAngel = pointerFrequency > 0 ? 180.0f / static_cast<float>(pointerFrequency) : 0;
  RefreshUI();
}

// The weights are copied in slot order, so an index drawn from probability also fits
// rewardItems_Selected.
void WheelSurfPopup::SelectTable() {
  rewardItems_Selected = rewardItems_FrontUI;
  probability.clear();
  for (const WheelReward& r : rewardItems_Selected) probability.push_back(r.probability);
}

void WheelSurfPopup::ShowCoins() {
  SetText(coinLabel, std::to_string(PlayerInfo::Instance().amountOfCoins()));
}

void WheelSurfPopup::Show() {
  UIBaseScreen::Show();
  if (auto* m = mask.Get()) m->SetActive(false);
  ShowCoins();
  SelectTable();
  RefreshUI();
  SetText(titleLbl, Strings::Get(LanguageKey::UI_POPUP_LOTTERY_TITLE));
  SetText(freeSpinLbl, Strings::Get(LanguageKey::UI_POPUP_LOTTERY_BUTTON_SPIN_FREE));
  SetText(spinLbl, Strings::Get(LanguageKey::UI_POPUP_LOTTERY_BUTTON_SPIN_NORMAL));
  if (LotteryButtonHelp* b = buttonHelp.Get()) b->Reload(false);
  int count = GameStats::Instance().gameOverPlayLotteryCount();
  if (count == 1) OrbisSdk::Statistics("", "", "Videos_lottery again_show", 0, 1);
  // The count is of spins, button spins included: one automatic and one button spin bring it from
  // 0 to 2, and without a reset the next opening waits for the button.
  if (count == 0 || count == 1) OnStartRoll();
}

void WheelSurfPopup::GainFocus() {
  UIBaseScreen::GainFocus();
  ShowCoins();
}

void WheelSurfPopup::Hide() {
  screenUI = ScreenUI::FrontUI;
  UIBaseScreen::Hide();
}

void WheelSurfPopup::OnCloseClick() {
  // Closing mid-spin would leave the prize unshown; the mask keeps the button away until then.
  if (turn_.running) return;
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(kPopupName);
}

void WheelSurfPopup::OnStartRoll() {
  ShowCoins();
  GameStats& stats = GameStats::Instance();
  stats.gameOverPlayLotteryCount(stats.gameOverPlayLotteryCount() + 1);
  if (auto* m = mask.Get()) m->SetActive(true);
  Roll();
  int count = stats.gameOverPlayLotteryCount();
  if (count == 1) OrbisSdk::Statistics("", "", "Videos_lottery again_show", 0, 1);
  if (count == 2) OrbisSdk::Statistics("", "", "Videos_lottery again_click", 0, 1);
}

void WheelSurfPopup::Roll() {
  if (rewardItems_Selected.empty()) {
    engine::Log::Error("WheelSurfPopup: no prize table", this);
    if (auto* m = mask.Get()) m->SetActive(false);
    return;
  }
  currentId = wheel::Draw(probability, randomGen);
  // PayReward credits Symbol prizes to the character in peTemple, so the template has to be set
  // first.
  SetGetSymbolTemplate();
  PayReward();
  // The prize is in the files before the wheel turns: a spin is never paid twice or lost.
  PlayerInfo::Instance().SaveIfDirty();
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("lottery_sprit", true);
  GoTo(currentId);
}

// Picks the characters for the two symbol slots. The first with anything missing becomes
// OneSymbal, and a later one lacking at least 5 becomes FiveSymbal: with 0, 2, 3 and 7 missing,
// the second and the fourth. A first character lacking 9 is still OneSymbal only, and either stays
// none when no character qualifies.
void WheelSurfPopup::SetSymbal() {
  OneSymbal = FiveSymbal = Characters::CharacterType::none;
  PlayerInfo& p = PlayerInfo::Instance();
  for (Characters::CharacterType c : Characters::characterOrder()) {
    int missing = p.GetCollectedSymbolsTotalPrice(c) - p.GetCollectedSymbols(c, 0);
    if (missing < 1) continue;
    if (OneSymbal == Characters::CharacterType::none) {
      OneSymbal = c;
    } else if (missing >= 5 && FiveSymbal == Characters::CharacterType::none) {
      FiveSymbal = c;
    }
  }
}

// Slots 7 and 3 are told by position, not by type, so the scene's table has to keep its
// five-symbol and one-symbol prizes there.
void WheelSurfPopup::SetGetSymbolTemplate() {
  PlayerInfo& p = PlayerInfo::Instance();
  const PrizeEntryTemplate* t = nullptr;
  if (currentId == 7) {
    t = p.GetSymbolsIcon(FiveSymbal);
  } else if (currentId == 3) {
    t = p.GetSymbolsIcon(OneSymbal);
  } else {
    return;
  }
  if (t) peTemple = *t;
}

void WheelSurfPopup::PayReward() {
  if (currentId < 0 || currentId >= static_cast<int>(rewardItems_Selected.size())) return;
  const WheelReward& r = rewardItems_Selected[currentId];
  PlayerInfo& p = PlayerInfo::Instance();
  switch (r.type) {
    case WheelRewardType::Coin:
      p.AddCoins(r.count);
      break;
    case WheelRewardType::Key:
      p.AddKeys(r.count);
      break;
    case WheelRewardType::Scorebooster:
      p.IncreaseUpgradeAmount(PropType::scorebooster, r.count);
      break;
    case WheelRewardType::Headstart:
      p.IncreaseUpgradeAmount(PropType::headstart2000, r.count);
      break;
    case WheelRewardType::Symbol:
      if (peTemple) p.CollectSymbol(peTemple->characterType, r.count);
      break;
    case WheelRewardType::Symboleva:
      if (const auto* t = ChestsData::GetPrizeEntryTemplate(PrizeEntryType::Symboleva))
        p.CollectSymbol(t->characterType, r.count);
      break;
    case WheelRewardType::SEB:
    case WheelRewardType::MEB:
    case WheelRewardType::LEB:
      if (const auto* t = ChestsData::GetPrizeEntryTemplate(BottleKind(r.type)))
        p.AddExp(static_cast<int64_t>(r.count) * t->ExpPoint);
      break;
  }
}

// Turns the slot into an angle. With display weights 10, 20 and 30, slot 2 starts at 30; a stop
// point of 45 out of 60 is 270 degrees. Clockwise, 1800 - 270 gives a travel of 1530, and a target
// of -1530 is the same position as 270.
void WheelSurfPopup::GoTo(int slot) {
  int s = 0;
  for (int i = 0; i < slot && i < static_cast<int>(rewardDisplayWeights.size()); ++i)
    s += rewardDisplayWeights[i];
  int w = slot < static_cast<int>(rewardDisplayWeights.size()) ? rewardDisplayWeights[slot] : 0;
  float a = wheel::StopPoint(s, w, randomGen);
  float part = total > 0 ? 360.0f * a / static_cast<float>(total) : 0;
  float travel = isClockWise ? targetAngel - part : targetAngel + part;
  float start = 0;
  // Turn::Start adds this angle to the travel, so a clockwise wheel heads for the same target from
  // wherever the last spin left it.
  if (engine::GameObject* g = wheel.Get()) start = g->transform()->LocalEulerAngles().z;
  turn_.Start(travel, start, targetVelocity, acc, dec, isClockWise);
}

void WheelSurfPopup::SetAngle(engine::GameObject* go, float z) {
  if (go) go->transform()->SetLocalEulerAngles({0, 0, z});
}

void WheelSurfPopup::Update() {
  if (!turn_.running) return;
  float v = turn_.Step(engine::Time::DeltaTime());
  SetAngle(wheel.Get(), turn_.angle);
  // running has turned false in this very step, so OnEnd is called once per spin.
  if (!turn_.running) {
    SetAngle(pointer.Get(), 0);
    OnEnd();
    return;
  }
  // Halfway up a swing at half the top speed, 0.5 * 0.5 * 30 tilts the pointer by 7.5 degrees; it
  // calms as the wheel slows.
  float swing = 0;
  if (pointerDeltaAngel > 0 && targetVelocity != 0)
    swing = wheel::ClampAngel(turn_.angle, pointerFrequency, pointerDeltaAngel) /
            pointerDeltaAngel * std::fabs(v / targetVelocity) *
            static_cast<float>(pointerTargetAngel);
  SetAngle(pointer.Get(), isClockWise ? swing : -swing);
}

void WheelSurfPopup::OnEnd() {
  if (currentId < 0 || currentId >= static_cast<int>(rewardItems_Selected.size())) return;
  engine::Ref<WheelSurfPopup> self(this);
  const PrizeEntryTemplate* pet = peTemple ? &*peTemple : nullptr;
  // The prize was credited in Roll. The callback's RefreshUI picks the symbol characters again,
  // since the prize may have changed what is missing.
  FreeRewardManager::Instance().SetWheelReward(
      rewardItems_Selected[currentId], "lottery", true,
      [self] {
        if (!self) return;
        self->RefreshUI();
        if (auto* m = self->mask.Get()) m->SetActive(false);
        if (LotteryButtonHelp* b = self->buttonHelp.Get()) b->Reload(false);
        self->ShowCoins();
      },
      pet);
}

void WheelSurfPopup::RefreshUI() {
  if (!willInitUI) return;
  SetSymbal();
  for (size_t i = 0; i < rewardUIs.size() && i < rewardItems_Selected.size(); ++i) {
    const WheelReward& r = rewardItems_Selected[i];
    if (auto* l = rewardUIs[i].count.Get()) l->SetText("X" + std::to_string(r.count));
    engine::ui::UISprite* icon = rewardUIs[i].icon.Get();
    if (!icon) continue;
    icon->spriteName = r.icon;
    // Icons become 80 wide with the height in proportion: a 40 by 60 sprite is shown at 80 by 120.
    // The width test avoids a division by zero.
    if (auto atlas = icon->Atlas())
      if (const engine::ui::UISpriteData* d = atlas->GetSprite(r.icon); d && d->width > 0)
        icon->SetDimensions(80, 80 * d->height / d->width);
    if (IsBottleSlot(r.type)) {
      engine::Vector3 e = icon->transform()->LocalEulerAngles();
      icon->transform()->SetLocalEulerAngles({e.x, e.y, 30});
    }
  }
}
