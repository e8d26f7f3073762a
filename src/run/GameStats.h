#pragma once
// The statistics of the current run: score, coins, metres and the counters that missions count,
// the active power-ups with their timers, and a few meta-game flags kept in stored preferences.
// One plain object for the app (per world), reset by the run intro. Most counter setters report
// a mission target to the missions engine; some raise change events for the in-run screen.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/common/PropType.h"
#include "src/profile/TaskTarget.h"

// One running power-up and its time.
struct ActiveProp {
  PropType type = PropType::_notset;
  float timeLeft = 0;
  float timeActivated = 0;
};

class GameStats {
 public:
  static GameStats& Instance();

  // A bool whose every write tells the profile that the score multiplier changed.
  class BoosterFlag {
   public:
    operator bool() const { return value_; }
    BoosterFlag& operator=(bool v);

   private:
    bool value_ = false;
  };

  // ---- events ----
  engine::Event<> OnCoinsChanged, OnScoreChanged, OnJumpsChanged, OnRollsChanged, OnChestsChanged,
      OnCoinsWithHelmetChanged, OnGameOverPlayLotteryCountIncreased;
  engine::Event<float> OnHelmetInCooling;

  // ---- run values ----
  int score() const { return score_; }
  void score(int v) { score_ = v < 0 ? 0 : v; }
  float meters = 0;
  float metersRunLeftTrack = 0, metersRunCenterTrack = 0, metersRunRightTrack = 0, metersFly = 0,
        metersRunGround = 0, metersRunTrain = 0, metersRunStation = 0;
  float meterScore = 0;
  float metersLastUsedForScore = 0;
  int trackChanges = 0;
  int reviveCount = 0;
  float duration = 0;
  int CoinNum = 0;
  bool addGameStateCoin = false;
  bool pausePowerups = false;
  bool PAUSEPOWERUPS() const { return pausePowerups; }
  void PAUSEPOWERUPS(bool v) { pausePowerups = v; }
  float LastCollectZ = 0, LastCurGetCollectNum = 0;
  bool FisrtAfterGameover = false, AutonOpenWeekAndGlobal = false, FirstStartFreerole = false,
       AppstartOpenFreeRole = false, AutoOpenGlobalShow = false;
  int GameoverMenuBackMainTimes = 0;
  BoosterFlag scoreBooster5Activated, scoreBooster10Activated;

  // ---- counters with setters ----
#define GAMESTATS_COUNTER(name) \
  int name() const {            \
    return name##_;             \
  }                             \
  void name(int v);
  GAMESTATS_COUNTER(coins)
  GAMESTATS_COUNTER(jumps)
  GAMESTATS_COUNTER(rolls)
  GAMESTATS_COUNTER(rollsLeftTrack)
  GAMESTATS_COUNTER(rollsCenterTrack)
  GAMESTATS_COUNTER(rollsRightTrack)
  GAMESTATS_COUNTER(rollUnderBarrier)
  GAMESTATS_COUNTER(jumpBarrier)
  GAMESTATS_COUNTER(jumpsOverTrains)
  GAMESTATS_COUNTER(jumpsOverBuses)
  GAMESTATS_COUNTER(jumpsOverCars)
  GAMESTATS_COUNTER(trainHit)
  GAMESTATS_COUNTER(movingTrainHit)
  GAMESTATS_COUNTER(busHit)
  GAMESTATS_COUNTER(movingBusHit)
  GAMESTATS_COUNTER(carHit)
  GAMESTATS_COUNTER(movingCarHit)
  GAMESTATS_COUNTER(flowerBedHit)
  GAMESTATS_COUNTER(barrierHit)
  GAMESTATS_COUNTER(coinsCoinMagnet)
  GAMESTATS_COUNTER(coinsCollectedOnLeftTrack)
  GAMESTATS_COUNTER(coinsCollectedOnCenterTrack)
  GAMESTATS_COUNTER(coinsCollectedOnRightTrack)
  GAMESTATS_COUNTER(coinsInAir)
  GAMESTATS_COUNTER(coinsWithSpringJump)
  GAMESTATS_COUNTER(powerJumperPickups)
  GAMESTATS_COUNTER(saveMeSymbolPickup)
  GAMESTATS_COUNTER(chestPickups)
  GAMESTATS_COUNTER(coinsWithHelmet)
  GAMESTATS_COUNTER(pickedUpPowerups)
  GAMESTATS_COUNTER(shieldPickups)
  GAMESTATS_COUNTER(flypackPickups)
  GAMESTATS_COUNTER(superShoesPickups)
  GAMESTATS_COUNTER(coinMagnetsPickups)
  GAMESTATS_COUNTER(doubleMultiplierPickups)
  GAMESTATS_COUNTER(sprintPickups)
  GAMESTATS_COUNTER(gameOverPlayLotteryCount)
#undef GAMESTATS_COUNTER
  // Stored in allCoinsInFlypack.
  int coinsWithFlypack() const {
    return allCoinsInFlypack;
  }
  void coinsWithFlypack(int v);

  // ---- plain counters ----
  int allCoinsInFlypack = 0, coinsNotTouchingGround = 0, grindedTrains = 0, guardHitScreen = 0,
      guardFallWater = 0, fallIntoWater = 0, superChestPickups = 0;
  int _jumpHighBarrier = 0;
  int jumpHighBarrier() const {
    return _jumpHighBarrier;
  }
  void jumpHighBarrier(int v) {
    _jumpHighBarrier = v;
  }

  // ---- operations ----
  void Reset();
  void ResetScore();
  void CalculateScore();
  void AddScoreForPickup(PropType type);
  static int CoinToScoreConversion(int coins);
  void addCoinNoDounle();

  // Power-up timers.
  std::shared_ptr<ActiveProp> RegisterPowerup(PropType type);
  void UpdatePowerupTimes(float deltaTime);
  void ClearPowerups();
  const std::vector<std::shared_ptr<ActiveProp>>& GetActivePowerups() const {
    return powerups_;
  }
  void RemoveHoverHelmPowerup() {
    ZeroPowerup(PropType::helmet);
  }
  void RemoveShieldPowerup() {
    ZeroPowerup(PropType::shield);
  }
  void RemoveSprintPowerup() {
    ZeroPowerup(PropType::sprint);
  }
  bool HaveSprintPowerUp() const;

  void ReportOneOfEachPowerupIfApplicable(PropType type);
  // True once counted this run; absent until the run's reset made the entry.
  const std::map<PropType, bool>& TaskEachPowerupPickupStatus() const {
    return oneOfEach_;
  }

  static void recordSceneRun(bool IsGameover, int deathTime, int subsceneID, float gametime);

  void FreeRoleVideoLockedIdx(int curidx);
  bool IsRoleVideoLocked(int curIdx) const;
  bool AutoOpenTaskPopup();
  bool AutoOpenFreeRolePopup();

  // ---- stored preferences ----
  static int GameoverTimes();
  static void GameoverTimes(int v);
  static int GlobalActiveMeters();
  static void GlobalActiveMeters(int v);
  static int CurCollectionNum();
  static void CurCollectionNum(int v);
  static int GlobalRewardIdx();
  static void GlobalRewardIdx(int v);
  static bool WeekCollectRewardGet();
  static void WeekCollectRewardGet(bool v);
  // The weekly collection reached its pack's goal (CurCollectionNum at least the pack's cgId);
  // false without a current weekly pack.
  static bool IsCollectFull();
  static std::string WeekLocalKey();
  static void WeekLocalKey(const std::string& v);
  static std::string BattlePassLocalKey();
  static void BattlePassLocalKey(const std::string& v);
  static std::string BattlePassLocalNewComing();
  static void BattlePassLocalNewComing(const std::string& v);
  static std::string WeeklyLocalNewComing();
  static void WeeklyLocalNewComing(const std::string& v);
  static int GameoverFirsTLockjungle();
  static void GameoverFirsTLockjungle(int v);
  static bool GuideNewVersion();
  static void GuideNewVersion(bool v);
  static std::string AutoOpenGlobalShowVersion();
  static void AutoOpenGlobalShowVersion(const std::string& v);
  static bool TodayHaveTryPlayForest();
  static void TodayHaveTryPlayForest(bool v);
  static int GlobalFreeRoleVideoPuzzle();
  static void GlobalFreeRoleVideoPuzzle(int v);
  static bool NewSkillTipShow();
  static void NewSkillTipShow(bool v);

  // Stored preference "tutorialUpgradeSkill": -1 without a profile; 1 when stored 1; once the
  // tutorial is completed 1 if the key was ever stored and 0 if not; before that -1.
  int tutorialUpgradeSkill() const;
  void tutorialUpgradeSkill(int v);

 private:
  void Report(TaskTarget target, int magnitude);
  void Clear(TaskTarget target);
  void PickupCounter(int& field, int v, TaskTarget target, PropType type);
  void ZeroPowerup(PropType type);
  void AddPickupScore(bool asPowerup);

  int score_ = 0;
  int coins_ = 0, jumps_ = 0, rolls_ = 0, rollsLeftTrack_ = 0, rollsCenterTrack_ = 0,
      rollsRightTrack_ = 0, rollUnderBarrier_ = 0, jumpBarrier_ = 0, jumpsOverTrains_ = 0,
      jumpsOverBuses_ = 0, jumpsOverCars_ = 0, trainHit_ = 0, movingTrainHit_ = 0, busHit_ = 0,
      movingBusHit_ = 0, carHit_ = 0, movingCarHit_ = 0, flowerBedHit_ = 0, barrierHit_ = 0,
      coinsCoinMagnet_ = 0, coinsCollectedOnLeftTrack_ = 0, coinsCollectedOnCenterTrack_ = 0,
      coinsCollectedOnRightTrack_ = 0, coinsInAir_ = 0, coinsWithSpringJump_ = 0,
      powerJumperPickups_ = 0, saveMeSymbolPickup_ = 0, chestPickups_ = 0, coinsWithHelmet_ = 0,
      pickedUpPowerups_ = 0, shieldPickups_ = 0, flypackPickups_ = 0, superShoesPickups_ = 0,
      coinMagnetsPickups_ = 0, doubleMultiplierPickups_ = 0, sprintPickups_ = 0,
      gameOverPlayLotteryCount_ = 0;
  std::vector<std::shared_ptr<ActiveProp>> powerups_;
  std::map<PropType, bool> oneOfEach_;
};
