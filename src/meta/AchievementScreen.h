#pragma once
// The achievements screen "AchievementScreen": every achievement with its icon, text, progress
// and reward, claimable ones first, then those in progress, then those claimed. A claim pays
// through the grant-and-show reward service and marks the achievement claimed in the profile;
// the row turns to claimed once the reward popup is collected.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "src/ui/ScrollViewRecycle.h"
#include "src/ui/UIBaseScreen.h"

class AchievementCell : public engine::Component {
  ENGINE_COMPONENT(AchievementCell)

 public:
  engine::Ref<engine::ui::UISprite> fillWhilte, fillGreen, iconSpr;
  engine::Ref<engine::ui::UILabel> context, progressLabel;
  engine::Ref<engine::ui::UIProgressBar> progressSlider;
  engine::Ref<engine::GameObject> getRewardBtn, hasGetReward;
  engine::Ref<engine::ui::UISprite> getRewardSpr;
  engine::Ref<engine::ui::UILabel> getRewardLbl;
  engine::Ref<engine::ui::UISprite> rewardIconSpr;
  engine::Ref<engine::ui::UILabel> rewardLbl;
  engine::Ref<engine::ui::UICollider> bCollider;
  engine::Color unColor{0.55f, 0.6f, 0.68f, 1};
  engine::Color getColor = engine::Color::White();
  // The claim button's tint while the achievement is not complete.
  engine::Color lockedTint{0, 1, 1, 1};
  int index = -1;

  template <class A>
  void Fields(A& a) {
    a("fillWhilte", fillWhilte);
    a("fillGreen", fillGreen);
    a("iconSpr", iconSpr);
    a("context", context);
    a("progressLabel", progressLabel);
    a("progressSlider", progressSlider);
    a("getRewardBtn", getRewardBtn);
    a("hasGetReward", hasGetReward);
    a("getRewardSpr", getRewardSpr);
    a("getRewardLbl", getRewardLbl);
    a("rewardIconSpr", rewardIconSpr);
    a("rewardLbl", rewardLbl);
    a("bCollider", bCollider);
    a("unColor", unColor);
    a("getColor", getColor);
    a("lockedTint", lockedTint);
  }
  static void Methods(engine::MethodTable<AchievementCell>& m);

  // Row state of achievement n: 1 claimable, 2 in progress, 3 claimed.
  static int GetState(int n);
  // The progress text of a row filled afresh: a clamped percentage.
  static std::string Percent(int progress, int aim);

  void RefreshUI(int index);
  void RefreshSlider();
  void ResetBtn();
  void OnClick();

  void Awake() override;

 private:
  engine::Ref<engine::ui::UITweener> ts_;
};

class AchievementScrollView : public ScrollViewRecycle<AchievementCell, int> {
  ENGINE_COMPONENT(AchievementScrollView)

 public:
  template <class A>
  void Fields(A& a) {
    ScrollViewRecycle::Fields(a);
  }
  void RefreshUI(int cellIndex, int achievement) override;
};

class AchievementScreen : public UIBaseScreen {
  ENGINE_COMPONENT(AchievementScreen)

 public:
  engine::Ref<engine::ui::UILabel> titleLbl;
  engine::Ref<AchievementScrollView> scrollView;
  engine::Ref<engine::GameObject> table;
  engine::Ref<engine::GameObject> achievementCellPrefab;  // an inactive row in the template

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("scrollView", scrollView);
    a("table", table);
    a("achievementCellPrefab", achievementCellPrefab);
  }
  static void Methods(engine::MethodTable<AchievementScreen>& m);

  std::vector<engine::Ref<AchievementCell>> achievementCells;
  std::vector<int> orders;

  // Claimable in ascending number, then in progress, then claimed.
  static std::vector<int> Order(int count);

  void Init() override;
  void Show() override;
  void OnBackClick();

 private:
  void InitCell();
  void RefreshOrder();
};
