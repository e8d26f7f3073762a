#pragma once
// The footer bar of the menu screens: character, helmet, upgrade and shop buttons, the one of
// the current screen shown filled, with badges for what can be unlocked or upgraded.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

struct FootItem {
  engine::Ref<engine::ui::UISprite> fill;
  engine::Ref<engine::ui::UILabel> arrow;
  engine::Ref<engine::ui::UISprite> fillIcon;
  bool isFilled = true;

  template <class A>
  void Fields(A& a) {
    a("fill", fill);
    a("arrow", arrow);
    a("fillIcon", fillIcon);
  }
  void SetFill(bool on);
};

class UIFooterHandler : public engine::Component {
  ENGINE_COMPONENT(UIFooterHandler)

 public:
  FootItem character, helm, upgrade, store;
  engine::Ref<engine::ui::UISprite> upgrade_unfill;
  // For the character screen, the upgrades screen and the shop, in this order.
  std::vector<engine::Ref<engine::GameObject>> unicon, unfillLab;
  // Badges: character, helmet, upgrade (with a child label "lab").
  std::vector<engine::Ref<engine::ui::UISprite>> tips;
  engine::Ref<engine::GameObject> UpgradeTutorial;

  template <class A>
  void Fields(A& a) {
    a("character", character);
    a("helm", helm);
    a("upgrade", upgrade);
    a("store", store);
    a("upgrade_unfill", upgrade_unfill);
    a("unicon", unicon);
    a("unfillLab", unfillLab);
    a("tips", tips);
    a("UpgradeTutorial", UpgradeTutorial);
  }

  // 1 character, 2 helmet, 3 upgrade, 4 store filled; anything else fills none.
  void OnButtonClick(int selected);
  void OnEnable() override;
  void OnDisable() override;
  void FreshUpgradeTutorial();

 private:
  void RefreshCharacterBadge();
  void RefreshHelmBadge();
  void RefreshUpgradeBadge();
  engine::ui::UISprite* Tip(size_t i) const;
  uint64_t helmId_ = 0, symbolId_ = 0, outfitId_ = 0, levelId_ = 0;
  int upgradeId_ = 0;
};
