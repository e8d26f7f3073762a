#pragma once
// The mission popup "Task_popup" with its three tabs: the missions (the mission list in its
// popup form), the weekly collection and the season. On the mission tab it collects every
// completed mission one after the other; its header shows the player level with a filling
// experience bar. TaskHelper is the main menu's mission button with its badge.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "src/meta/TaskList.h"
#include "src/ui/UIBaseScreen.h"

class TaskPopup : public UIBaseScreen {
  ENGINE_COMPONENT(TaskPopup)

 public:
  ENGINE_NESTED_ENUM(ShowType, int, Mission, Weekly, Golbal)
  static constexpr const char* kPopupName = "Task_popup";

  engine::Ref<TaskList> taskList;
  engine::Ref<engine::ui::UILabel> titleLabel;
  engine::Ref<engine::GameObject> Close;
  engine::Ref<engine::ui::UIProgressBar> levelSlider;
  engine::Ref<engine::ui::UILabel> maxLevel;
  engine::Ref<engine::ui::UISprite> Rank;
  std::vector<engine::Ref<engine::Animator>> TaskChange;
  engine::Ref<engine::GameObject> taskon, weeklyon, globalon;
  engine::Ref<engine::GameObject> taskofftext, weekofftext, globalofftext;
  engine::Ref<engine::GameObject> taskon_list, weeklyon_list, globalon_list;
  engine::Ref<engine::GameObject> weeklyshowtip, globalshowtip;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("taskList", taskList);
    a("titleLabel", titleLabel);
    a("Close", Close);
    a("levelSlider", levelSlider);
    a("maxLevel", maxLevel);
    a("Rank", Rank);
    a("TaskChange", TaskChange);
    a("taskon", taskon);
    a("weeklyon", weeklyon);
    a("globalon", globalon);
    a("taskofftext", taskofftext);
    a("weekofftext", weekofftext);
    a("globalofftext", globalofftext);
    a("taskon_list", taskon_list);
    a("weeklyon_list", weeklyon_list);
    a("globalon_list", globalon_list);
    a("weeklyshowtip", weeklyshowtip);
    a("globalshowtip", globalshowtip);
  }
  static void Methods(engine::MethodTable<TaskPopup>& m);

  // The tab the next show opens (one per world).
  static ShowType& curshowType();
  // True while the mission tab's collection runs.
  static bool& showInMoving();
  // The tab the next show opens for a requested tab and the two badges.
  static ShowType ChooseTab(ShowType requested, bool weeklyDue, bool seasonDue);

  void Init() override;
  void Show() override;
  void Hide() override;
  void GainFocus() override;
  void LooseFocus() override {}
  void AfterShow() override;
  void OnEnable() override;
  void Awake() override;

  void FreshLevel();
  void FreshTip();
  void ShowMission();
  void ShowWeekly();
  void ShowGlobal();
  void ShowTaskChange(int idx);
  void onclickClose();
  void onclickplay();
  void onclickRank();
  // The tab shown now.
  ShowType shownTab() const { return shown_; }

 private:
  void SelectTab(ShowType tab);
  engine::Routine ShowGameOver();
  engine::Routine AutoPayed();
  engine::Routine slerpLevelSlider();
  ShowType shown_ = ShowType::Mission;
};

// The main menu's mission button: opens the popup, and shows its badge when a mission can be
// claimed or a new mission set has arrived (once per set).
class TaskHelper : public engine::Component {
  ENGINE_COMPONENT(TaskHelper)

 public:
  engine::Ref<engine::ui::UISprite> tip;
  engine::Ref<engine::ui::UILabel> lbl;
  engine::Ref<engine::GameObject> anim;  // no operation uses it
  template <class A>
  void Fields(A& a) {
    a("tip", tip);
    a("lbl", lbl);
    a("anim", anim);
  }
  static void Methods(engine::MethodTable<TaskHelper>& m);

  void OnClick();
  void Refresh();
  static bool HasRewardPayeOut();
  bool badgeShown() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t completeId_ = 0, closedId_ = 0;
};
