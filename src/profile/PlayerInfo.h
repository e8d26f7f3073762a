#pragma once
// The player profile: everything the game remembers about the player between launches, saved
// in sealed rotating slot files. One instance per world, reached through Instance().
//
// Properties are pairs: name() reads, name(value) writes. Writers clamp, mark the profile dirty
// and raise the events as each group below says; the file is written only by SaveIfDirty.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "src/profile/Helmets.h"
#include "src/common/PropType.h"
#include "src/profile/CelebrationReward.h"
#include "src/profile/Characters.h"
#include "src/profile/ChestsData.h"
#include "src/profile/DateTime.h"
#include "src/profile/Statistics.h"
#include "src/common/OrderedMap.h"
#include "src/common/EnvType.h"

class BinaryReader;
namespace engine {
class Object;
}
struct PrizeEntryTemplate;

class PlayerInfo {
 public:
  // Names of the saved values; the names are the keys of the save file.
  ENGINE_NESTED_ENUM(
      Key, int, AmountOfCoins = 0, HighestScore = 1, DailyLandingPayedOut = 6, CurrentCharacter = 7,
      CurrentMissionSet = 8, CurrentMissionSetProgress = 9, CollectedCharacterTokens = 10,
      TranscendByLeadborad = 11, TutorialCompleted = 12, TutorialStep = 13, DailyLandingInRow = 17,
      MissionCompletedSum = 18, NumberOfRunsSinceLastGuideline = 19, AutoShowChangePlayerName = 20,
      HasFacebookLogin = 21, HasShownPlayerMenuPopup = 22, ShouldShownPlayerMenuPopup = 23,
      FirstGameOverNoRemind = 24, HasShownMission1Popup = 25, HasRated = 26, HasTaskCompleted = 27,
      DailyLandingLastPayoutDayOfYear = 29, HasScoreboosterTutorial = 30,
      HasHoverboardsBeenSeen = 31, UnlockedHoverboardTypes = 32, CurrentHoverboard = 33,
      HasCharacterBeenSeen = 37, AmountOfKeys = 39, OpenFreeChestCount = 40, CompleteTaskCount = 41,
      CharacterThemesUnlocked = 43, CharacterLastSelectedThemes = 44, CharacterThemesSeen = 45,
      PendingRewards = 46, GameOverDoubleConfirnNoRemind = 47, NumberOfRuns = 48, Stats = 49,
      FirstInstallDate = 51, HasFreeToNextTaskSet = 52, AmountOfGameChestesOpened = 53,
      LotteryRemainCount = 54, LotteryLastDateTime = 55, ShowTrialPopupCount = 56,
      LastShowFreeUpgradeDate = 57, FreeUpgradeCount = 58, MenuSliderShow = 59,
      AchievementProgress = 61, AchievementRewardPayedOut = 62, GameOverFullAdCount = 63,
      GameOverFullAdLastDate = 64, ForceNextCityOrder = 65, GameOverUITryCount = 66,
      GameOverUITryNextTime = 67, LastPlayTime = 68, UpdateRewardIndex = 69, UpdateFromLastApp = 70,
      LastPushLocalNotificationDateTime = 71, Version = 72, AmountOfOpenGameApp = 73,
      LastOpenGameDateTime = 74, WallWalkTutorialCount = 75, GameOverDoubleCoinViewCycleCount = 76,
      DonotClickGameOverDoubleCoinViewCount = 77, IsNewPlayer = 78,
      LastGameOverDoubleCoinViewDate = 79, LastClearSingleUserDateTime = 80,
      LastSendSingerUserAverageTime = 81, LastSendDayAveragePlayTime = 82, OpenAppCountDaily = 83,
      PlayOnceTimes = 84, PlayDailyTimes = 85, PlayerLevelTimes = 86,
      GameOverDoubleCoinsShowCountOneDay = 87, GameOverDoubleCoinsShowCountTwoDay = 88,
      GameOverDoubleCoinsShowCountLastDay = 89, WatchDoublePlayerLevel = 90, PlayerLevel = 91,
      LastGameOverDoubleCoinsDateTime = 92, UpdateDateTime = 93, CurrentTrialProgress = 94,
      CurrentTrialIndex = 95, TotalTrialDays = 96, LotteryFreeCount = 97,
      LotteryFreeLastDateTime = 98, AmountOfLevel = 99, AmountOfExp = 100, LevelTaskComplete = 101,
      TaskRewardPayedOut = 102, HasHeadStartTutorial = 103, DailyLandingTrigger = 104,
      WatchFreeVideoTime = 105, HasLeanTutorial = 107)

  static constexpr int kMissionSlots = 3;
  static constexpr int kMaxBalance = 2147483647;

  // The profile of the current world, created and loaded on first use (after the character
  // table is loaded). While it is being loaded, this answers the profile being loaded.
  static PlayerInfo& Instance();
  // The profile when one exists or is being loaded; never creates one.
  static PlayerInfo* TryInstance();
  // Forgets the current world's profile (tests, and a reload after the save folder changed).
  static void ResetInstance();

  PlayerInfo(const PlayerInfo&) = delete;
  PlayerInfo& operator=(const PlayerInfo&) = delete;

  // ---- saving ----
  // Writes when the profile or its statistics are dirty. During loading the write waits until
  // the load has ended.
  void SaveIfDirty();
  void Save();
  bool IsDirty() const { return _dirty; }
  // True while a save file that exists could not be read at start (an I/O or permission
  // error): the game plays on new-player values and writes no file, so that the next start
  // finds the old profile untouched.
  bool SavingHeld() const { return !heldBy_.empty(); }
  static std::string GetSavePath();
  // The payload Save writes (also what the benchmarks and tests compare).
  std::string BuildPayload() const;
  // The pending-reward text: each record's text followed by ";", the last ";" left out; and
  // back, one record per non-empty piece (a record that does not parse whole is dropped).
  static std::string GetStringFromRewards(const std::vector<CelebrationReward>& rewards);
  static std::vector<CelebrationReward> GetRewardsFromString(std::string_view text);
  static void LogError(const std::string& message, const engine::Object* context = nullptr);
  static void LogWarning(const std::string& message, const engine::Object* context = nullptr);
  // Whether a payload reads as a profile (tools, fuzzing); the current profile is not touched.
  static bool ReadsAsProfile(const std::string& payload);

  // ---- balances: clamped to 0..2147483647, always dirty, then the event ----
  int amountOfCoins() const { return amountOfCoins_; }
  void amountOfCoins(int64_t v);
  int amountOfKeys() const { return amountOfKeys_; }
  void amountOfKeys(int64_t v);
  int amountOfExp() const { return amountOfExp_; }
  void amountOfExp(int64_t v);
  // Additions that saturate instead of overflowing.
  void AddCoins(int64_t delta) { amountOfCoins(static_cast<int64_t>(amountOfCoins_) + delta); }
  void AddKeys(int64_t delta) { amountOfKeys(static_cast<int64_t>(amountOfKeys_) + delta); }
  void AddExp(int64_t delta) { amountOfExp(static_cast<int64_t>(amountOfExp_) + delta); }
  // 1..999; every call uploads the level, sends "level_up" and raises onLevelChanged.
  int amountOfLevel() const { return amountOfLevel_ < 1 ? 1 : amountOfLevel_; }
  void amountOfLevel(int64_t v);

  // ---- always dirty, no change test ----
#define PLAYERINFO_ALWAYS(T, name) \
  T name() const {                 \
    return name##_;                \
  }                                \
  void name(T v) {                 \
    name##_ = std::move(v);        \
    MarkDirty();                   \
  }
  PLAYERINFO_ALWAYS(bool, waitingNextTaskSet)
  PLAYERINFO_ALWAYS(int, watchFreeVideoTime)
  PLAYERINFO_ALWAYS(int, Version)
  PLAYERINFO_ALWAYS(int, OpenGameAppAmount)
  PLAYERINFO_ALWAYS(DateTime, firstInstallDate)
  PLAYERINFO_ALWAYS(bool, hasFreeToNextTaskSet)
  PLAYERINFO_ALWAYS(bool, hasFacebookLogin)
  PLAYERINFO_ALWAYS(DateTime, lastPlayDate)
  PLAYERINFO_ALWAYS(int, playOnceTimes)
  PLAYERINFO_ALWAYS(int, playDailyTimes)
  PLAYERINFO_ALWAYS(int, playerLevelTimes)
#undef PLAYERINFO_ALWAYS

  // ---- dirty only when the value changes ----
#define PLAYERINFO_CHANGED(T, name) \
  T name() const {                  \
    return name##_;                 \
  }                                 \
  void name(T v) {                  \
    if (name##_ == v) return;       \
    name##_ = std::move(v);         \
    MarkDirty();                    \
  }
  PLAYERINFO_CHANGED(int, updateRewardIndex)
  PLAYERINFO_CHANGED(int, lotteryFreeRemainCount)
  PLAYERINFO_CHANGED(int, lotteryWatchViewRemainCount)
  PLAYERINFO_CHANGED(int, donotClickGameOverDoubleCoinViewCount)
  PLAYERINFO_CHANGED(int, currentTrialIndex)
  PLAYERINFO_CHANGED(int, totalTrialDays)
  PLAYERINFO_CHANGED(int, showTrialPopupCount)
  PLAYERINFO_CHANGED(int, amountOfGameChestesOpened)
  PLAYERINFO_CHANGED(bool, transcendByLeadborad)
  PLAYERINFO_CHANGED(bool, hasScoreboosterTutorial)
  PLAYERINFO_CHANGED(Characters::CharacterType, currentCharacter)
  PLAYERINFO_CHANGED(Helmets::HelmType, currentHelmet)
  PLAYERINFO_CHANGED(bool, menuSliderShow)
  PLAYERINFO_CHANGED(int, gameOverDoubleCoinsShowCountLastDay)
  PLAYERINFO_CHANGED(int, watchDoublePlayerLevel)
  PLAYERINFO_CHANGED(int, numberOfRuns)
  PLAYERINFO_CHANGED(bool, updateFromLastApp)
  PLAYERINFO_CHANGED(bool, gameOverDoubleConfirmNoRemind)
  PLAYERINFO_CHANGED(bool, firstGameOverNoRemind)
  PLAYERINFO_CHANGED(int, openAppCountDaily)
  PLAYERINFO_CHANGED(bool, hasRated)
  PLAYERINFO_CHANGED(bool, shouldShowPlayerMenuPopup)
  PLAYERINFO_CHANGED(bool, hasTaskCompleted)
  PLAYERINFO_CHANGED(int, gameoverUITryCount)
  PLAYERINFO_CHANGED(DateTime, gameoverUITryNextTime)
  PLAYERINFO_CHANGED(bool, isNewPlayer)
  PLAYERINFO_CHANGED(int, gameOverFullAdCount)
  PLAYERINFO_CHANGED(DateTime, gameOverFullAdDate)
  PLAYERINFO_CHANGED(EnvType, forceNextEnvType)
  PLAYERINFO_CHANGED(bool, hasHeadStartTutorial)
  PLAYERINFO_CHANGED(bool, hasLeanTutorial)
  PLAYERINFO_CHANGED(int, tutorialStep)
  PLAYERINFO_CHANGED(bool, autoShowChangePlayerName)
  PLAYERINFO_CHANGED(bool, hasShownPlayerMenuPopup)
#undef PLAYERINFO_CHANGED

  // True only when the stored flag is set and the tutorial step is above 4.
  bool tutorialCompleted() const {
    return _tutorialCompleted && tutorialStep_ > 4;
  }
  void tutorialCompleted(bool v);

  // ---- clamped at 0, dirty when changed ----
  int openFreeChestCount() const {
    return openFreeChestCount_;
  }
  void openFreeChestCount(int v);
  int completeTaskCount() const {
    return completeTaskCount_;
  }
  void completeTaskCount(int v);

  // ---- special accessors ----
  // Stores min(value, 3) when the value differs; the test uses the unclamped value.
  int playerLevel() const {
    return playerLevel_;
  }
  void playerLevel(int v);
  // Only ever raises the best score.
  int highestScore() const {
    return highestScore_;
  }
  void highestScore(int v);
  // Not saved; a change raises onScoreMultiplierChanged.
  bool doubleScore() const {
    return doubleScore_;
  }
  void doubleScore(bool v);
  // A stored 0 reads as currentTaskSet + 1 (and is kept); the writer makes no dirty mark.
  int taskCompletedSum();
  void taskCompletedSum(int v) {
    taskCompletedSum_ = v;
  }
  // The selected outfit of the current character.
  int currentThemeIndex() const;
  void currentThemeIndex(int v);
  int currentTaskSet() const {
    return currentTaskSet_;
  }
  // Plain stores, no dirty mark.
  Statistics& stats() {
    return stats_;
  }
  const Statistics& stats() const {
    return stats_;
  }
  void stats(Statistics s) {
    stats_ = std::move(s);
  }
  const std::optional<CelebrationReward>& lastAddedReward() const {
    return lastAddedReward_;
  }
  void lastAddedReward(std::optional<CelebrationReward> r) {
    lastAddedReward_ = std::move(r);
  }
  const std::vector<CelebrationReward>& pendingRewards() const {
    return pendingRewards_;
  }
  void pendingRewards(std::vector<CelebrationReward> list);
  const OrderedMap<Helmets::HelmType, bool>& helmetUnlockStatus() const {
    return _helmetUnlockStatus;
  }
  const OrderedMap<Helmets::HelmType, bool>& hasHelmetBeenSeen() const {
    return _hasHelmetBeenSeen;
  }
  const OrderedMap<Characters::CharacterType, bool>& hasCharacterBeenSeen() const {
    return _hasCharacterBeenSeen;
  }
  const std::vector<int>& collectedCharacterTokens() const {
    return _collectedCharacterTokens;
  }
  const OrderedMap<PropType, int>& upgradeAmounts() const {
    return _upgradeAmounts;
  }
  const OrderedMap<PropType, int>& upgradeTiers() const {
    return _upgradeTiers;
  }

  // ---- memory only ----
  int GlobalRank = -1;
  int VipRank = -1;
  int RankUnlockLevel = 5;
  int newMapUnlockLevel = 10;
  bool resetscrollviewCoinUI = false;
  // The environment of the track last created (set by the track registry).
  static EnvType currentScene();
  static void currentScene(EnvType env);

  // ---- kept in stored preferences, read and written at every access ----
  static bool TutorialForest();
  static void TutorialForest(bool v);
  static int MyScoringChallengeScore();
  static void MyScoringChallengeScore(int v);
  static int GameDoubleVideoTimes();
  static void GameDoubleVideoTimes(int v);
  static int GameFreeRoleVideoAmoutTimes();
  static void GameFreeRoleVideoAmoutTimes(int v);
  static int GameFreeRoleVideoDailyTimes();
  static void GameFreeRoleVideoDailyTimes(int v);
  static bool DailyShowRole();
  static void DailyShowRole(bool v);

  // ---- events ----
  engine::Event<> onCoinsChanged, onKeysChanged, onExpChanged, onLevelChanged;
  engine::Event<> onScoreMultiplierChanged, onPowerupAmountChanged;
  engine::Event<PropType> onPowerupTireChanged;
  engine::Event<Characters::CharacterType> OnCharacterOutfitUnlocked, OnSymbolCollected;
  engine::Event<Helmets::HelmType> OnHelmUnlocked;

  // ---- currency ----
  // One key picked up in a run.
  void AddSaveGemToUnlock();

  // ---- daily log-in (local calendar days) ----
  int GetDailyLandingDaysInRow(bool& isToday);
  bool DailyLandingPayOut() const {
    return !_dailyLandingPayedOut;
  }
  void ReceiveDailyLandingPayout(int multiple, std::function<void()> callback = {});
  void CheckIfWeShouldRemoveProgressForDailyQuestInRow();
  int dailyLandingInRow() const {
    return _dailyLandingInRow;
  }

  // ---- lottery wheel (UTC) ----
  bool CheckIfLotteryCanFree();
  void UseLotteryFree();
  std::string LotteryFreeTimeSpan() const;
  bool CheckIfLotteryCanWatchFreeView();
  void UseLotteryWatchView();

  // ---- free upgrade ----
  bool CheckIfFreeUpgrade();
  void UseFreeUpgrade();

  // ---- characters and tokens ----
  void CollectSymbol(Characters::CharacterType type, int amount);
  void DecreaseSymbol(Characters::CharacterType type, int amount);
  int GetCollectedSymbols(Characters::CharacterType type, int idx) const;
  bool IsCollectionComplete(Characters::CharacterType type) const;
  bool CanUnlockCharacter() const;
  bool CanUnlockCharacter(Characters::CharacterType type) const;
  bool IsSymbolUseful(Characters::CharacterType type) const;
  int GetCollectedSymbolsTotalPrice(Characters::CharacterType type) const;
  const PrizeEntryTemplate* GetSymbolsIcon(Characters::CharacterType type) const;
  static PrizeEntryType SymbolPrizeKind(Characters::CharacterType type);
  int HasThemeUnlockedForCharactersNum() const;
  int GetLockSkinNum() const;
  bool isCharacterActive(Characters::CharacterType) const {
    return true;
  }

  // ---- outfits ----
  void UnlockTheme(Characters::CharacterType character, int index);
  bool IsThemeUnlockedForCharacter(Characters::CharacterType character, int index) const;
  void ThemeSeen(Characters::CharacterType character, int index);
  void SetLastSelectedTheme(Characters::CharacterType character, int themeIndex);
  int GetIndexForLastSelectedTheme(Characters::CharacterType character) const;

  // ---- helmets ----
  void UnlockHelmet(Helmets::HelmType type);
  bool CanUnlockHelm() const;

  // ---- consumables and upgrade tiers ----
  int GetUpgradeAmount(PropType type) const;
  void IncreaseUpgradeAmount(PropType type, int amount);
  void UseUpgrade(PropType type);
  int GetCurrentTier(PropType type) const;
  void IncreasePowerupTier(PropType type);
  int GetUpgradeTierSum() const;
  int GetLowestTier() const;
  float GetPowerupDuration(PropType type) const;
  float GetPowerupDuration(PrizeEntryType type) const;
  int GetCharskillAddConfig(bool isCoinBonus) const;
  float GetPowerupSpeed(PropType type) const;
  std::string GetplusDescrip(PropType type) const;
  int CanIncreasePowerup();

  // ---- score multiplier ----
  int rawMultiplier() const;
  int scoreMultiplier() const;
  void TriggerOnScoreMultiplierChanged() {
    onScoreMultiplierChanged();
  }

  // ---- missions and achievements (slots 0 to 2, achievements from task index 3) ----
  void InitCurrentTaskSet(int taskSet, int taskCount, bool resetProgress, int curIdx);
  int GetCurrentTaskProgress(int task) const;
  void SetCurrentTaskProgress(int task, int progress);
  void SetCurrentTaskRewardTrue(int index);
  bool GetIndexTaskRewardPayedOut(int index) const;
  bool TaskRewardAnyPayed() const;
  void ResetTaskReward();
  bool GetCurrentAchievementAward(int index) const;
  bool GetAllAchievementAward() const;
  void SetCurrentAchivementReward(int index, bool value);

  // ---- trials ----
  void IncreaseTrialProgress(int number);
  int CurrentTrialInfoProgress() const;
  int CurrentTrialInfoLevel() const;
  int NextTrial(int limit);
  int NextTrial();
  const std::vector<int>& currentTrialProgress() const {
    return _currentTrialProgress;
  }

  // ---- pending celebration rewards ----
  void AddPendingReward(const CelebrationReward& reward);
  void RemovePendingReward(const CelebrationReward& reward);

  // ---- runs ----
  void RunCompleted();

  // ---- ad pacing and analytics counters (no dirty mark) ----
  bool CheckWallWalkingTutorial(EnvType env);
  void AddWallWalkingTutorial(EnvType env);
  int CheckGameOverDoubleCoinViewRate(int coins) const {
    return 2;
  }
  void ResetGameOverDoubleCoinViewRate();
  void DonotClickDoubleCoinView();
  int UpdateSpanDays() const;
  void CheckGameOverDoubleCoinsSpanDays();
  int LastThreeDaysGameOverDoubleCoinsCount() const;
  void UpdateGameOverDoubleCoinsShowCount();

  // ---- kept for their callers; they do nothing ----
  void BragCompleted() {}
  void UpdateGoogleAchievement_UnlockedCharacterCount() {}
  void CheckLockChar() {}
  void InitLockChardata() {}
  int GetHelmCoolDown() const {
    return 5;
  }

 private:
  PlayerInfo();
  friend struct PlayerInfoHolder;
  friend struct SavedKeyList;  // the saved keys: how each is written, read and set up new

  void MarkDirty() {
    _dirty = true;
  }
  void Load();
  void InitNew();
  // Fills the profile from a payload; false (and nothing changed) when it does not parse.
  // Without `why` the reason is logged.
  bool ReadPayload(const std::string& payload, std::string* why = nullptr);
  int* TokenSlot(Characters::CharacterType type);
  const int* TokenSlot(Characters::CharacterType type) const;
  int TokensOf(Characters::CharacterType type) const;
  const Characters::Model* ModelOf(Characters::CharacterType type) const;
  int CurrentTrialValue() const;

  // Saved members.
  int amountOfCoins_ = 0;
  int amountOfLevel_ = 1;
  int amountOfExp_ = 0;
  bool waitingNextTaskSet_ = false;
  int highestScore_ = 0;
  bool _dailyLandingPayedOut = false;
  Characters::CharacterType currentCharacter_ = Characters::CharacterType::slick;
  int currentTaskSet_ = -1;
  DateTime _lastShowFreeUpgradeDate;
  int _freeUpgradeCount = 3;
  bool transcendByLeadborad_ = false;
  int lotteryWatchViewRemainCount_ = 2;
  DateTime _lastLotteryFreeViewDateTime;
  int lotteryFreeRemainCount_ = 1;
  DateTime _lastLotteryFreeDateTime;
  DateTime lastPlayDate_;
  int watchFreeVideoTime_ = 5;
  bool hasScoreboosterTutorial_ = false;
  int openFreeChestCount_ = 0;
  int completeTaskCount_ = 0;
  bool _tutorialCompleted = false;
  int tutorialStep_ = 0;
  bool hasHeadStartTutorial_ = false;
  bool hasLeanTutorial_ = false;
  DateTime firstInstallDate_;
  bool hasFreeToNextTaskSet_ = false;
  int showTrialPopupCount_ = 0;
  int _numberOfRunsSinceLastGuideline = 0;
  bool autoShowChangePlayerName_ = true;
  bool hasFacebookLogin_ = false;
  bool menuSliderShow_ = true;
  bool firstGameOverNoRemind_ = true;
  bool hasRated_ = false;
  bool shouldShowPlayerMenuPopup_ = false;
  int gameOverFullAdCount_ = 0;
  DateTime gameOverFullAdDate_;
  EnvType forceNextEnvType_ = EnvType::Mine;
  int gameoverUITryCount_ = 3;
  DateTime gameoverUITryNextTime_;
  bool hasShownPlayerMenuPopup_ = false;
  int _gameOverDoubleCoinsShowCountOneDay = 0;
  int _gameOverDoubleCoinsShowCountTwoDay = 0;
  int gameOverDoubleCoinsShowCountLastDay_ = 0;
  int watchDoublePlayerLevel_ = 0;
  int playOnceTimes_ = 0;
  int playDailyTimes_ = 0;
  int playerLevelTimes_ = 0;
  DateTime _updateDateTime;
  int openAppCountDaily_ = 0;
  DateTime _lastGameOverDoubleCoinsDateTime;
  int playerLevel_ = 0;
  bool hasTaskCompleted_ = false;
  bool _dailyLandingTrigger = false;
  int updateRewardIndex_ = 0;
  bool updateFromLastApp_ = false;
  DateTime _lastPushLocalNotificationDateTime;
  DateTime _lastOpenGameDateTime;
  int Version_ = 0;
  int OpenGameAppAmount_ = 0;
  int _gameOverDoubleCoinViewCycleCount = 0;
  int donotClickGameOverDoubleCoinViewCount_ = 0;
  bool isNewPlayer_ = false;
  DateTime _lastGameOverDoubleCoinViewDate;
  std::optional<std::vector<int>> _currentTaskProgress;
  std::vector<int> _achievementProgress;
  std::vector<bool> _achievementAwardPayedOut;
  std::vector<bool> _taskRewardPayedOut;
  std::vector<int> _currentTrialProgress;
  int currentTrialIndex_ = -1;
  int totalTrialDays_ = 0;
  std::vector<int> _collectedCharacterTokens;
  int _dailyLandingInRow = 0;
  int _dailyLandingLastPayoutDayOfYear = 0;
  int taskCompletedSum_ = 0;
  OrderedMap<Helmets::HelmType, bool> _hasHelmetBeenSeen;
  OrderedMap<Helmets::HelmType, bool> _helmetUnlockStatus;
  Helmets::HelmType currentHelmet_ = Helmets::HelmType::normal;
  OrderedMap<Characters::CharacterType, bool> _hasCharacterBeenSeen;
  int amountOfKeys_ = 5;
  OrderedMap<Characters::CharacterType, std::vector<int>> _characterThemesUnlocked;
  OrderedMap<Characters::CharacterType, int> _lastSelectedThemes;
  OrderedMap<Characters::CharacterType, std::vector<int>> _characterThemesSeen;
  OrderedMap<EnvType, int> _wallWalkTutorialCount;
  std::vector<CelebrationReward> pendingRewards_;
  bool gameOverDoubleConfirmNoRemind_ = false;
  int numberOfRuns_ = 0;
  Statistics stats_;
  int amountOfGameChestesOpened_ = 0;
  OrderedMap<PropType, int> _upgradeAmounts;
  OrderedMap<PropType, int> _upgradeTiers;

  // Memory only.
  bool doubleScore_ = false;
  std::optional<CelebrationReward> lastAddedReward_;
  int _freeUpgradeInterval = 120;
  bool _shouldShowDailyLandingPopup = false;
  bool _dirty = false;
  bool loading_ = false;
  bool saveAskedWhileLoading_ = false;
  std::vector<std::string> heldBy_;  // the save files that could not be read
  bool heldLogged_ = false;
};
