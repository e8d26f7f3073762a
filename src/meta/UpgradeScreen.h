#pragma once
// The upgrades screen "UpgradesUI_shop": one row per power-up that coins can upgrade, with its
// icon, name, description of the current effect, tier slots and a price button. One row at a
// time, chosen among the lowly upgraded ones, may offer its next tier for a rewarded video;
// the first visit points at the coin-upgrade row and gives its first tier free. Purchases go
// through PurchaseHandler, prices and tier counts come from the upgrade table.

#include <array>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "src/app/OrbisSdkListener.h"
#include "src/common/PropType.h"
#include "src/profile/PurchaseHandler.h"
#include "src/ui/UIBaseScreen.h"

// The row's tier slots: one per tier that can be bought, lit below the current tier.
class UITierHelper : public engine::Component {
  ENGINE_COMPONENT(UITierHelper)

 public:
  PropType _type = PropType::_notset;
  std::string usedAtlas = "UIAtlas";
  bool _hasInited = false;

  template <class A>
  void Fields(A& a) {
    a("usedAtlas", usedAtlas);
  }

  std::vector<engine::Ref<engine::ui::UISprite>> _slots, _activeSlots;

  void SetupTiers(PropType type);
  void ResetTiers();
};

// The row's price button: coins for the next tier, the video offer, or the top-tier mark.
class BuyButtonIngame : public engine::Component, public IPurchaseHandler {
  ENGINE_COMPONENT(BuyButtonIngame)

 public:
  engine::Ref<engine::ui::UISprite> fill;
  engine::Ref<engine::ui::UILabel> freelbl, priceLbl, upgradeLbl;
  engine::Ref<engine::GameObject> showGo, freeGo, buyGo, hideGo;
  engine::Ref<engine::ui::UICollider> btnCollider;
  engine::Ref<engine::ParticleSystem> upgradePs;
  PropType _type = PropType::_notset;
  bool inbuy = true;
  bool _forceBuy = true;
  bool IsFree = false;

  template <class A>
  void Fields(A& a) {
    a("fill", fill);
    a("freelbl", freelbl);
    a("priceLbl", priceLbl);
    a("upgradeLbl", upgradeLbl);
    a("showGo", showGo);
    a("freeGo", freeGo);
    a("buyGo", buyGo);
    a("hideGo", hideGo);
    a("btnCollider", btnCollider);
    a("upgradePs", upgradePs);
    a("IsFree", IsFree);
  }
  static void Methods(engine::MethodTable<BuyButtonIngame>& m) {
    m.Add("OnClick", &BuyButtonIngame::OnClick);
  }

  void initBuyButton(PropType type) { _type = type; }
  void Reload(bool forceBuy, int index);
  void OnClick();
  void FreeRewardClick();
  void AfterUpgrade();
  void PurchaseSuccessful() override;
  void PurchaseFailure() override {}
  void OnFreeRewardCallback(OrbisSdk::AdEventType type, int rewardId);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowNextPrice();
  engine::Routine AfterUpgradeRoutine();
  AdEventSubscription ads_;
  bool upgrading_ = false;
};

// One row of the list.
class UpgradeHelper : public engine::Component {
  ENGINE_COMPONENT(UpgradeHelper)

 public:
  engine::Ref<engine::ui::UISprite> powerupIcon;
  engine::Ref<engine::ui::UILabel> titleLbl, decriptionLbl;
  engine::Ref<BuyButtonIngame> button;
  engine::Ref<UITierHelper> tierHelper;
  engine::Ref<engine::GameObject> Tutoriallab, PriceObj;
  bool _hasInited = false;
  PropType _type = PropType::_notset;

  template <class A>
  void Fields(A& a) {
    a("powerupIcon", powerupIcon);
    a("titleLbl", titleLbl);
    a("decriptionLbl", decriptionLbl);
    a("button", button);
    a("tierHelper", tierHelper);
    a("Tutoriallab", Tutoriallab);
    a("PriceObj", PriceObj);
  }

  void InitPermanent(PropType type);
  void RefreshUpgrade(PropType freeType, int index);
  void RefreshTitle();
  engine::GameObject* GetPriceBtn() const;
  void FreshTutoria(bool show);

  // The row's title: the name in upper case, the score booster's with its whole duration.
  static std::string Title(PropType type);
  // The description of the current effect, with the next-level hint while a tier is left.
  static std::string Description(PropType type);
};

class UpgradeScreen : public UIBaseScreen {
  ENGINE_COMPONENT(UpgradeScreen)

 public:
  static constexpr const char* kScreenName = "UpgradesUI_shop";

  engine::Ref<UpgradeHelper> PermanentPrefab;
  engine::Ref<engine::ui::UITable> _table;
  engine::Ref<engine::ui::UIScrollView> _parentDragPanel;
  engine::Ref<engine::ui::UISprite> Rank;
  engine::Ref<engine::GameObject> close;
  engine::Ref<engine::ui::UIProgressBar> bar;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("PermanentPrefab", PermanentPrefab);
    a("_table", _table);
    a("_parentDragPanel", _parentDragPanel);
    a("Rank", Rank);
    a("close", close);
    a("bar", bar);
  }
  static void Methods(engine::MethodTable<UpgradeScreen>& m);

  std::vector<engine::Ref<UpgradeHelper>> cachedUpgradeHelpers;
  bool _hasInited = false;
  int numberOfObjects = 0;
  engine::Ref<engine::GameObject> UpgradeUpBtn;

  static const std::array<PropType, 10>& powerupPermanent();
  // The row type whose next tier a video may pay; _notset when none is chosen.
  static PropType& freeType();
  static PropType& curFreeType();
  static int& CurFreeVideoIdx();
  // Chooses the free type among the rows at tier 2 or below, at random.
  static void GetFreeType();

  void Init() override;
  void Show() override;
  void Hide() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnUpgradePurchase(PropType type);
  void RefreshTitle(PropType type);
  void OnCloseClick();
  void OnRankClick();

 private:
  void BuildRows();
  void Refresh(PropType free);
  void ShowTutorialUseSkill();
  engine::Routine Delayed(float seconds, int what);
  engine::Event<PropType>::Id upgradeId_ = 0;
  uint64_t tierId_ = 0;
};
