#pragma once
// The screen of a running game, "IngameUI". Besides showing the run it drives part of it: it
// advances the score every frame (so the score stands still while the screen's object is off),
// runs the resume count-down in real time, charges the double-tap skill gauge and fires the
// skill, announces distance marks and plays the robber-hit feedback. The controller loads it
// once, hidden, and keeps it for the whole app.

#include <cstdint>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "src/run/Game.h"
#include "src/common/RunTypes.h"
#include "src/ui/IngameWidgets.h"
#include "src/ui/UIBaseScreen.h"

class IngameScreen : public UIBaseScreen {
  ENGINE_COMPONENT(IngameScreen)

 public:
  // ---- template references ----
  engine::Ref<engine::ui::UILabel> scoreLabel;
  engine::Ref<engine::Animator> scoreLabelAnimator;
  engine::Ref<engine::ui::UILabel> multiplierLabel;
  engine::Ref<engine::ui::UILabel> coinLabel;
  engine::Ref<engine::ui::UILabel> countdownStartingLabel, countdownLabel;
  engine::Ref<engine::GameObject> pauseButton;
  engine::Ref<engine::GameObject> leanTip;
  engine::Ref<IngameChestPickedHelper> chestPickedHelper;
  engine::Ref<SlideinPowerupHelper> slideinPowerupHelper;
  engine::Ref<UIPowerupHandler> uipowerup;
  // Double-tap skill.
  engine::Ref<engine::ui::UIProgressBar> PowerCenter;
  engine::Ref<engine::GameObject> SkillIconMax, SkillIconAdd, SkillIconUse;
  engine::Ref<engine::GameObject> skillMaxBg;
  engine::Ref<engine::GameObject> TutorialSkill;
  engine::Ref<engine::ui::UISprite> TwinkleObj1, TwinkleObj2, TwinkleObjSkill1, TwinkleObjSkill2;
  engine::Ref<engine::GameObject> SkillGet;
  engine::Ref<engine::ui::UISprite> SkillgetImg;
  engine::Ref<engine::ui::UILabel> SkillgetTex;
  // Weekly token counter.
  engine::Ref<engine::GameObject> TokenShow;
  engine::Ref<engine::ui::UISprite> TokenIcon;
  engine::Ref<engine::ui::UILabel> TokenNum;
  // Robber hits.
  engine::Ref<engine::Animator> hitrobberAni;
  engine::Ref<engine::ui::UILabel> hitrobberLabel;
  engine::Ref<engine::ui::UISprite> robberHitSp;
  engine::Ref<engine::ui::UILabel> HitRobberPoint;
  engine::Ref<engine::GameObject> scorelabelPos;
  engine::AnimationCurve HitrobberPointCurveX, HitrobberPointCurveY, HitrobberPointCurveScale;
  engine::Ref<engine::GameObject> showplane, showplane1;
  // Double taps are accepted (a template may clear it).
  bool isClick = true;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("scoreLabel", scoreLabel);
    a("scoreLabelAnimator", scoreLabelAnimator);
    a("multiplierLabel", multiplierLabel);
    a("coinLabel", coinLabel);
    a("countdownStartingLabel", countdownStartingLabel);
    a("countdownLabel", countdownLabel);
    a("pauseButton", pauseButton);
    a("leanTip", leanTip);
    a("chestPickedHelper", chestPickedHelper);
    a("slideinPowerupHelper", slideinPowerupHelper);
    a("uipowerup", uipowerup);
    a("PowerCenter", PowerCenter);
    a("SkillIconMax", SkillIconMax);
    a("SkillIconAdd", SkillIconAdd);
    a("SkillIconUse", SkillIconUse);
    a("skillMaxBg", skillMaxBg);
    a("TutorialSkill", TutorialSkill);
    a("TwinkleObj1", TwinkleObj1);
    a("TwinkleObj2", TwinkleObj2);
    a("TwinkleObjSkill1", TwinkleObjSkill1);
    a("TwinkleObjSkill2", TwinkleObjSkill2);
    a("SkillGet", SkillGet);
    a("SkillgetImg", SkillgetImg);
    a("SkillgetTex", SkillgetTex);
    a("TokenShow", TokenShow);
    a("TokenIcon", TokenIcon);
    a("TokenNum", TokenNum);
    a("hitrobberAni", hitrobberAni);
    a("hitrobberLabel", hitrobberLabel);
    a("robberHitSp", robberHitSp);
    a("HitRobberPoint", HitRobberPoint);
    a("scorelabelPos", scorelabelPos);
    a("HitrobberPointCurveX", HitrobberPointCurveX);
    a("HitrobberPointCurveY", HitrobberPointCurveY);
    a("HitrobberPointCurveScale", HitrobberPointCurveScale);
    a("showplane", showplane);
    a("showplane1", showplane1);
    a("isClick", isClick);
  }
  static void Methods(engine::MethodTable<IngameScreen>& m);

  // ---- colours ----
  static engine::Color Rgb(int r, int g, int b) {
    return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1);
  }
  const engine::Color SCOREBOOSTER_WHITE = Rgb(255, 255, 255);
  const engine::Color SCOREBOOSTER_ELECTRICBLUE = Rgb(0, 156, 255);
  const engine::Color SCOREBOOSTER_ACTIVE_COLOR = Rgb(191, 233, 253);
  const engine::Color MULTIPLIER_LABEL_ORIGINAL_COLOR = Rgb(255, 219, 0);

  // ---- state ----
  int score = -1;
  float lerpFactor = 0;
  bool _isMultiplierLabelUpdated = false, doLastIteration = false;
  float _countdownSeconds = 3;
  bool _countingDown = false;
  engine::Vector3 _cachedCountdownLabelScale{0, 0, 0};
  bool mTimeStarted = false;
  double mTimeStart = 0;
  double mTimeDelta = 0;
  double mActual = 0;
  float NextShowMeters = 250;
  int RobberHit = 0;
  double HitRobbertime = 0;
  engine::Ref<engine::ui::UILabel> LastRobberPoint;
  engine::Ref<engine::ui::UILabel> HitRobberPoint2;
  // Double-tap skill.
  int tutorialSkill = 0;
  float collectionCoins = 0;
  int LastCoinsNum = 0;
  bool canPlaySound = true;
  double t1 = 0, t2 = 0;
  float SkillTime = 3;
  engine::Ref<engine::ui::UISprite> SkillIcon;

  // ---- the one in-run screen and the skill flags, per world ----
  static IngameScreen* Instance();
  static DoubleSkillType& CurrentSkillType();
  static bool& canUserSkill();
  static bool& inSkillTime();

  // ---- operations ----
  void CountDown();
  void SetPauseButtonVisibility(bool visible);
  void SetBanner(bool on);
  void ShowHitRobber();
  void ShowHitRobberPoint();
  void ResetMultiplierLabelColour();
  void CloseShowMeters() { NextShowMeters = 250; }
  void SetSkillUI(bool reset);
  void FreshSkillGet();
  void FreshSkillGetGem();
  // The mine cut-scene's lean tutorial begins.
  void OnTramcarTutorial();
  bool CountingDown() const { return _countingDown; }

  // The score as the label shows it: six digits at least.
  static std::string FormatScore(int score);
  // The distance mark after one that was passed.
  static float NextMeterMark(float passed);

  void Init() override;
  void Show() override;
  void Hide() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void resetMultiplierLabel();
  void SubscribeGame();
  void OnGameStarted();
  void UpdateBooster();
  void UpdateCountdown();
  void UpdateMeters();
  void UpdateSkill();
  bool DoubleTapBlocked() const;
  void FireSkill();
  void PlaySkillIconAdd();
  engine::Routine HideSkillIconAdd();
  void StopCountdown();
  void SetLabelColour(engine::ui::UILabel* l, engine::Color c);
  void RefreshSkillOnShow();
  void ShowSkillBanner(const std::string& sprite, int amount);
  engine::Routine DelayCloseRobberHIT();
  engine::Routine RobberPointFlight(engine::Ref<engine::ui::UILabel> label, float offsetX);
  engine::Routine CoinLabelFlash();
  engine::Routine EndDoubleSkill(float delay);
  engine::Routine LeanTipRoutine();
  double RealDelta();

  uint64_t multiplierId_ = 0, coinsId_ = 0, chestsId_ = 0, introId_ = 0, freshId_ = 0;
  bool subscribed_ = false;
  // The cut-scene controller's lean-tip event, heard while the screen is enabled.
  engine::Ref<engine::Component> tramcarTutorialSource_;
  uint64_t tramcarTutorialId_ = 0;
  engine::Ref<Game> subscribedGame_;
};
