/*
 * Runs the shop list with its chest cells and consumable cells, and the menu button that leads to
 * it. Init sizes the clip area and starts InitCells, which builds the cells and puts the list back
 * at its start; Show then refreshes prices and amounts, and AfterShow fits the 3D chests to the
 * clip area. A chest cell turns its chest's unlock type into one visible button group and a state
 * number. ShopManager carries state between the parts: barIndex says where the list should stand,
 * and chestType which chest was clicked.
 */
#include "src/meta/UIShopScreen.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Upgrades.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ShopManager.h"
#include "src/profile/Strings.h"
#include "src/profile/TextColor.h"
#include "src/run/InitAssets.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(ListTitleComponentHelper)
ENGINE_DEFINE_COMPONENT(UIChestButton)
ENGINE_DEFINE_COMPONENT(UIUpgradeButton)
ENGINE_DEFINE_COMPONENT(BoxHelper)
ENGINE_DEFINE_COMPONENT(UIShopScreen)
using engine::GameObject;
using engine::ui::UILabel;
using engine::ui::UISprite;

namespace {
using widget_ops::SetActive;
using widget_ops::SetText;
using widget_ops::Upper;
using widget_ops::SetLayerRecursively;
using widget_ops::kCyan;
}  // namespace

void ListTitleComponentHelper::Setup(const std::string& text, const std::string& desc) {
  SetText(bigLabel, text);
  SetText(smallLabel, desc);
}

// ---- chest cell ----

engine::GameObject* UIChestButton::Init() {
  // The old copy goes first, so running Init again does not stack two models in one cell.
  if (GameObject* old = currentChest.Get()) engine::Destroy(old);
  currentChest = {};
  GameObject* parent = chestModelParent.Get();
  const auto& cellModel = ScreenHooks::Instance().chestModelInCell;
  GameObject* model = cellModel ? cellModel(_chestType) : nullptr;
  if (parent && model) {
    GameObject* copy = engine::Instantiate(model, parent->transform());
    // The copy is switched on whatever the state of its source, and its local pose is reset so
    // that the parent alone decides place and size.
    copy->SetActive(true);
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->transform()->SetLocalRotation(engine::Quaternion::Identity());
    copy->transform()->SetLocalScale({1, 1, 1});
    SetLayerRecursively(copy, parent->Layer());
    currentChest = engine::Ref<GameObject>(copy);
  } else if (!model) {
    // A missing model is only a warning: the cell still gets its colours, and Init returns null.
    engine::Log::Warning("UIChestButton: no cell model for " + engine::EnumName(_chestType), this);
  }
  ColourEffects();
  return currentChest.Get();
}

void UIChestButton::ColourEffects() {
  using C = engine::Color;
  // White stays in use when there is no tuning object or the chest type has no case below.
  C shine = C::White(), glow = C::White(), up = C::White(), down = C::White();
  if (const UIPosScalesAndAtlas* t = UIPosScalesAndAtlas::Instance()) {
    switch (_chestType) {
      case ChestType::Normal:
        shine = t->shineColor_normal, glow = t->glowColor_normal;
        up = t->xxStartUpColor_normal, down = t->xxStartDownColor_normal;
        break;
      case ChestType::Sliver:
        shine = t->shineColor_sliver, glow = t->glowColor_sliver;
        up = t->xxStartUpColor_sliver, down = t->xxStartDownColor_sliver;
        break;
      case ChestType::Gold:
        shine = t->shineColor_gold, glow = t->glowColor_gold;
        up = t->xxStartUpColor_gold, down = t->xxStartDownColor_gold;
        break;
      case ChestType::View:
        shine = t->shineColor_view, glow = t->glowColor_view;
        up = t->xxStartUpColor_view, down = t->xxStartDownColor_view;
        break;
      case ChestType::Free:
        shine = t->shineColor_free, glow = t->glowColor_free;
        up = t->xxStartUpColor_free, down = t->xxStartDownColor_free;
        break;
      case ChestType::Game:
        shine = t->shineColor_game, glow = t->glowColor_game;
        up = t->xxStartUpColor_game, down = t->xxStartDownColor_game;
        break;
      default:
        break;
    }
  }
  if (auto* p = shinePs.Get()) p->main.startColor = shine;
  if (auto* p = glowPs.Get()) p->main.startColor = glow;
  // The colour is a random mix of the two ends, drawn once per call, so cells of the same type can
  // differ.
  if (auto* p = xxPs.Get()) p->main.startColor = C::Lerp(up, down, engine::Random::Value());
}

// Shows one of the buy, view and free groups and hides the other two. _type ends as 1 for a priced
// chest, 2 or 3 for one opened by an ad, and 5 for the free chest until Update has checked its
// timer. _isActive is true only for the free chest, which is what lets Update work on the cell.
void UIChestButton::Refresh() {
  const Chest* chest = ChestsData::GetChest(_chestType);
  if (!chest) {
    engine::Log::Error("There is not chest of " + engine::EnumName(_chestType), this);
    return;
  }
  const UIPosScalesAndAtlas* tuning = UIPosScalesAndAtlas::Instance();
  switch (chest->unlockType) {
    case Chest::UnlockType::coin:
    case Chest::UnlockType::key: {
      SetActive(buyGo, true);
      SetActive(freeGo, false);
      SetActive(viewGo, false);
      bool coins = chest->unlockType == Chest::UnlockType::coin;
      // Without the tuning object the icon falls back to fixed sprite names, so the price still
      // has a picture.
      if (UISprite* s = buyIcon.Get())
        s->spriteName = tuning ? (coins ? tuning->coin : tuning->key) : (coins ? "jinbi" : "diamond");
      SetText(buyPrice, std::to_string(chest->price));
      // Update may have switched the collider off if this cell held the free chest before.
      if (auto* c = boxCollider.Get()) c->SetEnabled(true);
      RefreshAffordability();
      _isActive = false;
      _type = 1;
      break;
    }
    case Chest::UnlockType::view: {
      SetActive(viewGo, true);
      SetActive(buyGo, false);
      SetActive(freeGo, false);
      if (auto* c = boxCollider.Get()) c->SetEnabled(true);
      _isActive = false;
      bool ready = OrbisSdk::Instance().HasRewardAd();
      // Cells with viewSprs show readiness by tint: white and _type 2 when an ad is ready, cyan
      // and 3 when not. Cells without them show it through the tip object, and _type is 2 in both
      // cases.
      if (!viewSprs.empty()) {
        SetText(viewLbl, Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_WATCH));
        for (auto& s : viewSprs)
          if (UISprite* sp = s.Get()) sp->color = ready ? engine::Color::White() : kCyan;
        _type = ready ? 2 : 3;
      } else {
        SetText(viewLbl, Strings::Get(LanguageKey::SHOP_BOX_LABEL_FERR));
        if (auto* t = tipTween.Get()) t->gameObject()->SetActive(ready);
        _type = 2;
      }
      break;
    }
    case Chest::UnlockType::free:
      SetActive(freeGo, true);
      SetActive(buyGo, false);
      SetActive(viewGo, false);
      // Both labels start empty; the next Update fills in either the free text or the remaining
      // time.
      SetText(freeLbl, "");
      SetText(timeLbl, "");
      _isActive = true;
      _type = 5;
      break;
    default:
      break;
  }
  if (const ChestTemplate* t = ChestsData::GetChestTemplate(_chestType))
    SetText(description, Strings::Get(t->description));
}

// Works out whether the player can pay and how many chests the balance buys. With 250 coins and a
// price of 100 the tip shows and the count is 2, as the division drops the rest; with 80 coins the
// tip is hidden and the count is 0. It runs from Refresh and again at each change of coins or
// keys.
void UIChestButton::RefreshAffordability() {
  const Chest* chest = ChestsData::GetChest(_chestType);
  if (!chest) return;
  PlayerInfo& p = PlayerInfo::Instance();
  int balance = 0;
  bool priced = false;
  if (chest->unlockType == Chest::UnlockType::coin) {
    balance = p.amountOfCoins();
    priced = true;
  } else if (chest->unlockType == Chest::UnlockType::key) {
    balance = p.amountOfKeys();
    priced = true;
  }
  bool affordable = priced && balance >= chest->price;
  SetActive(tipGo, affordable);
  // A price of 0 would divide by zero, so the count is then 0, although the chest still counts as
  // affordable.
  int count = priced && chest->price > 0 ? balance / chest->price : 0;
  SetText(amountTipLbl, std::to_string(count));
}

void UIChestButton::OnEnable() {
  // Only cells with a tip follow the balance. For the others the ids stay 0, and OnDisable then
  // has nothing to remove.
  if (!tipGo) return;
  engine::Ref<UIChestButton> self(this);
  // The callback holds a checked reference and does nothing once the cell is gone.
  auto again = [self] {
    if (self) self->RefreshAffordability();
  };
  coinsId_ = PlayerInfo::Instance().onCoinsChanged.Add(again);
  keysId_ = PlayerInfo::Instance().onKeysChanged.Add(again);
}

void UIChestButton::OnDisable() {
  if (coinsId_) PlayerInfo::Instance().onCoinsChanged.Remove(coinsId_);
  if (keysId_) PlayerInfo::Instance().onKeysChanged.Remove(keysId_);
  coinsId_ = keysId_ = 0;
}

void UIChestButton::Update() {
  // Only the free chest needs a check every frame, because its timer can run out while the screen
  // is open.
  if (!_isActive) return;
  ShopManager& shop = ShopManager::Instance();
  if (shop.IsCoolingDownOver()) {
    SetText(freeLbl, Strings::Get(LanguageKey::SHOP_BOX_LABEL_FERR));
    // The collider follows the fill picture: both are on when the chest is ready and off while it
    // cools down. A cell without fillSpr keeps its collider as it is. _type moves between 4,
    // ready, and 5, waiting.
    if (UISprite* f = fillSpr.Get()) {
      f->SetEnabled(true);
      if (auto* c = boxCollider.Get()) c->SetEnabled(true);
    }
    if (auto* t = tipTween.Get()) t->gameObject()->SetActive(true);
    SetText(timeLbl, "");
    _type = 4;
  } else {
    SetText(freeLbl, "");
    if (UISprite* f = fillSpr.Get()) {
      f->SetEnabled(false);
      if (auto* c = boxCollider.Get()) c->SetEnabled(false);
    }
    if (auto* t = tipTween.Get()) t->gameObject()->SetActive(false);
    SetText(timeLbl, shop.GetCoolingDownTime());
    _type = 5;
  }
}

void UIChestButton::OnClick() {
  // The click handlers get no argument, so the chest type has to be stored before they run.
  ShopManager::Instance().chestType = _chestType;
  onClick();
}

std::vector<engine::Renderer*> UIChestButton::ModelRenderers() const {
  GameObject* model = currentChest.Get();
  return model ? model->GetComponentsInChildren<engine::Renderer>(true)
               : std::vector<engine::Renderer*>{};
}

std::vector<engine::ParticleSystem*> UIChestButton::ParticleSystemRenderers() const {
  std::vector<engine::ParticleSystem*> out;
  // Effects that are not set are left out, so callers get no null entries.
  for (const auto* ps : {&fxPs, &shinePs, &glowPs, &xxPs})
    if (engine::ParticleSystem* p = ps->Get()) out.push_back(p);
  return out;
}

void UIChestButton::ShowChestModel() {
  // The parent is switched on before the effect is played.
  SetActive(chestModelParent, true);
  if (auto* p = fxPs.Get()) p->Play();
}

void UIChestButton::HideChestModel() {
  SetActive(chestModelParent, false);
  if (auto* p = fxPs.Get()) p->Stop();
}

// ---- consumable ----

void UIUpgradeButton::Init() {
  const Upgrade* up = Upgrades::upgrades().Find(type);
  if (!up) {
    engine::Log::Error("UIUpgradeButton: no upgrade row for " + engine::EnumName(type), this);
    // Without an upgrade row there is no icon, title or price to show, so the whole cell is
    // hidden.
    gameObject()->SetActive(false);
    return;
  }
  if (UISprite* s = powerupIcon.Get()) s->spriteName = up->iconName;
  RefreshTitle();
  SetText(priceLbl, std::to_string(up->getPrice(0)));
  SetText(haveLbl, std::to_string(PlayerInfo::Instance().GetUpgradeAmount(type)));
}

void UIUpgradeButton::RefreshTitle() {
  const Upgrade* up = Upgrades::upgrades().Find(type);
  if (!up) return;
  std::string text = Upper(Strings::Get(up->name));
  // The score booster's name is a format text that takes its duration. The cast drops the
  // fraction, so 12.5 is shown as 12.
  if (type == PropType::scorebooster)
    text = TextColor::Format(
        text, {std::to_string(static_cast<int>(PlayerInfo::Instance().GetPowerupDuration(type)))});
  SetText(titleLbl, text);
}

void UIUpgradeButton::RefreshUpgrade() {
  SetText(haveLbl, std::to_string(PlayerInfo::Instance().GetUpgradeAmount(type)));
}

void UIUpgradeButton::OnEnable() {
  engine::Ref<UIUpgradeButton> self(this);
  // This event does not say which amount changed, so each cell reads its own again. The tier event
  // matters only to the score booster, the one title that contains a duration.
  amountId_ = PlayerInfo::Instance().onPowerupAmountChanged.Add([self] {
    if (self) self->RefreshUpgrade();
  });
  tierId_ = PlayerInfo::Instance().onPowerupTireChanged.Add([self](PropType t) {
    if (self && t == PropType::scorebooster && self->type == PropType::scorebooster)
      self->RefreshTitle();
  });
}

void UIUpgradeButton::OnDisable() {
  PlayerInfo::Instance().onPowerupAmountChanged.Remove(amountId_);
  PlayerInfo::Instance().onPowerupTireChanged.Remove(tierId_);
  amountId_ = tierId_ = 0;
}

void UIUpgradeButton::OnClick() {
  if (const Upgrade* up = Upgrades::upgrades().Find(type))
    if (UISprite* s = powerupIcon.Get()) s->spriteName = up->iconName;
  PurchaseHandler::Instance().PurchaseUpgrade(type, true, this);
}

void UIUpgradeButton::PurchaseSuccessful() {
  // The grant is the purchase: it reaches the files now.
  PlayerInfo::Instance().SaveIfDirty();
  RefreshUpgrade();
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

// ---- menu button ----

void BoxHelper::OnEnable() {
  SetText(freeLbl, Strings::Get(LanguageKey::SHOP_BOX_LABEL_FERR));
  // popindex picks the label here and the screen in OnClick: 2 stands for the upgrades, 1 for the
  // shop. Other values leave the label alone and open nothing.
  if (popindex == 2) SetText(lbl, Strings::Get(LanguageKey::UPGRADES_TITLE));
  if (popindex == 1) SetText(lbl, Strings::Get(LanguageKey::SHOP_TITLE_LAB));
  bool ready = ShopManager::Instance().IsCoolingDownOver();
  SetActive(tipGo, ready);
  // With no free chest waiting, the button returns to its normal size whatever scale it was left
  // at.
  if (!ready) transform()->SetLocalScale({1, 1, 1});
}

void BoxHelper::OnClick() {
  GameObject* tip = tipGo.Get();
  // Has to be set before the screen is pushed, since the shop reads it to place its list. A
  // visible tip asks for position 3, otherwise the list starts at position 0.
  ShopManager::Instance().barIndex = tip && tip->ActiveSelf() ? 3 : 0;
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  if (popindex == 2) c->PushScreen("UpgradesUI_shop");
  if (popindex == 1) c->PushScreen("CoinsUI_shop");
}

// ---- screen ----

void UIShopScreen::Init() {
  UIBaseScreen::Init();
  InitializeCoinbox(true, true, true, true, true, false);
  UIScreenController* c = UIScreenController::Instance();
  // 1280 stands in for the active height when there is no UI root. The clip area is 200 units
  // lower than that height.
  float active = 1280;
  if (c && c->root.Get()) active = static_cast<float>(c->root->ActiveHeight());
  float a = active - 200;
  if (engine::ui::UIScrollView* sv = scrollView.Get()) {
    if (auto* panel = sv->gameObject()->GetComponent<engine::ui::UIPanel>()) {
      // With a UI root the width is the screen's pixel width turned into UI units; 720 serves
      // without one.
      float width = 720;
      if (c && c->root.Get())
        width = c->root->PixelSizeAdjustment() * static_cast<float>(engine::Screen::Width());
      // For a height of 1280, a is 1080. The region is centred on its offset of -540, so it spans
      // -1080 to 0 and its upper edge lies at the panel's origin.
      panel->baseClipRegion = {0, 0, width, a};
      panel->clipOffset = {0, -a / 2};
      sv->transform()->SetLocalPosition({0, a / 2, 0});
    }
  }
  // Both start positions are recorded before InitCells is started, because it moves the table and
  // the promotion block back to them.
  if (auto* t = table.Get()) tableStart_ = t->transform()->LocalPosition();
  if (GameObject* g = promotionManager.Get()) promotionStart_ = g->transform()->LocalPosition();
  StartCoroutine("InitCells", InitCells());
}

engine::Routine UIShopScreen::InitCells() {
  if (auto* b = bar.Get()) b->SetValue(0);
  // Init makes new chest models, so AfterShow has to fit them to the clip area again.
  hasAdaped = false;
  // The list back at the top of its clip area; the table where its rows start.
  if (auto* t = table.Get()) t->transform()->SetLocalPosition(tableStart_);
  if (GameObject* p = promotionManager.Get()) p->transform()->SetLocalPosition(promotionStart_);
  if (auto* sv = scrollView.Get()) sv->transform()->SetLocalPosition({0, 0, 0});
  // There is always a first entry, the top of the list at 0, which Target falls back on.
  if (absolutes.empty()) absolutes.push_back(0);
  absolutes[0] = 0;
  engine::Ref<UIShopScreen> self(this);
  for (auto& cell : uiChestButtons)
    if (UIChestButton* b = cell.Get()) {
      b->Init();
      // A click reaches OnButtonClick only after the cell has stored its chest type. The checked
      // reference covers a screen that is already gone.
      b->RegisterOnClickEvent([self] {
        if (self) self->OnButtonClick();
      });
    }
  // These two blocks are hidden and destroyed ahead of Reposition, which then lays out the rows
  // that remain.
  for (auto* g : {&coinParent, &keyParent})
    if (GameObject* go = g->Get()) {
      go->SetActive(false);
      engine::Destroy(go);
    }
  for (auto& b : uiUpgradeButtons)
    if (UIUpgradeButton* u = b.Get()) u->Init();
  if (auto* t = table.Get()) t->Reposition();
  co_await engine::NextFrame();
  // Up to tutorial step 1 the chest timer is set anew here, one frame later; at step 2 Show ends
  // the waiting.
  if (PlayerInfo::Instance().tutorialStep() <= 1) ShopManager::Instance().SetNewTime();
}

void UIShopScreen::OnEnable() {
  if (ListTitleComponentHelper* t = upgradeTitle.Get())
    t->Setup(Strings::Get(LanguageKey::ListTitle_label_05),
             Strings::Get(LanguageKey::PROP_DESCRIPTION));
  // The cells do not listen for tier changes while disabled, so the score booster's duration may
  // be out of date when the screen comes back.
  for (auto& b : uiUpgradeButtons)
    if (UIUpgradeButton* u = b.Get()) u->RefreshTitle();
}

void UIShopScreen::Show() {
  UIScreenController* c = UIScreenController::Instance();
  // At tutorial step 2 the free chest must be ready to open, so the waiting ends before the base
  // Show and the cell refresh.
  if (PlayerInfo::Instance().tutorialStep() == 2) {
    ShopManager::Instance().ForceCoolingDownOver();
    if (c) c->ReadyTutorial();
  }
  UIBaseScreen::Show();
  PlayerInfo& p = PlayerInfo::Instance();
  // A one-time request: the flag is cleared once the smooth move has been set up.
  if (p.resetscrollviewCoinUI) {
    ResetScrollViewSmooth();
    p.resetscrollviewCoinUI = false;
  }
  for (auto& cell : uiChestButtons)
    if (UIChestButton* b = cell.Get()) b->Refresh();
  for (auto& b : uiUpgradeButtons)
    if (UIUpgradeButton* u = b.Get()) u->RefreshUpgrade();
  // Before the first fitting the jump is left to AfterShow.
  if (hasAdaped) ResetScrollViewImmediately();
}

void UIShopScreen::AfterShow() {
  // Fitting is needed once per run of InitCells, which clears the flag; later shows skip it.
  if (!hasAdaped) {
    FitChestModels();
    hasAdaped = true;
  }
  if (PlayerInfo::Instance().tutorialStep() != 2) ResetScrollViewImmediately();
}

void UIShopScreen::FitChestModels() {
  // The list's clip range in the UI root's units (centre x, centre y, width, height), with the
  // root's active height: what the drawing's -1..1 heights are measured in. Flat pictures are
  // cut by the list's panel; 3D models and particle effects by this.
  UIScreenController* c = UIScreenController::Instance();
  engine::ui::UIRoot* root = c ? c->root.Get() : nullptr;
  engine::ui::UIScrollView* sv = scrollView.Get();
  auto* panel = sv ? sv->gameObject()->GetComponent<engine::ui::UIPanel>() : nullptr;
  // Without a root, a panel or the InitAssets object there is nothing to measure or apply, and the
  // models keep the clipping they had.
  if (!root || !panel) return;
  InitAssets* assets = engine::FindObjectOfType<InitAssets>();
  if (!assets) return;
  engine::Vector4 region = panel->baseClipRegion;
  // With the region centred on 0 and an offset of -540 the centre is (0, -540) in the panel's
  // space. It then goes through world space into the root's space. Width and height are passed on
  // unscaled, which relies on panel and root having the same scale.
  engine::Vector3 centre(region.x + panel->clipOffset.x, region.y + panel->clipOffset.y, 0);
  engine::Vector3 at =
      root->transform()->InverseTransformPoint(panel->transform()->TransformPoint(centre));
  engine::Vector4 clip(at.x, at.y, region.z, region.w);
  float height = static_cast<float>(root->ActiveHeight());
  for (auto& cell : uiChestButtons)
    if (UIChestButton* b = cell.Get()) {
      assets->SetChestBox(b->ModelRenderers(), clip, height);
      assets->SetChestBox(b->ParticleSystemRenderers(), clip, height);
    }
}

float UIShopScreen::Target() const {
  int i = ShopManager::Instance().barIndex;
  // An index without an entry falls back to the first one: with three entries, barIndex 3 gives
  // absolutes[0]. An empty list gives 0.
  if (i < 0 || i >= static_cast<int>(absolutes.size())) return absolutes.empty() ? 0 : absolutes[0];
  return absolutes[static_cast<size_t>(i)];
}

void UIShopScreen::ResetScrollViewImmediately() {
  engine::ui::UIScrollView* sv = scrollView.Get();
  if (!sv) return;
  float y = sv->transform()->LocalPosition().y;
  // The move is relative, so the current height is taken off: from 120 to a target of 300 it moves
  // by 180, and a second call then moves by 0.
  sv->MoveRelative({0, Target() - y, 0});
}

void UIShopScreen::ResetScrollViewSmooth() {
  engine::ui::UIScrollView* sv = scrollView.Get();
  if (!sv) return;
  // Holds the distance still to go, not the destination; Update takes each step off it.
  to = {0, Target() - sv->transform()->LocalPosition().y, 0};
  current = {0, 0, 0};
  autoMove = true;
}

void UIShopScreen::Update() {
  if (!autoMove) return;
  engine::ui::UIScrollView* sv = scrollView.Get();
  if (!sv) {
    autoMove = false;
    return;
  }
  // Covers a fixed share of the remaining distance per unit of time, so the speed does not depend
  // on the frame rate. With a strength of 10 and a frame of 0.02 s, t is about 0.181: of 100
  // units, 18.1 are moved and 81.9 remain.
  float t = 1 - std::exp(-strength * engine::Time::DeltaTime());
  engine::Vector3 step{0, to.y * t, 0};
  sv->MoveRelative(step);
  to.y -= step.y;
  if (std::fabs(to.y) <= FLT_MIN) autoMove = false;
}

void UIShopScreen::Hide() {
  // The next opening starts at the top unless the caller sets another position first.
  ShopManager::Instance().barIndex = 0;
  UIBaseScreen::Hide();
}

void UIShopScreen::OnCloseClick() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  // Returns to the front screen if it is already lower in the stack and pushes it only if it is
  // not, which avoids a second copy.
  if (!c->BackToIfBelow("FrontUI")) c->PushScreen("FrontUI");
  c->OnChangedScreen("CoinsUI_shop");
}

void UIShopScreen::OnButtonClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("BoxPreviewPopup");
}
