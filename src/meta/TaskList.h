#pragma once
// The player's three mission slots, shown in three hosts: the mission popup (inFrontUI), the
// game-over screen (inGameoverUI) and the pause screen (neither). The missions engine decides
// which mission fills a slot and when it is complete; the list draws the slots, animates their
// progress from the value last shown, claims rewards into the profile (by button or
// automatically), counts up the experience each claim brings, raises the level, and drives the
// wait between mission sets with its two skips (a video, or one free skip per profile).

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/TasksData.h"
#include "src/ui/MissionListView.h"

#include "src/ui/FlyHelper.h"

class TaskList : public MissionListView {
  ENGINE_COMPONENT(TaskList)

 public:
  static constexpr int kSlots = 3;
  static constexpr int kSkipRewardId = 17;
  static constexpr const char* kTipTaskSet = "TipTaskSet";

  template <class T>
  using Refs = std::vector<engine::Ref<T>>;

  bool inFrontUI = false;
  bool inGameoverUI = false;
  Refs<engine::GameObject> taskGoes;
  Refs<engine::ui::UILabel> taskDescriptions;
  Refs<engine::GameObject> CompleteGameObjs;
  Refs<engine::ui::UIProgressBar> taskProgressSilders;
  Refs<engine::ui::UILabel> progressLabel;
  Refs<engine::ui::UISprite> getRewardSprite;
  Refs<engine::GameObject> getRewardButtons;
  Refs<engine::ui::UILabel> getRewardLabel;
  Refs<engine::ui::UILabel> taskReward_Coin;
  Refs<engine::ui::UISprite> taskRewardSpr_Coin;
  Refs<engine::ui::UILabel> taskReward_Exp;
  Refs<engine::ui::UISprite> taskRewardSpr_Exp;
  Refs<engine::ParticleSystem> getRewardPar;
  Refs<engine::ParticleSystem> taskGetPs;
  Refs<engine::ui::UICollider> getBtnColliders;
  engine::Ref<engine::GameObject> nextTaskViewGo;
  engine::Ref<engine::ui::UILabel> nextTaskDescription, nextTaskTime;
  engine::Ref<engine::GameObject> freeViewGo;
  Refs<engine::ui::UISprite> freeViewSprs;
  engine::Ref<engine::ui::UITweener> freeViewTween;
  engine::Ref<engine::ui::UILabel> waitNextTaskBtnLabel, adLbl, nextTaskFreeBtnLabel;
  engine::Ref<engine::GameObject> freeGo;
  engine::Ref<Fly> fly;
  engine::Ref<engine::ui::UITexture> headTexture;
  engine::Ref<engine::ui::UILabel> levelLabel, expLabel;
  engine::Ref<engine::ui::UIProgressBar> expSlider;
  engine::Ref<engine::ui::UICollider> closeCollider;

  template <class A>
  void Fields(A& a) {
    a("inFrontUI", inFrontUI);
    a("inGameoverUI", inGameoverUI);
    a("taskGoes", taskGoes);
    a("taskDescriptions", taskDescriptions);
    a("CompleteGameObjs", CompleteGameObjs);
    a("taskProgressSilders", taskProgressSilders);
    a("progressLabel", progressLabel);
    a("getRewardSprite", getRewardSprite);
    a("getRewardButtons", getRewardButtons);
    a("getRewardLabel", getRewardLabel);
    a("taskReward_Coin", taskReward_Coin);
    a("taskRewardSpr_Coin", taskRewardSpr_Coin);
    a("taskReward_Exp", taskReward_Exp);
    a("taskRewardSpr_Exp", taskRewardSpr_Exp);
    a("getRewardPar", getRewardPar);
    a("taskGetPs", taskGetPs);
    a("getBtnColliders", getBtnColliders);
    a("nextTaskViewGo", nextTaskViewGo);
    a("nextTaskDescription", nextTaskDescription);
    a("nextTaskTime", nextTaskTime);
    a("freeViewGo", freeViewGo);
    a("freeViewSprs", freeViewSprs);
    a("freeViewTween", freeViewTween);
    a("waitNextTaskBtnLabel", waitNextTaskBtnLabel);
    a("adLbl", adLbl);
    a("nextTaskFreeBtnLabel", nextTaskFreeBtnLabel);
    a("freeGo", freeGo);
    a("fly", fly);
    a("headTexture", headTexture);
    a("levelLabel", levelLabel);
    a("expLabel", expLabel);
    a("expSlider", expSlider);
    a("closeCollider", closeCollider);
  }
  static void Methods(engine::MethodTable<TaskList>& m);

  // ---- run-time state ----
  std::vector<TaskInfo> _currentTasks;
  int rewardCoinsNum = 0;
  int oriExp = 0, oriLevel = 1;
  engine::Color waitNextTaskBtnLabelOriginColor = engine::Color::White();
  bool hasShowFreeTutrial = false;
  bool hasRewardAd = false;

  // ---- the hosts' face ----
  void Show() override;
  bool TaskNewChange() override;
  engine::Routine TaskPorgressUp(int i) override;
  engine::Routine AutoGetReward(int val) override;
  void freshTask(int idx) override;
  bool CheckPlayerLevel() override;
  bool SlotComplete(int i) const override;

  // ---- buttons ----
  // The claim buttons pass their own name: "Claim1", "Claim2", "Claim3".
  void OnClickGetReward(const std::string& button);
  void OnClickSkipWaitTime();
  void OnClickFree();
  void AfterShow();
  void RefreshTime();
  void RefreshHeadUI();
  void RefreshLevel(int level);
  void AddLevel(int add);
  void RefreshExp(int level, int amount);
  void RefreshContents(bool waiting);
  void FreshtaskContent(int i);

  static int GetTaskStartValue(int idx);
  static void SetTaskStartValue(int idx, int val);
  // The shown count of a one-of-each-power-up mission.
  static int oneOfEach();
  // The slot a claim button stands for, or -1.
  static int SlotOfButton(const std::string& button);
  // Pays a mission's reward into the profile; false for a kind that pays nothing.
  static bool PayReward(const Task& task);

  // A claim's fly-in and count-up are running.
  bool Claiming() const { return claiming_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnFreeView(OrbisSdk::AdEventType type, int id);
  // The next set after a skip or the wait's end.
  void StartNextSet();
  void LabelAndNumberUpdate(int k);
  void LabelAndNumberUpdateNew(int i);
  void SetClaimColliders(bool on);
  engine::Routine WaitFlyStop();
  engine::Routine CountUp(int amount);
  void AddExps(int add);

  AdEventSubscription ads_;
  bool claiming_ = false;
  engine::Ref<engine::GameObject> freeClone_;
};
