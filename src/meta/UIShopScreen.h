#pragma once
// The shop screen "CoinsUI_shop": a scroll list with a section of chest cells (for coins, for
// keys, for a video, and the free chest on its three-hour wait) and a section of consumables
// bought one at a time for coins. A chest cell opens the chest preview "BoxPreviewPopup", which
// buys or opens it. BoxHelper is a menu button that opens the shop or the upgrades screen and
// marks a ready free chest.

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Event.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITweener.h"
#include "src/common/PropType.h"
#include "src/profile/ChestsData.h"
#include "src/profile/PurchaseHandler.h"
#include "src/ui/UIBaseScreen.h"

namespace engine {
class Renderer;
}  // namespace engine

class ListTitleComponentHelper : public engine::Component {
  ENGINE_COMPONENT(ListTitleComponentHelper)

 public:
  engine::Ref<engine::ui::UILabel> bigLabel, smallLabel;
  template <class A>
  void Fields(A& a) {
    a("bigLabel", bigLabel);
    a("smallLabel", smallLabel);
  }
  void Setup(const std::string& text, const std::string& description);
};

// One chest cell of the shop (and of the chest preview).
class UIChestButton : public engine::Component {
  ENGINE_COMPONENT(UIChestButton)

 public:
  ChestType _chestType = ChestType::Normal;
  engine::Ref<engine::GameObject> chestModelParent;
  engine::Ref<engine::ui::UICollider> boxCollider;
  engine::Ref<engine::ui::UILabel> description, buyPrice, freeLbl, timeLbl, viewLbl, amountTipLbl;
  engine::Ref<engine::GameObject> buyGo, freeGo, viewGo, tipGo;
  engine::Ref<engine::ui::UISprite> buyIcon, fillSpr;
  std::vector<engine::Ref<engine::ui::UISprite>> viewSprs;
  engine::Ref<engine::ui::UITweener> tipTween;
  engine::Ref<engine::GameObject> button;
  engine::Ref<engine::ParticleSystem> fxPs, shinePs, glowPs, xxPs;

  template <class A>
  void Fields(A& a) {
    a("_chestType", _chestType);
    a("chestModelParent", chestModelParent);
    a("boxCollider", boxCollider);
    a("description", description);
    a("buyPrice", buyPrice);
    a("freeLbl", freeLbl);
    a("timeLbl", timeLbl);
    a("viewLbl", viewLbl);
    a("amountTipLbl", amountTipLbl);
    a("buyGo", buyGo);
    a("freeGo", freeGo);
    a("viewGo", viewGo);
    a("tipGo", tipGo);
    a("buyIcon", buyIcon);
    a("fillSpr", fillSpr);
    a("viewSprs", viewSprs);
    a("tipTween", tipTween);
    a("button", button);
    a("fxPs", fxPs);
    a("shinePs", shinePs);
    a("glowPs", glowPs);
    a("xxPs", xxPs);
  }
  static void Methods(engine::MethodTable<UIChestButton>& m) {
    m.Add("OnClick", &UIChestButton::OnClick);
  }

  // 1 coin or key chest, 2 video chest with a video (or a cell without video sprites), 3 video
  // chest without one, 4 free chest ready, 5 free chest waiting.
  int type() const { return _type; }
  ChestType chestType() const { return _chestType; }
  void SetChestType(ChestType t) { _chestType = t; }
  engine::GameObject* Init();
  void Refresh();
  void OnClick();
  uint64_t RegisterOnClickEvent(std::function<void()> f) { return onClick.Add(std::move(f)); }
  void UnregisterOnClickEvent(uint64_t id) { onClick.Remove(id); }
  void ShowChestModel();
  void HideChestModel();
  // The shine, glow and sparkle effects take the colours of the cell's chest kind.
  void ColourEffects();
  // What a clip range fits: the renderers of the chest model and the cell's particle effects.
  std::vector<engine::Renderer*> ModelRenderers() const;
  std::vector<engine::ParticleSystem*> ParticleSystemRenderers() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  engine::Event<> onClick;
  engine::Ref<engine::GameObject> currentChest;
  bool _isActive = false;
  int _type = 0;

 private:
  void RefreshAffordability();
  uint64_t coinsId_ = 0, keysId_ = 0;
};

// A consumable of the shop: one unit for coins at the row's base price.
class UIUpgradeButton : public engine::Component, public IPurchaseHandler {
  ENGINE_COMPONENT(UIUpgradeButton)

 public:
  PropType type = PropType::helmet;
  engine::Ref<engine::ui::UISprite> powerupIcon;
  engine::Ref<engine::ui::UILabel> titleLbl, priceLbl, haveLbl;

  template <class A>
  void Fields(A& a) {
    a("type", type);
    a("powerupIcon", powerupIcon);
    a("titleLbl", titleLbl);
    a("priceLbl", priceLbl);
    a("haveLbl", haveLbl);
  }
  static void Methods(engine::MethodTable<UIUpgradeButton>& m) {
    m.Add("OnClick", &UIUpgradeButton::OnClick);
  }

  void Init();
  void RefreshTitle();
  void RefreshUpgrade();
  void OnClick();
  void PurchaseSuccessful() override;
  void PurchaseFailure() override {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t amountId_ = 0, tierId_ = 0;
};

class BoxHelper : public engine::Component {
  ENGINE_COMPONENT(BoxHelper)

 public:
  engine::Ref<engine::GameObject> tipGo;
  engine::Ref<engine::ui::UILabel> freeLbl, lbl;
  int popindex = 1;  // 1 the shop, 2 the upgrades screen

  template <class A>
  void Fields(A& a) {
    a("tipGo", tipGo);
    a("freeLbl", freeLbl);
    a("lbl", lbl);
    a("popindex", popindex);
  }
  static void Methods(engine::MethodTable<BoxHelper>& m) { m.Add("OnClick", &BoxHelper::OnClick); }

  void OnEnable() override;
  void OnClick();
};

class UIShopScreen : public UIBaseScreen {
  ENGINE_COMPONENT(UIShopScreen)

 public:
  static constexpr const char* kScreenName = "CoinsUI_shop";

  engine::Ref<engine::ui::UIScrollView> scrollView;
  std::vector<float> absolutes;
  engine::Ref<engine::ui::UITable> table;
  engine::Ref<engine::GameObject> promotionManager, close;
  std::vector<engine::Ref<UIChestButton>> uiChestButtons;
  engine::Ref<engine::GameObject> coinParent, keyParent;
  engine::Ref<ListTitleComponentHelper> upgradeTitle;
  std::vector<engine::Ref<UIUpgradeButton>> uiUpgradeButtons;
  engine::Ref<engine::ui::UIProgressBar> bar;
  float strength = 10;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("scrollView", scrollView);
    a("absolutes", absolutes);
    a("table", table);
    a("promotionManager", promotionManager);
    a("close", close);
    a("uiChestButtons", uiChestButtons);
    a("coinParent", coinParent);
    a("keyParent", keyParent);
    a("upgradeTitle", upgradeTitle);
    a("uiUpgradeButtons", uiUpgradeButtons);
    a("bar", bar);
    a("strength", strength);
  }
  static void Methods(engine::MethodTable<UIShopScreen>& m) {
    m.Add("OnCloseClick", &UIShopScreen::OnCloseClick);
  }

  bool hasAdaped = false;
  bool autoMove = false;
  engine::Vector3 current, to;
  float origin = 0;

  void Init() override;
  void Show() override;
  void AfterShow() override;
  void Hide() override;
  void OnEnable() override;
  void Update() override;

  void OnButtonClick();
  void OnCloseClick();
  void ResetScrollViewSmooth();
  void ResetScrollViewImmediately();

 private:
  float Target() const;
  engine::Routine InitCells();
  // Every chest cell's model and effects cut at the list's clip range, once.
  void FitChestModels();
  engine::Vector3 tableStart_, promotionStart_;
};
