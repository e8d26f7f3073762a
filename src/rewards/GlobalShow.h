#pragma once
// The season and weekly panels of the mission popup. GlobalShow is the season track: 17 steps
// reached by metres run in the season, one row (GlobalBattlePassItem, "misson_lv1" to
// "misson_lv17") per step with a reward to collect. WeeklyShow is the weekly collection: tokens
// gathered in runs towards one reward. Both read their data from the event server's season and
// pack records; with none (the usual case here) they show their no-data looks.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "src/profile/BattlePassManager.h"
#include "src/profile/CollectionManage.h"

class GlobalShow;

class GlobalBattlePassItem : public engine::Component {
  ENGINE_COMPONENT(GlobalBattlePassItem)

 public:
  engine::Ref<engine::GameObject> Checkmark, collectBtn;
  engine::Ref<engine::ui::UILabel> meters, rewardnum;
  engine::Ref<engine::ui::UISprite> rewardicon;
  engine::Ref<GlobalShow> globalshow;
  int curIdx = 0, getIdx = 0;
  template <class A>
  void Fields(A&) {}
  static void Methods(engine::MethodTable<GlobalBattlePassItem>& m);

  // Step n with c steps reached.
  void Setup(int n, int c);
  // The collect button.
  void Reward();

 private:
  bool found_ = false;
};

class GlobalShow : public engine::Component {
  ENGINE_COMPONENT(GlobalShow)

 public:
  static constexpr int kSteps = 17;
  engine::Ref<engine::GameObject> noNet, noNeticon, Comingsoon, Content;
  engine::Ref<engine::ui::UILabel> TimeCd;
  engine::Ref<engine::GameObject> table;
  engine::Ref<engine::ui::UIProgressBar> sl, moveslider;
  engine::Ref<engine::GameObject> taskPopup;
  engine::Ref<engine::ui::UILabel> zeroM;
  int curIdx = 0;
  bool IsOver = false;
  float sliderfactor = 1;

  template <class A>
  void Fields(A& a) {
    a("noNet", noNet);
    a("noNeticon", noNeticon);
    a("Comingsoon", Comingsoon);
    a("Content", Content);
    a("TimeCd", TimeCd);
    a("table", table);
    a("sl", sl);
    a("moveslider", moveslider);
    a("taskPopup", taskPopup);
    a("zeroM", zeroM);
  }

  static bool IsNewComing();
  static bool IsNeedUpdate();
  // Any of the season, weekly and mission panels runs its slider animation; setting false
  // clears all three, setting true does nothing.
  static bool TaskInMoving();
  static void TaskInMoving(bool value);
  static bool& showInMoving();
  // The mission popup's moving flag, kept with the other two.
  static bool& missionInMoving();
  // Steps reached for the season metres.
  static int ReachedSteps(int meters);
  // The countdown text for r, or "----" (with IsOver set) once it has run out.
  static std::string CountdownText(TimeSpan r, bool& isOver);

  void OnEnable() override;
  void Update() override;
  void RefreshTip();

 private:
  void Refresh();
  engine::Routine Animate(float from, float to);
};

class WeeklyShow : public engine::Component {
  ENGINE_COMPONENT(WeeklyShow)

 public:
  engine::Ref<engine::GameObject> noNet, Content, TimeEnd, ComingSoon, NonetNow, RewardGet_obj,
      collect;
  engine::Ref<engine::ui::UILabel> TimeCd, rewardnum, title, progress, comingson, title_end,
      progress_timeend, rewardnum_timeend;
  engine::Ref<engine::ui::UIProgressBar> sl, sl_timeend;
  engine::Ref<engine::ui::UISprite> rewardicon, rewardicon_timeend, Tokenicon, Tokenicon_end;
  engine::Ref<engine::GameObject> taskPopup;
  bool IsOver = false;

  template <class A>
  void Fields(A& a) {
    a("noNet", noNet);
    a("Content", Content);
    a("TimeEnd", TimeEnd);
    a("ComingSoon", ComingSoon);
    a("NonetNow", NonetNow);
    a("RewardGet_obj", RewardGet_obj);
    a("collect", collect);
    a("TimeCd", TimeCd);
    a("rewardnum", rewardnum);
    a("title", title);
    a("progress", progress);
    a("comingson", comingson);
    a("title_end", title_end);
    a("progress_timeend", progress_timeend);
    a("rewardnum_timeend", rewardnum_timeend);
    a("sl", sl);
    a("sl_timeend", sl_timeend);
    a("rewardicon", rewardicon);
    a("rewardicon_timeend", rewardicon_timeend);
    a("Tokenicon", Tokenicon);
    a("Tokenicon_end", Tokenicon_end);
    a("taskPopup", taskPopup);
  }
  static void Methods(engine::MethodTable<WeeklyShow>& m);

  static bool IsNewComing();
  static bool IsNeedUpdate();
  static bool IsNeedToShow();
  static bool& showInMoving();

  void OnEnable() override;
  void Update() override;
  void Reward();

 private:
  void Refresh();
  void NoDataLook();
  void EndedView();
  const CollectionManage::Pack* pack_ = nullptr;
};
