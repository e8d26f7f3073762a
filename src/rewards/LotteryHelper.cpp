/*
 * Sets the wheel button's label once on enable, then polls the profile from Update.
 */
#include "src/rewards/LotteryHelper.h"

#include "engine/core/GameObject.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"

ENGINE_DEFINE_COMPONENT(LotteryHelper)

void LotteryHelper::OnEnable() {
  frame = 0;
  if (auto* l = lbl.Get()) l->SetText(Strings::Get(LanguageKey::BUTTON_LABEL_LUCK));
  Refresh();
}

void LotteryHelper::Update() {
  // At the default of 30, updates 1 to 30 return here and the 31st refreshes.
  if (++frame <= interval) return;
  Refresh();
  frame = 0;
}

void LotteryHelper::Refresh() {
  if (auto* t = tip.Get())
    t->gameObject()->SetActive(PlayerInfo::Instance().CheckIfLotteryCanFree());
}
