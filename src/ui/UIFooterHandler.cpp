/*
 * Keeps the footer's buttons and badges in step with the top screen and the player's profile.
 * Enabling it reads both once and then subscribes to profile and purchase events, whose callbacks
 * refresh just the affected badges. Disabling it removes those subscriptions through the stored
 * ids. The filled button is not derived from the top screen here; OnButtonClick has to be called
 * with its number.
 */
#include "src/ui/UIFooterHandler.h"

#include "engine/core/Log.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/GameStats.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/stubs/Neighbours.h"

ENGINE_DEFINE_COMPONENT(UIFooterHandler)

void FootItem::SetFill(bool on) {
  // isFilled starts as true, so the widgets are expected to start enabled: a first SetFill(true)
  // changes nothing, while a first SetFill(false) switches them off.
  if (isFilled == on) return;
  isFilled = on;
  if (auto* s = fill.Get()) s->SetEnabled(on);
  if (auto* l = arrow.Get()) l->SetEnabled(on);
  if (auto* s = fillIcon.Get()) s->SetEnabled(on);
}

void UIFooterHandler::OnButtonClick(int selected) {
  // Clearing all four first keeps at most one button filled, whatever was selected before.
  for (FootItem* item : {&character, &helm, &upgrade, &store}) item->SetFill(false);
  switch (selected) {
    case 1:
      character.SetFill(true);
      break;
    case 2:
      helm.SetFill(true);
      break;
    case 3:
      upgrade.SetFill(true);
      break;
    case 4:
      store.SetFill(true);
      break;
    default:
      engine::Log::Info("No button was selected in the footer?", this);
  }
}

// A badge list that is too short or has an empty entry gives null, which the refresh methods skip.
engine::ui::UISprite* UIFooterHandler::Tip(size_t i) const {
  return i < tips.size() ? tips[i].Get() : nullptr;
}

void UIFooterHandler::RefreshCharacterBadge() {
  if (auto* t = Tip(0)) t->SetEnabled(PlayerInfo::Instance().CanUnlockCharacter());
}

void UIFooterHandler::RefreshHelmBadge() {
  if (auto* t = Tip(1)) t->SetEnabled(PlayerInfo::Instance().CanUnlockHelm());
}

// With n = 3 the badge and its label show "3" and both button sprites become foot_btn_light. With
// n = 0 the badge is hidden and the sprites return to foot_btn_on and foot_btn_off.
void UIFooterHandler::RefreshUpgradeBadge() {
  int n = PlayerInfo::Instance().CanIncreasePowerup();
  if (auto* t = Tip(2)) {
    t->SetEnabled(n > 0);
    if (engine::Transform* lab = t->transform()->Find("lab")) {
      if (auto* label = lab->gameObject()->GetComponent<engine::ui::UILabel>()) {
        label->SetEnabled(n > 0);
        label->text = std::to_string(n);
      }
    }
  }
  if (auto* s = upgrade.fill.Get()) s->spriteName = n <= 0 ? "foot_btn_on" : "foot_btn_light";
  if (auto* s = upgrade_unfill.Get()) s->spriteName = n <= 0 ? "foot_btn_off" : "foot_btn_light";
}

void UIFooterHandler::OnEnable() {
  UIScreenController* c = UIScreenController::Instance();
  std::string top = c ? c->GetTopScreenName() : std::string();
  const char* own[3] = {"CharacterScreen", "UpgradesUI_shop", "CoinsUI_shop"};
  for (size_t i = 0; i < 3; ++i) {
    // A button's unfilled icon and label are hidden while its own screen is on top. A screen
    // outside this list leaves all of them shown.
    bool show = top != own[i];
    if (i < unicon.size())
      if (auto* g = unicon[i].Get()) g->SetActive(show);
    if (i < unfillLab.size())
      if (auto* g = unfillLab[i].Get()) g->SetActive(show);
  }
  RefreshCharacterBadge();
  RefreshHelmBadge();
  RefreshUpgradeBadge();
  PlayerInfo& p = PlayerInfo::Instance();
  OnDisable();  // each listener is added once
  // The callbacks hold a Ref instead of a bare this, so one that outlives the component does
  // nothing.
  engine::Ref<UIFooterHandler> self(this);
  helmId_ = p.OnHelmUnlocked.Add([self](Helmets::HelmType) {
    if (self) self->RefreshHelmBadge();
  });
  symbolId_ = p.OnSymbolCollected.Add([self](Characters::CharacterType) {
    if (self) self->RefreshCharacterBadge();
  });
  outfitId_ = p.OnCharacterOutfitUnlocked.Add([self](Characters::CharacterType) {
    if (self) self->RefreshCharacterBadge();
  });
  // A level change refreshes the character and helmet badges but leaves the upgrade badge alone.
  levelId_ = p.onLevelChanged.Add([self] {
    if (!self) return;
    self->RefreshCharacterBadge();
    self->RefreshHelmBadge();
  });
  upgradeId_ = ui_neighbours::AddOnUpgradePurchase([self](PropType) {
    if (self) self->RefreshUpgradeBadge();
  });
  FreshUpgradeTutorial();
}

void UIFooterHandler::OnDisable() {
  // TryInstance allows for the profile being absent, in which case just the purchase listener is
  // removed. Zeroing the ids keeps a second call from removing by a stale id.
  if (PlayerInfo* p = PlayerInfo::TryInstance()) {
    p->OnHelmUnlocked.Remove(helmId_);
    p->OnSymbolCollected.Remove(symbolId_);
    p->OnCharacterOutfitUnlocked.Remove(outfitId_);
    p->onLevelChanged.Remove(levelId_);
  }
  ui_neighbours::RemoveOnUpgradePurchase(upgradeId_);
  helmId_ = symbolId_ = outfitId_ = levelId_ = 0;
  upgradeId_ = 0;
}

void UIFooterHandler::FreshUpgradeTutorial() {
  engine::GameObject* hint = UpgradeTutorial.Get();
  if (!hint) return;
  UIScreenController* c = UIScreenController::Instance();
  std::string top = c ? c->GetTopScreenName() : std::string();
  // The hint needs two things: another screen than the upgrades on top, and a tutorialUpgradeSkill
  // of 0.
  hint->SetActive(top != "UpgradesUI_shop" && GameStats::Instance().tutorialUpgradeSkill() == 0);
}
