/*
 * Builds one row per permanent power-up and lets the player raise its tier, for coins or, on one
 * row at a time, for watching a video. The screen picks the video row at random and passes it
 * through Refresh to the rows, which redraw their tier slots, texts and price button. A button
 * hands its purchase to PurchaseHandler, whose purchase event comes back to the screen and starts
 * the next redraw. The current pick is world-wide state shared by screen and buttons. Rows are
 * built on the first Show, and a row ignores refreshes until InitPermanent has run.
 */
#include "src/meta/UpgradeScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "src/app/AudioPlayer.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Upgrades.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TextColor.h"
#include "src/run/GameStats.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(UITierHelper)
ENGINE_DEFINE_COMPONENT(BuyButtonIngame)
ENGINE_DEFINE_COMPONENT(UpgradeHelper)
ENGINE_DEFINE_COMPONENT(UpgradeScreen)
using engine::GameObject;
using engine::ui::UILabel;
using engine::ui::UISprite;

namespace {

struct UpgradeScreenState {
  // The type now on offer for a video; _notset means that no row has the offer and the next Show
  // has to pick.
  PropType freeType = PropType::_notset;
  // The last type picked. It outlives the clearing of freeType, and OnUpgradePurchase compares
  // against it to see whether the offered row was the one bought.
  PropType curFreeType = PropType::_notset;
  // One-based row of the video offer, 0 when no row shows it. Show turns it into the scroll
  // position.
  int CurFreeVideoIdx = 0;
};

UpgradeScreenState& UpgradeData() { return engine::World::Current().Service<UpgradeScreenState>(); }

using widget_ops::SetActive;
using widget_ops::SetText;
using widget_ops::Upper;
// Counts tier 0 as well, so the top tier is this value minus 1. An unknown type gives 0, which
// makes callers treat every tier from 0 up as the top.
int Tiers(PropType type) {
  const Upgrade* up = Upgrades::upgrades().Find(type);
  return up ? up->numberOfTiers : 0;
}

// Sent with the video request and compared in the callback, so that a video watched for another
// reward does not grant an upgrade.
constexpr int kFreeUpgradeRewardId = 8;

}  // namespace

// ---- free type ----

const std::array<PropType, 10>& UpgradeScreen::powerupPermanent() {
  // The order here is the order of the rows on the screen, and so of the row indexes given to
  // Reload.
  static const std::array<PropType, 10> rows{
      PropType::CoinIntensive,    PropType::GemRevive,     PropType::ChargeEnergy,
      PropType::sprint,           PropType::shield,        PropType::coinmagnet,
      PropType::doubleMultiplier, PropType::headstart2000, PropType::scorebooster,
      PropType::plusMultiplier};
  return rows;
}
PropType& UpgradeScreen::freeType() { return UpgradeData().freeType; }
PropType& UpgradeScreen::curFreeType() { return UpgradeData().curFreeType; }
int& UpgradeScreen::CurFreeVideoIdx() { return UpgradeData().CurFreeVideoIdx; }

// Draws from the types still at tier 2 or below; a type at tier 3 gets no offer even if it has
// higher tiers left. With no candidate the offer is cleared, and Refresh then puts every row in
// coin mode.
void UpgradeScreen::GetFreeType() {
  std::vector<PropType> open;
  for (PropType t : powerupPermanent())
    if (PlayerInfo::Instance().GetCurrentTier(t) <= 2) open.push_back(t);
  if (open.empty()) {
    freeType() = PropType::_notset;
    return;
  }
  PropType pick = open[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
  freeType() = pick;
  curFreeType() = pick;
}

// ---- tier slots ----

void UITierHelper::SetupTiers(PropType type) {
  // The slots are created once per row. Later tier changes go through ResetTiers, which only
  // switches the lit sprites.
  if (_hasInited) return;
  _hasInited = true;
  _type = type;
  // Tier 0 has no slot of its own: a type with 4 tiers gets 3 slots, at x = 0, 65 and 130.
  int n = Tiers(type) - 1;
  const UIPosScalesAndAtlas* tuning = UIPosScalesAndAtlas::Instance();
  std::string format = tuning ? tuning->slotFormat : "AX_slot{0}";
  auto make = [&](const std::string& name, const std::string& sprite, int i, int depth) {
    GameObject* go = GameObject::Create(name, transform());
    go->SetLayer(gameObject()->Layer());
    go->transform()->SetLocalPosition({65.0f * i, 0, 0});
    UISprite* s = go->AddComponent<UISprite>();
    s->atlasName = usedAtlas;
    s->spriteName = sprite;
    s->pivot = engine::ui::UIWidget::Pivot::BottomLeft;
    s->depth = depth;
    s->MakePixelPerfect();
    return engine::Ref<UISprite>(s);
  };
  int tier = PlayerInfo::Instance().GetCurrentTier(type);
  for (int i = 0; i < n; ++i) {
    _slots.push_back(make("slot" + std::to_string(i + 1), TextColor::Format(format, {"1"}), i, 12));
    _activeSlots.push_back(
        make("ActiveSlot" + std::to_string(i + 1), TextColor::Format(format, {"2"}), i, 13));
    // The lit sprite lies over the plain one (depth 13 against 12), so enabling it is enough to
    // fill a slot. At tier 2 the slots with i = 0 and 1 are lit.
    _activeSlots.back()->SetEnabled(i < tier);
  }
}

void UITierHelper::ResetTiers() {
  if (!_hasInited) return;
  int tier = PlayerInfo::Instance().GetCurrentTier(_type);
  for (size_t i = 0; i < _activeSlots.size(); ++i)
    if (UISprite* s = _activeSlots[i].Get()) s->SetEnabled(static_cast<int>(i) < tier);
}

// ---- price button ----

void BuyButtonIngame::OnEnable() {
  engine::Ref<BuyButtonIngame> self(this);
  // The callback holds a Ref and tests it first, so an ad event that comes after the button is
  // gone does nothing.
  ads_.Subscribe([self](OrbisSdk::AdEventType type, int id, const std::string&) {
    if (self) self->OnFreeRewardCallback(type, id);
  });
}

void BuyButtonIngame::OnDisable() { ads_.Unsubscribe(); }

// Puts the button into one of three states: top tier reached (collider off), video offer, or coin
// price. forceBuy is true for each row that is not the offered one. The inbuy flag set here
// decides what OnClick does later.
void BuyButtonIngame::Reload(bool forceBuy, int index) {
  _forceBuy = forceBuy;
  SetText(freelbl, Strings::Get(LanguageKey::UI_POPUP_CONFIRM_BUTTON_WATCH));
  SetText(upgradeLbl, Strings::Get(LanguageKey::UPGRADE_BTN_LAB));
  PlayerInfo& profile = PlayerInfo::Instance();
  // With 4 tiers, tier 3 is the top. This test comes first, so a finished row never shows a price
  // or a video.
  if (profile.GetCurrentTier(_type) >= Tiers(_type) - 1) {
    SetActive(hideGo, true);
    SetActive(showGo, false);
    if (auto* c = btnCollider.Get()) c->SetEnabled(false);
    return;
  }
  SetActive(showGo, true);
  SetActive(hideGo, false);
  // While an upgrade plays out the button stays off.
  if (auto* c = btnCollider.Get()) c->SetEnabled(!upgrading_);
  // The offered row still falls back to the coin price when the profile has no free upgrade left
  // or no video is loaded.
  if (!forceBuy && profile.CheckIfFreeUpgrade() && OrbisSdk::Instance().HasRewardAd()) {
    SetActive(buyGo, false);
    SetActive(freeGo, true);
    // Stored one higher than the row index, so that the first row gives 1 and 0 stays free for "no
    // offer".
    UpgradeScreen::CurFreeVideoIdx() = index + 1;
    if (UISprite* f = fill.Get()) f->spriteName = "btn_lv";
    inbuy = false;
    OrbisSdk::Statistics("", "", "Videos_prop upgrade_show", 0, 0);
    return;
  }
  SetActive(buyGo, true);
  SetActive(freeGo, false);
  if (UISprite* f = fill.Get()) f->spriteName = "btn_blue";
  ShowNextPrice();
  inbuy = true;
}

void BuyButtonIngame::ShowNextPrice() {
  const Upgrade* up = Upgrades::upgrades().Find(_type);
  // The price is looked up by the tier to be reached: at tier 1 it is getPrice(2). An unknown type
  // shows -1.
  int price = up ? up->getPrice(PlayerInfo::Instance().GetCurrentTier(_type) + 1) : -1;
  SetText(priceLbl, std::to_string(price));
}

void BuyButtonIngame::OnClick() {
  // Off while an upgrade plays out: a double tap buys once.
  if (auto* c = btnCollider.Get(); c && !c->enabled()) return;
  // Set on the tutorial's copy of the button by ShowTutorialUseSkill. The tutorial step is marked
  // done before the purchase, so a refresh set off by the purchase already hides the tutorial
  // label.
  if (IsFree) {
    GameStats::Instance().tutorialUpgradeSkill(1);
    PurchaseHandler::Instance().PurchaseUpgradeTiersFree(PropType::CoinIntensive, false, this);
    if (UIScreenController* c = UIScreenController::Instance()) c->HideTutorial();
    return;
  }
  if (!inbuy) {
    FreeRewardClick();
    return;
  }
  PurchaseHandler::Instance().PurchaseUpgradeTiers(_type, false, this);
}

void BuyButtonIngame::FreeRewardClick() {
  OrbisSdk::Statistics("", "", "Videos_prop upgrade_click", 0, 0);
  // Asked again at the click, because a video that was there at the last Reload may be gone by
  // now.
  if (!OrbisSdk::Instance().HasRewardAd()) {
    if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
    return;
  }
  ScreenHooks::Instance().OpenRewardVideo(kFreeUpgradeRewardId, "upgrade_upgrade", "upgradescreen");
}

void BuyButtonIngame::OnFreeRewardCallback(OrbisSdk::AdEventType type, int rewardId) {
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished || rewardId != kFreeUpgradeRewardId)
    return;
  // The buttons of all enabled rows hear the same reward id. This flag, left by the last Reload,
  // turns away the rows without the offer, so one video does not upgrade them all.
  if (_forceBuy) return;
  // The free upgrade is used up before the tier is raised, so a refresh during the purchase sees
  // the new count.
  PlayerInfo::Instance().UseFreeUpgrade();
  PurchaseHandler::Instance().PurchaseUpgradeFreeTiers(_type);
  // The grant is the purchase: it reaches the files now, not at the next pause.
  PlayerInfo::Instance().SaveIfDirty();
  // Called directly, since the free purchase is given no handler and PurchaseSuccessful is not
  // relied on here.
  AfterUpgrade();
}

void BuyButtonIngame::PurchaseSuccessful() { AfterUpgrade(); }

void BuyButtonIngame::AfterUpgrade() {
  if (auto* ps = upgradePs.Get()) ps->Play();
  if (auto* c = btnCollider.Get()) c->SetEnabled(false);
  // Tells Reload to leave the collider off if the row is refreshed during the 0.8 second wait.
  upgrading_ = true;
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("UI_upgrades_props_line");
  StartCoroutine("AfterUpgrade", AfterUpgradeRoutine());
}

engine::Routine BuyButtonIngame::AfterUpgradeRoutine() {
  co_await engine::WaitForSeconds(0.8f);
  // Cleared before the tier check, so that it is reset at the top tier too and later calls of
  // Reload are not held back.
  upgrading_ = false;
  // At the top tier the row's refresh has put the mark up; the button stays off.
  if (PlayerInfo::Instance().GetCurrentTier(_type) < Tiers(_type) - 1) {
    if (auto* c = btnCollider.Get()) c->SetEnabled(true);
    // A button in video mode shows no price, so there is nothing to update.
    if (inbuy) ShowNextPrice();
  }
}

// ---- row ----

std::string UpgradeHelper::Title(PropType type) {
  const Upgrade* up = Upgrades::upgrades().Find(type);
  if (!up) return {};
  // Upper case is applied before the seconds are filled in, so it touches the translated text
  // only.
  std::string text = Upper(Strings::Get(up->name));
  if (type == PropType::scorebooster) {
    // The duration is cut to whole seconds: 12.7 shows as 12.
    int seconds = static_cast<int>(PlayerInfo::Instance().GetPowerupDuration(type));
    text = TextColor::Format(text, {std::to_string(seconds)});
  }
  return text;
}

std::string UpgradeHelper::Description(PropType type) {
  const Upgrade* up = Upgrades::upgrades().Find(type);
  if (!up) return {};
  PlayerInfo& profile = PlayerInfo::Instance();
  std::string text = TextColor::Format(Strings::Get(up->description), {profile.GetplusDescrip(type)});
  // Below the top tier the text gets a "next level" lead-in; at the top tier the description
  // stands alone.
  if (profile.GetCurrentTier(type) < up->numberOfTiers - 1)
    text = TextColor::Format(Strings::Get(LanguageKey::PROP_NEXT_LV_DES)) + text;
  return text;
}

// Binds a fresh row to its type. It must run before RefreshUpgrade has any effect; for a type
// without an upgrade entry it logs and leaves the row inert.
void UpgradeHelper::InitPermanent(PropType type) {
  SetActive(Tutoriallab, false);
  _type = type;
  const Upgrade* up = Upgrades::upgrades().Find(type);
  if (!up) {
    engine::Log::Error("UpgradeHelper: no upgrade row for " + engine::EnumName(type), this);
    return;
  }
  UISprite* icon = powerupIcon.Get();
  if (icon) icon->spriteName = up->iconName;
  RefreshTitle();
  if (UITierHelper* t = tierHelper.Get()) t->SetupTiers(type);
  if (BuyButtonIngame* b = button.Get()) b->initBuyButton(type);
  if (icon)
    if (const engine::ui::UISpriteData* d = icon->SpriteData()) {
      // Keeps the icon's width and fits the height to the sprite's proportions: width 80 with a
      // 100 by 120 sprite gives height 96. The sprite name has to be set before this, as the size
      // is read from that sprite.
      float w = static_cast<float>(d->width), h = static_cast<float>(d->height);
      if (w > 0) icon->height = static_cast<int>(std::lround(icon->width * h / w));
    }
  _hasInited = true;
}

void UpgradeHelper::RefreshTitle() {
  SetText(titleLbl, Title(_type));
  SetText(decriptionLbl, Description(_type));
}

void UpgradeHelper::RefreshUpgrade(PropType freeType, int index) {
  if (!_hasInited) return;
  if (UITierHelper* t = tierHelper.Get()) t->ResetTiers();
  // The comparison gives forceBuy: false for the offered row alone, and true for all rows when
  // freeType is _notset.
  if (BuyButtonIngame* b = button.Get()) b->Reload(freeType != _type, index);
  // Until the tutorial step is done, the CoinIntensive row shows the tutorial label in place of
  // its price.
  if (GameStats::Instance().tutorialUpgradeSkill() == 1)
    SetActive(Tutoriallab, false);
  else if (_type == PropType::CoinIntensive)
    FreshTutoria(false);
  RefreshTitle();
}

// The clickable button is the grandparent of the price object. Moving PriceObj in the prefab
// changes what the tutorial copies; a hierarchy that is too shallow gives null.
engine::GameObject* UpgradeHelper::GetPriceBtn() const {
  GameObject* p = PriceObj.Get();
  if (!p || !p->transform()->Parent()) return nullptr;
  engine::Transform* up = p->transform()->Parent()->Parent();
  return up ? up->gameObject() : nullptr;
}

void UpgradeHelper::FreshTutoria(bool show) {
  SetActive(PriceObj, show);
  SetActive(Tutoriallab, !show);
}

// ---- screen ----

void UpgradeScreen::Methods(engine::MethodTable<UpgradeScreen>& m) {
  m.Add("OnCloseClick", &UpgradeScreen::OnCloseClick);
  m.Add("OnRankClick", &UpgradeScreen::OnRankClick);
}

void UpgradeScreen::Init() {
  UIBaseScreen::Init();
  cachedUpgradeHelpers.clear();
  cachedUpgradeHelpers.reserve(Upgrades::upgrades().Size());
  InitializeCoinbox(true, true, true, true, true, false);
}

void UpgradeScreen::OnEnable() {
  // Both subscriptions live only while the screen is enabled; the ids are kept so that OnDisable
  // removes exactly these two.
  engine::Ref<UpgradeScreen> self(this);
  upgradeId_ = PurchaseHandler::Instance().AddOnUpgradePurchase([self](PropType t) {
    if (self) self->OnUpgradePurchase(t);
  });
  tierId_ = PlayerInfo::Instance().onPowerupTireChanged.Add([self](PropType t) {
    if (self) self->RefreshTitle(t);
  });
}

void UpgradeScreen::OnDisable() {
  PurchaseHandler::Instance().RemoveOnUpgradePurchase(upgradeId_);
  PlayerInfo::Instance().onPowerupTireChanged.Remove(tierId_);
  upgradeId_ = 0;
  tierId_ = 0;
}

void UpgradeScreen::BuildRows() {
  if (_hasInited) return;
  UpgradeHelper* prefab = PermanentPrefab.Get();
  engine::ui::UITable* table = _table.Get();
  if (!prefab || !table) {
    engine::Log::Error("UpgradeScreen: the row template or the table is not set", this);
    return;
  }
  // Set only after both references are found, so a failed attempt is tried again at the next Show.
  _hasInited = true;
  // The template is hidden first and each clone is switched on after it has its name.
  prefab->gameObject()->SetActive(false);
  numberOfObjects = 1;
  for (PropType type : powerupPermanent()) {
    if (!Upgrades::upgrades().Find(type)) {
      engine::Log::Error("UpgradeScreen: no upgrade row for " + engine::EnumName(type), this);
      continue;
    }
    GameObject* row = engine::Instantiate(prefab->gameObject(), table->transform());
    char name[8];
    // Zero-padded to three digits ("001", "002", "010"), so the names sort in row order. A skipped
    // type uses up no number.
    std::snprintf(name, sizeof name, "%03d", numberOfObjects);
    row->SetName(name);
    row->SetActive(true);
    UpgradeHelper* helper = row->GetComponent<UpgradeHelper>();
    helper->InitPermanent(type);
    if (auto* drag = row->GetComponent<engine::ui::UIDragScrollView>())
      drag->scrollView = _parentDragPanel;
    cachedUpgradeHelpers.emplace_back(helper);
    ++numberOfObjects;
    // Kept for ShowTutorialUseSkill, which does nothing if this row was not built.
    if (type == PropType::CoinIntensive) UpgradeUpBtn = engine::Ref<GameObject>(helper->GetPriceBtn());
  }
  table->Reposition();
}

void UpgradeScreen::Refresh(PropType free) {
  for (size_t i = 0; i < cachedUpgradeHelpers.size(); ++i)
    if (UpgradeHelper* h = cachedUpgradeHelpers[i].Get()) h->RefreshUpgrade(free, static_cast<int>(i));
}

void UpgradeScreen::Show() {
  if (auto* r = Rank.Get()) r->gameObject()->SetActive(false);
  // Reset before Refresh, because Reload writes it only when it really shows a video offer.
  CurFreeVideoIdx() = 0;
  UIBaseScreen::Show();
  BuildRows();
  // An offer that was not taken stays the same when the screen is opened again.
  if (freeType() == PropType::_notset) GetFreeType();
  Refresh(freeType());
  StartCoroutine("setBarvalue", Delayed(0.02f, 0));
  // The value 3 is final and is kept; anything else becomes 2.
  if (engine::Prefs::GetInt("tutorialUpdate", 0) != 3) engine::Prefs::SetInt("tutorialUpdate", 2);
  if (auto* r = Rank.Get())
    r->color = PlayerInfo::Instance().amountOfLevel() < PlayerInfo::Instance().RankUnlockLevel
                   ? engine::Color(0, 1, 1, 1)
                   : engine::Color(1, 1, 1, 1);
  if (GameStats::Instance().tutorialUpgradeSkill() != 1) {
    if (UIScreenController* c = UIScreenController::Instance()) c->ReadyTutorial();
    StartCoroutine("SetShowTutorialUseSkill", Delayed(0.4f, 1));
  }
}

// One timer for three jobs: 0 scrolls the list to the offered row, 1 starts the tutorial, and
// other values refresh the rows, picking a new free type first if none is set.
engine::Routine UpgradeScreen::Delayed(float seconds, int what) {
  co_await engine::WaitForSeconds(seconds);
  if (what == 0) {
    if (auto* b = bar.Get())
      b->SetValue(cachedUpgradeHelpers.empty()
                      ? 0.0f
                      : static_cast<float>(CurFreeVideoIdx()) /
                            static_cast<float>(cachedUpgradeHelpers.size()));
  } else if (what == 1) {
    ShowTutorialUseSkill();
  } else {
    Refresh(freeType() == PropType::_notset ? (GetFreeType(), freeType()) : freeType());
  }
}

void UpgradeScreen::ShowTutorialUseSkill() {
  GameObject* target = UpgradeUpBtn.Get();
  UIScreenController* c = UIScreenController::Instance();
  if (!target || !c) return;
  // The tutorial works on a copy, so the row's own button keeps its place and state. The copy
  // starts under the same parent, at the same local position, and then moves under the screen with
  // its world position kept.
  GameObject* copy = engine::Instantiate(target, target->transform()->Parent());
  copy->transform()->SetLocalPosition(target->transform()->LocalPosition());
  copy->SetActive(true);
  // Read before the change of parent, so the value handed to the tutorial is relative to the row,
  // not to the screen.
  engine::Vector3 position = copy->transform()->LocalPosition();
  copy->transform()->SetParent(transform(), true);
  // The source's collider may be off at this moment, and the copy has to take the click.
  if (auto* col = copy->GetComponent<engine::ui::UICollider>()) col->SetEnabled(true);
  float h = 1280;
  if (c->root.Get()) h = static_cast<float>(c->root->ActiveHeight());
  // Turns pixels into units in which the full height is 2: at height 1280, -30 becomes about
  // -0.047 and -87 about -0.136.
  engine::Vector3 offset{-30 / h * 2, -87 / h * 2, 0};
  if (auto* b = copy->GetComponentInChildren<BuyButtonIngame>(true)) b->IsFree = true;
  c->ShowTutorialNew(copy, offset, -90, position, 1);
}

void UpgradeScreen::OnUpgradePurchase(PropType type) {
  if (type == curFreeType()) {
    // Applies to a coin purchase of that type as well. The refresh waits 0.8 seconds, as long as
    // the button's own upgrade wait, and then picks the next offer.
    freeType() = PropType::_notset;
    StartCoroutine("RefreshAfterFree", Delayed(0.8f, 2));
    return;
  }
  // The video offer stays only while the free type is still set.
  Refresh(freeType());
}

// The changed type is ignored: titles and descriptions of all rows are rewritten, while slots and
// buttons are left alone.
void UpgradeScreen::RefreshTitle(PropType) {
  for (auto& h : cachedUpgradeHelpers)
    if (UpgradeHelper* row = h.Get()) row->RefreshTitle();
}

void UpgradeScreen::OnCloseClick() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  // Goes back to the front screen if it lies below on the stack, and otherwise switches to it.
  if (!c->BackToIfBelow("FrontUI")) c->SwitchScreen("FrontUI");
  c->OnChangedScreen("UpgradeScreen");
}

void UpgradeScreen::OnRankClick() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  // The same level test that colours Rank in Show; below the unlock level a click does nothing.
  if (PlayerInfo::Instance().amountOfLevel() >= PlayerInfo::Instance().RankUnlockLevel)
    c->PushScreen("RankScreen");
}

void UpgradeScreen::Hide() { UIBaseScreen::Hide(); }
