/*
 * Builds the texts for a won prize and puts them into a main and a sub label. Enabling the
 * component hides its normal-state object, and each filling method shows it again through Show, so
 * that object stays hidden until a prize is set. The first-time setups write the text and then set
 * the alpha to 0, leaving the fade-in to the caller through Alpha. The updating and doubling
 * variants leave the alpha alone, so they can change the text of a label that is already visible.
 */
#include "src/rewards/CelebrationPopupLabelTemplate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "src/profile/Upgrades.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TextColor.h"

ENGINE_DEFINE_COMPONENT(CelebrationPopupLabelTemplate)

namespace {
std::string CharacterName(Characters::CharacterType type) {
  const Characters::Model* m = Characters::characterData().Find(type);
  return m ? Strings::Get(m->name) : std::string();
}
}  // namespace

// Walks the digits from the right and puts a comma in front after each full group of three, so
// 1234567 becomes "1,234,567". The sign is taken off first and put back last; left among the
// digits, it would turn -123456 into "-,123,456".
std::string CelebrationPopupLabelTemplate::GroupThousands(long long n) {
  bool negative = n < 0;
  std::string digits = std::to_string(negative ? -n : n);
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return negative ? "-" + out : out;
}

std::string CelebrationPopupLabelTemplate::CoinsText(int amount) {
  return TextColor::Format(Strings::Get(LanguageKey::CELEBRATION_POPUP_COINS_AMOUNT),
                           {GroupThousands(amount)});
}

std::string CelebrationPopupLabelTemplate::KeysText(int amount) {
  // Only 2 and up take the plural text, so 0 uses the singular one.
  LanguageKey key = amount >= 2 ? LanguageKey::CELEBRATION_POPUP_KEYS_AMOUNT
                                : LanguageKey::CELEBRATION_POPUP_KEY_AMOUNT;
  return TextColor::Format(Strings::Get(key), {std::to_string(amount)});
}

std::string CelebrationPopupLabelTemplate::PowerupText(PropType type, int amount) {
  std::string name;
  if (const Upgrade* u = Upgrades::upgrades().Find(type)) name = Strings::Get(u->GetName());
  // The score booster's name is itself a format with a slot for its duration. The cast drops the
  // fraction, so 12.9 seconds reads as 12.
  if (type == PropType::scorebooster) {
    int seconds =
        static_cast<int>(PlayerInfo::Instance().GetPowerupDuration(PropType::scorebooster));
    name = TextColor::Format(name, {std::to_string(seconds)});
  }
  return std::to_string(amount) + Strings::Get(LanguageKey::UI_CELEBRATION_GE) + name;
}

void CelebrationPopupLabelTemplate::Init(int backgroundDepth) {
  if (auto* p = GetComponent<engine::ui::UIPanel>()) p->depth = backgroundDepth + 1;
}

void CelebrationPopupLabelTemplate::Show() {
  if (engine::GameObject* g = normalStateGO.Get()) g->SetActive(true);
}

void CelebrationPopupLabelTemplate::SetBig(const std::string& text) {
  if (auto* l = bigLabel.Get()) l->SetText(text);
}

void CelebrationPopupLabelTemplate::SetSub(const std::string& text) {
  if (auto* l = subLabel.Get()) l->SetText(text);
}

// Takes the main label's position and goes down by half of both heights plus 5: heights of 40 and
// 20 put the sub label 20 + 10 + 5 = 35 lower. Callers set the texts first, so that the heights
// read here belong to the new text.
void CelebrationPopupLabelTemplate::PlaceSubLabel() {
  auto* big = bigLabel.Get();
  auto* sub = subLabel.Get();
  if (!big || !sub) return;
  engine::Vector3 p = big->transform()->LocalPosition();
  p.y -= big->height * 0.5f + sub->height * 0.5f + 5;
  sub->transform()->SetLocalPosition(p);
}

void CelebrationPopupLabelTemplate::SetupCoins() {
  Show();
  SetBig("");
  SetSub("");
  Alpha(0);
}

void CelebrationPopupLabelTemplate::UpdateCoins(int amount) {
  Show();
  SetBig(CoinsText(amount));
  SetSub("");
  PlaceSubLabel();
}

void CelebrationPopupLabelTemplate::SetDoubleCions(int amount) {
  Show();
  SetBig(CoinsText(amount));
  SetSub("");
}

void CelebrationPopupLabelTemplate::SetupPowerup(PropType type, int amount) {
  SetDoublePowerup(type, amount);
  Alpha(0);
}

void CelebrationPopupLabelTemplate::SetDoublePowerup(PropType type, int amount) {
  Show();
  SetBig(PowerupText(type, amount));
  const Upgrade* u = Upgrades::upgrades().Find(type);
  SetSub(u ? Strings::Get(u->mysteryBoxDescription) : std::string());
  PlaceSubLabel();
}

void CelebrationPopupLabelTemplate::SetupKeys(int amount) {
  SetupDoubleKeys(amount);
  Alpha(0);
}

void CelebrationPopupLabelTemplate::SetupDoubleKeys(int amount) {
  Show();
  SetBig(KeysText(amount));
  SetSub("");
}

// The number shown and the amount subtracted are separate because a doubling shows twice the
// amount but subtracts it once. With a price of 50, 30 tokens collected and an amount of 5, 15 are
// still missing. At 0 or below, the second line announces the unlock instead.
void CelebrationPopupLabelTemplate::SymbolLines(Characters::CharacterType type, int shown,
                                                int amount) {
  Show();
  const Characters::Model* m = Characters::characterData().Find(type);
  SetBig(std::to_string(shown) + Strings::Get(LanguageKey::UI_CELEBRATION_GE) +
         (m ? Strings::Get(m->symbolName) : std::string()));
  int price = m ? m->Price : 0;
  int missing = price - PlayerInfo::Instance().GetCollectedSymbols(type, 0) - amount;
  std::string name = CharacterName(type);
  if (missing >= 1)
    SetSub(TextColor::Format(Strings::Get(LanguageKey::CELEBRATION_POPUP_COLLECT_MORE_TOKENS),
                             {std::to_string(missing), name}));
  else
    SetSub(TextColor::Format(Strings::Get(LanguageKey::CELEBRATION_POPUP_YOU_UNLOCKED_TROPHY),
                             {name}));
}

void CelebrationPopupLabelTemplate::SetupSymbol(Characters::CharacterType type, int amount) {
  SymbolLines(type, amount, amount);
  Alpha(0);
}

void CelebrationPopupLabelTemplate::SetupDoubleSymbol(Characters::CharacterType type, int amount) {
  SymbolLines(type, 2 * amount, amount);
}

void CelebrationPopupLabelTemplate::SetupCharacter(const std::string& name) {
  Show();
  SetBig(TextColor::Format(Strings::Get(LanguageKey::CELEBRATION_POPUP_CHARACTER_UNLOCK), {name}));
  SetSub("");
  Alpha(0);
}

void CelebrationPopupLabelTemplate::SetupEventSpecialHelm(const std::string& name) {
  Show();
  SetBig(
      TextColor::Format(Strings::Get(LanguageKey::CELEBRATION_POPUP_EVENT_BOARD_TRYOUT), {name}));
  SetSub("");
  Alpha(0);
}

// Reads the main label alone, as the setter gives both labels the same value; without a main label
// it reports 0.
float CelebrationPopupLabelTemplate::Alpha() const {
  auto* l = bigLabel.Get();
  return l ? l->color.a : 0;
}

void CelebrationPopupLabelTemplate::Alpha(float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  if (auto* l = bigLabel.Get()) l->color.a = a;
  if (auto* l = subLabel.Get()) l->color.a = a;
}

void CelebrationPopupLabelTemplate::OnEnable() {
  if (engine::GameObject* g = normalStateGO.Get()) g->SetActive(false);
}
