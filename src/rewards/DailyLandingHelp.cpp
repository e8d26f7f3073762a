/*
 * Fills one day cell in two steps: Init ties it to a day and writes the award's amount and icon,
 * then Refresh restyles it as past, today or coming from the streak position. Init must run first,
 * because Refresh uses the day and award it stored.
 */
#include "src/rewards/DailyLandingHelp.h"

#include "engine/core/GameObject.h"
#include "src/profile/Characters.h"
#include "src/profile/Strings.h"
#include "src/profile/TextColor.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(DailyLandingHelp)

namespace {
using widget_ops::Show;

void IconFor(engine::ui::UISprite& s, const DailyLandingAward& a) {
  using Kind = DailyLandingAward::DailyLandingRewardType;
  const UIPosScalesAndAtlas& ui = UIPosScalesAndAtlas::Values();
  s.atlasName = "IconAtlas";
  switch (a.type) {
    case Kind::Coins:
      s.spriteName = ui.coin;
      break;
    case Kind::Keys:
      s.spriteName = ui.key;
      break;
    case Kind::Chest:
      // The sprite name contains the enum value's name, so renaming a chest kind also changes the
      // sprite looked up.
      s.spriteName = "chest_" + engine::EnumName(a.chestType);
      break;
    case Kind::Character:
      s.atlasName = "CharacterAtlas";
      if (const Characters::Model* m = Characters::characterData().Find(a.characterType))
        s.spriteName = m->buttonIconSpriteName;
      break;
  }
}
}  // namespace

// Once today is paid, s has moved on to the next award, so today is one step back. Adding n before
// the modulo keeps the wrap valid: with n = 7, a paid s of 0 gives 6, the last day. An empty table
// returns early, as the modulo would divide by zero.
int DailyLandingHelp::TodayIndex(int s, bool collected, int n) {
  if (n <= 0) return 0;
  return collected ? (s + n - 1) % n : s;
}

void DailyLandingHelp::Init(int day) {
  dayIndex = day;
  award = DailyLandingAwards::GetDailyLandingAwardByID(day);
  if (!award) return;
  if (auto* l = rewardLbl.Get()) {
    l->SetText("x" + std::to_string(award->Amount));
    if (award->type == DailyLandingAward::DailyLandingRewardType::Chest)
      l->gameObject()->SetActive(false);
  }
  if (auto* s = rewardIcon.Get()) IconFor(*s, *award);
}

void DailyLandingHelp::Refresh(int s, bool collected) {
  int n = static_cast<int>(DailyLandingAwards::awards().size());
  int t = TodayIndex(s, collected, n);
  // The cell's day counts from 1 and t from 0. With s = 3 unpaid, or s = 4 paid, t is 3: day 4 is
  // today, days 1 to 3 are past and later ones are coming.
  int c = dayIndex - 1;
  const UIPosScalesAndAtlas& ui = UIPosScalesAndAtlas::Values();
  std::string day =
      TextColor::Format(Strings::Get(LanguageKey::DAILY_CHALLENGE_DAY), {std::to_string(dayIndex)});
  auto* dl = dayLbl.Get();
  // A chest's count stays hidden, as set up.
  bool amountShown = award && award->type != DailyLandingAward::DailyLandingRewardType::Chest;
  if (c == t) {
    if (dl) {
      dl->SetText(Strings::Get(LanguageKey::DAILY_CHALLENGE_TODAY_2));
      dl->color = ui.dayLblActive;
    }
    Show(rewardLbl, amountShown && !collected);
    Show(checkMskSpr, collected);
    Show(backgroundInactive, collected);
    Show(backgroundActive, !collected);
  } else if (c < t) {
    if (dl) {
      dl->SetText(day);
      dl->color = ui.dayLblActive;
    }
    Show(rewardLbl, false);
    Show(checkMskSpr, true);
    Show(backgroundInactive, true);
    Show(backgroundActive, false);
  } else {
    if (dl) {
      dl->SetText(day);
      dl->color = ui.dayLblInactive;
    }
    Show(rewardLbl, amountShown);
    Show(checkMskSpr, false);
    Show(backgroundInactive, true);
    Show(backgroundActive, false);
  }
}
