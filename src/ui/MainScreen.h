#pragma once
// The main menu "FrontUI": shown when loading has finished and after every run. Each show does
// the day's bookkeeping, decides which popup opens by itself, points the tutorial finger at the
// next button for a new player and refreshes the tips of its buttons. MainScreenTopUI is its top
// bar, MenuSlider its collapsible side menu, TopMenuAnimations the runner's idle on the stage.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "src/ui/MainScreenLinks.h"
#include "src/ui/UIBaseScreen.h"

class TrackPiece;

class MainScreenTopUI : public engine::Component {
  ENGINE_COMPONENT(MainScreenTopUI)

 public:
  engine::Ref<engine::ui::UILabel> coinAmountLabel, keyAmountLabel, levelAmountLabel,
      expAmountLabel;
  engine::Ref<engine::ui::UIProgressBar> expSlider;
  engine::Ref<engine::ui::UITexture> headTexture;
  engine::Ref<engine::GameObject> coinAdd, keyAdd;

  template <class A>
  void Fields(A& a) {
    a("coinAmountLabel", coinAmountLabel);
    a("keyAmountLabel", keyAmountLabel);
    a("levelAmountLabel", levelAmountLabel);
    a("expAmountLabel", expAmountLabel);
    a("expSlider", expSlider);
    a("headTexture", headTexture);
    a("coinAdd", coinAdd);
    a("keyAdd", keyAdd);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Writes every value from the profile.
  void Refresh();

 private:
  void WriteCoins();
  void WriteKeys();
  void WriteLevel();
  void WriteExp();
  void WritePicture();
  uint64_t coinsId_ = 0, keysId_ = 0, levelId_ = 0, expId_ = 0;
  bool subscribed_ = false;
};

class MenuSlider : public engine::Component {
  ENGINE_COMPONENT(MenuSlider)

 public:
  ENGINE_NESTED_ENUM(ScrollDirection, int, Up, Down, Left, Right, Stationary)
  struct MenuTween {
    engine::Ref<engine::Transform> tween;
    engine::Vector3 showLocalPos, hideLocalPos;
    template <class A>
    void Fields(A& a) {
      a("tween", tween);
      a("showLocalPos", showLocalPos);
      a("hideLocalPos", hideLocalPos);
    }
  };

  ScrollDirection direction = ScrollDirection::Down;
  engine::Ref<engine::ui::UISprite> menuBg, menuArrow;
  engine::Ref<engine::ui::UICollider> _menuMask;
  engine::Ref<engine::GameObject> menuTip;
  std::vector<MenuTween> tweens;
  float menuBgHideValue = 2;
  float duration = 2;
  int menuBgInitialValue = 0;

  template <class A>
  void Fields(A& a) {
    a("direction", direction);
    a("menuBg", menuBg);
    a("menuArrow", menuArrow);
    a("_menuMask", _menuMask);
    a("menuTip", menuTip);
    a("tweens", tweens);
    a("menuBgHideValue", menuBgHideValue);
    a("duration", duration);
  }
  static void Methods(engine::MethodTable<MenuSlider>& m) { m.Add("Show", &MenuSlider::Show); }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  // The toggle: collapses a shown menu, expands a collapsed one.
  void Show();
  void Collapse(float t);
  void Expand(float t);
  bool moving() const { return moving_; }

 private:
  void JumpToSavedState();
  void SetBgSize(float v);
  bool Vertical() const {
    return direction == ScrollDirection::Up || direction == ScrollDirection::Down;
  }
  bool created_ = false;
  bool moving_ = false;
};

class TopMenuAnimations : public engine::Component {
  ENGINE_COMPONENT(TopMenuAnimations)

 public:
  std::vector<engine::Ref<engine::GameObject>> starts;
  template <class A>
  void Fields(A& a) {
    a("starts", starts);
  }

  void Start() override;
  void OnDestroy() override;
  void OnMenuScreenShown();
  void OnChangeOnTrackPiece(TrackPiece* oldPiece, TrackPiece* newPiece);
  // The run's intro: the idle stops.
  void OnNewGameStart();

 private:
  engine::GameObject* Decoration() const;
  uint64_t shownId_ = 0, pieceId_ = 0, introId_ = 0;
  bool subscribed_ = false;
};

class MainScreen : public UIBaseScreen {
  ENGINE_COMPONENT(MainScreen)

 public:
  engine::Ref<engine::GameObject> goBtn, goTween, charBtn, charTween, chestBtn, chestTween, taskBtn;
  engine::Ref<engine::ui::UITweener> goAnim, charAnim, chestAnim;
  engine::Ref<MainScreenTopUI> topUI;
  engine::Ref<engine::GameObject> tutorialRoot, finger;
  // The bubbles of the tutorial steps, each named "TutorialTip" + its step.
  std::vector<engine::Ref<engine::GameObject>> tutorialTips;
  std::vector<engine::Ref<engine::GameObject>> gameobjectsToTween;
  engine::Ref<engine::ui::UILabel> rankLabel, achivementLabel, roleLabel, goLabel;
  engine::Ref<engine::GameObject> MapTutorial, TaskTutorial, TaskTips, TaskTipsCanGetReward,
      CharTip, CharNewSkillTip;
  engine::Ref<engine::GameObject> RankButton, RankLockButton, RankTip;
  engine::Ref<engine::ui::UILabel> LockRnakLevelLable;
  engine::Ref<engine::GameObject> tutorialUpdateObj, tutorialRankObj;
  engine::Ref<engine::GameObject> WeeklyButton;
  engine::Ref<engine::ui::UITable> uigiftbtntable_left;
  engine::Ref<engine::GameObject> noticeScrollview;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("goBtn", goBtn);
    a("goTween", goTween);
    a("goAnim", goAnim);
    a("charBtn", charBtn);
    a("charTween", charTween);
    a("charAnim", charAnim);
    a("chestBtn", chestBtn);
    a("chestTween", chestTween);
    a("chestAnim", chestAnim);
    a("taskBtn", taskBtn);
    a("topUI", topUI);
    a("tutorialRoot", tutorialRoot);
    a("finger", finger);
    a("tutorialTips", tutorialTips);
    a("gameobjectsToTween", gameobjectsToTween);
    a("rankLabel", rankLabel);
    a("achivementLabel", achivementLabel);
    a("roleLabel", roleLabel);
    a("goLabel", goLabel);
    a("MapTutorial", MapTutorial);
    a("TaskTutorial", TaskTutorial);
    a("TaskTips", TaskTips);
    a("TaskTipsCanGetReward", TaskTipsCanGetReward);
    a("CharTip", CharTip);
    a("CharNewSkillTip", CharNewSkillTip);
    a("RankButton", RankButton);
    a("RankLockButton", RankLockButton);
    a("LockRnakLevelLable", LockRnakLevelLable);
    a("RankTip", RankTip);
    a("tutorialUpdateObj", tutorialUpdateObj);
    a("tutorialRankObj", tutorialRankObj);
    a("WeeklyButton", WeeklyButton);
    a("uigiftbtntable_left", uigiftbtntable_left);
    a("noticeScrollview", noticeScrollview);
  }
  static void Methods(engine::MethodTable<MainScreen>& m);

  int RankUnlocklevel = 5;
  bool _hasStatisticsPlayerLevel = false;
  int framecount = 0;
  // One per world.
  static bool& show_TaskTipsCanGetReward();
  static bool& GoBtnTutorial_noBoxFree();

  void Init() override;
  void Show() override;
  void Hide() override;
  void GainFocus() override;
  void LooseFocus() override;
  void OnEnable() override;
  void Update() override;

  // Template-bound actions.
  void TapStartOnClick();
  void OpenTaskweekly();
  void OnCoinPlusClick() {}
  void OnKeyPlusClick() {}
  void ForcefreshFreeRole() {}
  void ShowTutorialCharacterScreenPanelClose();

 private:
  void RefreshTips();
  void RefreshRankButtons();
  void DailyReset();
  void ShowTutorialHints();
  void DestroyOverlay();
  // A finished mission at step 3: step 4, with the missions' tutorial pop-up.
  void EnterMissionsStep();
  // Shows the bubble of the step (none for a step without one) and hides the others.
  void ShowStepTip(int step);
  bool OverlayExists() const { return tutorialRoot.Get() != nullptr; }
  void PointFinger(engine::GameObject* button, main_screen_links::Finger which);
  // The button cloned above the controller's tutorial overlay with the finger on it; a click
  // on the clone shows the original again and runs onClone.
  void CloneButtonFinger(engine::GameObject* button, void (MainScreen::*onClone)());
  void OnCharCloneClicked();
  void OnGoCloneClicked();
  float ActiveHeight() const;
  engine::Routine TutorialRoutine();
  engine::Ref<engine::GameObject> clone_, cloneOriginal_;
};
