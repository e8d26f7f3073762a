#pragma once
// The screen after a run, "GameoverUI". It settles the run once: the coin bonus, the final
// score and a new best, the run's chests sent to the chest opening first, then the count-up of
// score and coins, the missions, and the choice between claiming the coins and the
// double-coins video (GameOverNewUI). The restart, rank and menu buttons are plain template
// buttons.

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "src/app/OrbisSdkListener.h"
#include "src/ui/GameOverNewUI.h"
#include "src/ui/GameOverWidgets.h"
#include "src/ui/MissionListView.h"
#include "src/ui/UIBaseScreen.h"

class GameOverScreen : public UIBaseScreen {
  ENGINE_COMPONENT(GameOverScreen)

 public:
  static constexpr const char* kScreenName = "GameoverUI";
  static constexpr const char* kChestPopup = "Box_Open";

  // ---- template references ----
  engine::Ref<engine::ui::UILabel> scoreLabel;
  engine::Ref<NumberSprite> multipleNumber;
  engine::Ref<engine::ui::UILabel> collectedCoinLabel;
  engine::Ref<engine::ui::UILabel> CoinBuff, ScoreBuff;
  engine::Ref<engine::GameObject> showGo;
  engine::Ref<engine::Animator> coinEffectAnr;
  engine::Ref<GameOverNewUI> selectUI;
  engine::Ref<engine::ui::UISprite> hightScoreTip;
  engine::Ref<engine::ui::UILabel> rankLabel, restartLabel;
  engine::Ref<engine::ui::UICollider> fbshareCollider;
  engine::Ref<engine::GameObject> close, close_pos;
  std::vector<engine::Ref<engine::Animator>> TaskChange;
  engine::Ref<engine::Animation> BottomAni;
  engine::Ref<engine::Animator> ScoreAni, TaskAni;
  engine::Ref<engine::GameObject> ScoreBlock, TaskBlock;  // the objects the two animators show
  engine::Ref<engine::GameObject> TaskTitle;
  engine::Ref<MissionListView> taskList;  // the mission block
  engine::Ref<engine::GameObject> newhigh;
  engine::Ref<engine::ui::UIProgressBar> levelSlider;
  engine::Ref<engine::ui::UILabel> maxLevel, allMeters;
  std::vector<engine::Ref<engine::ui::UICollider>> boxcols;
  engine::Ref<LerpTool> lerpTool;
  engine::Ref<engine::ui::UILabel> titleLabel;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("scoreLabel", scoreLabel);
    a("multipleNumber", multipleNumber);
    a("collectedCoinLabel", collectedCoinLabel);
    a("CoinBuff", CoinBuff);
    a("ScoreBuff", ScoreBuff);
    a("showGo", showGo);
    a("coinEffectAnr", coinEffectAnr);
    a("selectUI", selectUI);
    a("hightScoreTip", hightScoreTip);
    a("rankLabel", rankLabel);
    a("restartLabel", restartLabel);
    a("fbshareCollider", fbshareCollider);
    a("close", close);
    a("close_pos", close_pos);
    a("TaskChange", TaskChange);
    a("BottomAni", BottomAni);
    a("ScoreAni", ScoreAni);
    a("TaskAni", TaskAni);
    a("ScoreBlock", ScoreBlock);
    a("TaskBlock", TaskBlock);
    a("TaskTitle", TaskTitle);
    a("taskList", taskList);
    a("newhigh", newhigh);
    a("levelSlider", levelSlider);
    a("maxLevel", maxLevel);
    a("allMeters", allMeters);
    a("boxcols", boxcols);
    a("lerpTool", lerpTool);
    a("titleLabel", titleLabel);
  }
  static void Methods(engine::MethodTable<GameOverScreen>& m);

  // ---- state ----
  int collectedCoinsFrom = 0, collectedCoinsTo = 0, scoreFrom = 0, scoreTo = 0;
  bool countingUpCoins = false;
  bool hasBeenSetupAfterAGame = false;
  bool isNewHighscore = false;
  int finalScore = 0;
  engine::Ref<ScoreCounterSoundPlayer> scoreCounterSoundPlayer;
  static constexpr engine::Color yellow{255 / 255.0f, 223 / 255.0f, 12 / 255.0f, 1};

  // The screen on the controller, when loaded.
  static GameOverScreen* Find();

  void Init() override;
  void Show() override;
  void Hide() override;
  void GainFocus() override;
  void LooseFocus() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The second half of the settling; once per game over.
  void SetupAfterChest();
  bool IsCountingUpCoins() const { return countingUpCoins; }
  void PushNewHighScoreCelebrationScreen(int unused);
  void PushNewHighScoreCelebrationScreen(const std::string& unused);
  // The count-up's length for a number of coins.
  static float CountUpDuration(int coins);
  void RefreshUpgradeTip();
  void RefreshLevelDisplay();
  void ShowFirstRunFinger();

 private:
  void Settle();
  void GoOnToChestsOrSetup();
  engine::Routine ShowGameOver();
  engine::Routine CountUpCoins();
  engine::Routine PlayMissions();
  void OnAdEvent(OrbisSdk::AdEventType type, int id);
  void OnPopupClosed(const std::string& name);

  AdEventSubscription ads_;
  uint64_t popupClosedId_ = 0;
  // The run this screen has settled (the profile's run count), so a return to the screen from
  // a screen pushed over it shows the result again without paying or scoring twice.
  int settledRun_ = -1;
  engine::Ref<engine::GameObject> fingerButton_;
};
