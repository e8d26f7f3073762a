// Writing and reading the profile's payload.

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "src/profile/Achievements.h"
#include "src/profile/BinaryStream.h"
#include "src/profile/FileUtil.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/SaveSeal.h"
#include "src/profile/Utils.h"
#include "src/rewards/TrialManager.h"
#include "src/run/Globals.h"

using Key = PlayerInfo::Key;

namespace {

constexpr int kFormatMarker = 1;

size_t FileNameLength(const std::string& path) {
  return path.size() - path.find_last_of('/') - 1;
}

std::string Text(int v) {
  return std::to_string(v);
}
std::string Text(bool v) {
  return v ? "True" : "False";
}
std::string Text(const DateTime& v) {
  return v.ToInvariantString();
}

std::string Join(const std::vector<std::string>& items) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) s += ',';
    s += items[i];
  }
  return s;
}
std::string Text(const std::vector<int>& v) {
  return Join(Globals::convertAllIntToString(v));
}
std::string Text(const std::vector<bool>& v) {
  return Join(Globals::convertAllBoolToString(v));
}

// A list element that does not parse fails the whole payload.
struct ParseFailure {
  std::string what;
};

// The key table of one payload and the value readers over it.
class KeyTable {
 public:
  explicit KeyTable(OrderedMap<Key, std::string> map) : map_(std::move(map)) {}

  const std::string* Find(Key k) const { return map_.Find(k); }
  int Int(Key k, int def) const {
    const std::string* s = Find(k);
    if (!s) return def;
    return Globals::ParseInt(*s).value_or(def);
  }
  bool Bool(Key k, bool def) const {
    const std::string* s = Find(k);
    if (!s) return def;
    return Globals::ParseBool(*s).value_or(def);
  }
  DateTime Date(Key k, DateTime def) const {
    const std::string* s = Find(k);
    return s ? Utils::StringToDateTime(*s, def) : def;
  }
  std::string String(Key k, std::string def) const {
    const std::string* s = Find(k);
    return s ? *s : def;
  }
  // Nothing for a missing or empty text.
  std::optional<std::vector<int>> IntArray(Key k) const {
    const std::string* s = Find(k);
    if (!s || s->empty()) return std::nullopt;
    auto v = Globals::convertAllStringToInt(Globals::Split(*s, ','));
    if (!v) throw ParseFailure{"the list " + engine::EnumName(k) + " does not parse"};
    return v;
  }
  std::optional<std::vector<bool>> BoolArray(Key k) const {
    const std::string* s = Find(k);
    if (!s || s->empty()) return std::nullopt;
    auto v = Globals::convertAllStringToBool(Globals::Split(*s, ','));
    if (!v) throw ParseFailure{"the list " + engine::EnumName(k) + " does not parse"};
    return v;
  }
  // The name (exact letter case) or the number of a defined value.
  template <engine::ReflectedEnum E>
  E Enum(Key k, E def) const {
    const std::string* s = Find(k);
    if (!s) return def;
    if (auto e = engine::ParseEnum<E>(*s)) return *e;
    if (auto n = Globals::ParseInt(*s))
      if (engine::IsDefined(static_cast<E>(*n))) return static_cast<E>(*n);
    return def;
  }
  // A defined value stored as its number.
  template <engine::ReflectedEnum E>
  E EnumNumber(Key k, E def) const {
    int n = Int(k, static_cast<int>(def));
    return engine::IsDefined(static_cast<E>(n)) ? static_cast<E>(n) : def;
  }

 private:
  OrderedMap<Key, std::string> map_;
};

template <class T>
std::vector<T> Fit(std::vector<T> v, size_t n) {
  v.resize(n, T{});
  return v;
}

}  // namespace

std::string PlayerInfo::GetStringFromRewards(const std::vector<CelebrationReward>& rewards) {
  std::string text;
  for (const auto& r : rewards) text += r.ToString() + ";";
  if (!text.empty()) text.pop_back();
  return text;
}

std::vector<CelebrationReward> PlayerInfo::GetRewardsFromString(std::string_view text) {
  std::vector<CelebrationReward> rewards;
  for (const auto& piece : Globals::Split(text, ';')) {
    if (piece.empty()) continue;
    CelebrationReward reward;
    if (reward.PopulateFromString(piece))
      rewards.push_back(reward);
    else
      LogWarning("PlayerInfo: a pending reward that does not parse was dropped");
  }
  return rewards;
}

void PlayerInfo::LogError(const std::string& message, const engine::Object* context) {
  engine::Log::Error(message, context);
}

void PlayerInfo::LogWarning(const std::string& message, const engine::Object* context) {
  engine::Log::Warning(message, context);
}

std::string PlayerInfo::GetSavePath() {
  return Globals::GetUserDataPath() + "/playerdata";
}

std::string PlayerInfo::BuildPayload() const {
  OrderedMap<Key, std::string> t;
  t[Key::AmountOfCoins] = Text(amountOfCoins_);
  t[Key::AmountOfLevel] = Text(amountOfLevel_);
  t[Key::AmountOfExp] = Text(amountOfExp_);
  t[Key::LevelTaskComplete] = Text(waitingNextTaskSet_);
  t[Key::HighestScore] = Text(highestScore_);
  t[Key::DailyLandingPayedOut] = Text(_dailyLandingPayedOut);
  t[Key::CurrentCharacter] = Text(static_cast<int>(currentCharacter_));
  t[Key::CurrentMissionSet] = Text(currentTaskSet_);
  t[Key::LastShowFreeUpgradeDate] = Text(_lastShowFreeUpgradeDate);
  t[Key::FreeUpgradeCount] = Text(_freeUpgradeCount);
  t[Key::TranscendByLeadborad] = Text(transcendByLeadborad_);
  t[Key::LotteryRemainCount] = Text(lotteryWatchViewRemainCount_);
  t[Key::LotteryLastDateTime] = Text(_lastLotteryFreeViewDateTime);
  t[Key::LotteryFreeCount] = Text(lotteryFreeRemainCount_);
  t[Key::LotteryFreeLastDateTime] = Text(_lastLotteryFreeDateTime);
  t[Key::LastPlayTime] = Text(lastPlayDate_);
  t[Key::WatchFreeVideoTime] = Text(watchFreeVideoTime_);
  t[Key::HasScoreboosterTutorial] = Text(hasScoreboosterTutorial_);
  t[Key::OpenFreeChestCount] = Text(openFreeChestCount_);
  t[Key::CompleteTaskCount] = Text(completeTaskCount_);
  t[Key::TutorialCompleted] = Text(_tutorialCompleted);
  t[Key::TutorialStep] = Text(tutorialStep_);
  t[Key::HasHeadStartTutorial] = Text(hasHeadStartTutorial_);
  t[Key::HasLeanTutorial] = Text(hasLeanTutorial_);
  t[Key::FirstInstallDate] = Text(firstInstallDate_);
  t[Key::HasFreeToNextTaskSet] = Text(hasFreeToNextTaskSet_);
  t[Key::ShowTrialPopupCount] = Text(showTrialPopupCount_);
  t[Key::NumberOfRunsSinceLastGuideline] = Text(_numberOfRunsSinceLastGuideline);
  t[Key::AutoShowChangePlayerName] = Text(autoShowChangePlayerName_);
  t[Key::HasFacebookLogin] = Text(hasFacebookLogin_);
  t[Key::MenuSliderShow] = Text(menuSliderShow_);
  t[Key::FirstGameOverNoRemind] = Text(firstGameOverNoRemind_);
  t[Key::HasRated] = Text(hasRated_);
  t[Key::ShouldShownPlayerMenuPopup] = Text(shouldShowPlayerMenuPopup_);
  t[Key::GameOverFullAdCount] = Text(gameOverFullAdCount_);
  t[Key::GameOverFullAdLastDate] = Text(gameOverFullAdDate_);
  t[Key::ForceNextCityOrder] = Text(static_cast<int>(forceNextEnvType_));
  t[Key::GameOverUITryCount] = Text(gameoverUITryCount_);
  t[Key::GameOverUITryNextTime] = Text(gameoverUITryNextTime_);
  t[Key::HasShownPlayerMenuPopup] = Text(hasShownPlayerMenuPopup_);
  t[Key::GameOverDoubleCoinsShowCountOneDay] = Text(_gameOverDoubleCoinsShowCountOneDay);
  t[Key::GameOverDoubleCoinsShowCountTwoDay] = Text(_gameOverDoubleCoinsShowCountTwoDay);
  t[Key::GameOverDoubleCoinsShowCountLastDay] = Text(gameOverDoubleCoinsShowCountLastDay_);
  t[Key::WatchDoublePlayerLevel] = Text(watchDoublePlayerLevel_);
  t[Key::PlayOnceTimes] = Text(playOnceTimes_);
  t[Key::PlayDailyTimes] = Text(playDailyTimes_);
  t[Key::PlayerLevelTimes] = Text(playerLevelTimes_);
  t[Key::UpdateDateTime] = Text(_updateDateTime);
  t[Key::OpenAppCountDaily] = Text(openAppCountDaily_);
  t[Key::LastGameOverDoubleCoinsDateTime] = Text(_lastGameOverDoubleCoinsDateTime);
  t[Key::PlayerLevel] = Text(playerLevel_);
  t[Key::HasTaskCompleted] = Text(hasTaskCompleted_);
  t[Key::DailyLandingTrigger] = Text(_dailyLandingTrigger);
  t[Key::UpdateRewardIndex] = Text(updateRewardIndex_);
  t[Key::UpdateFromLastApp] = Text(updateFromLastApp_);
  t[Key::LastPushLocalNotificationDateTime] = Text(_lastPushLocalNotificationDateTime);
  t[Key::LastOpenGameDateTime] = Text(_lastOpenGameDateTime);
  t[Key::Version] = Text(Version_);
  t[Key::AmountOfOpenGameApp] = Text(OpenGameAppAmount_);
  t[Key::GameOverDoubleCoinViewCycleCount] = Text(_gameOverDoubleCoinViewCycleCount);
  t[Key::DonotClickGameOverDoubleCoinViewCount] = Text(donotClickGameOverDoubleCoinViewCount_);
  t[Key::IsNewPlayer] = Text(isNewPlayer_);
  t[Key::LastGameOverDoubleCoinViewDate] = Text(_lastGameOverDoubleCoinViewDate);
  if (currentTaskSet_ >= 0)
    t[Key::CurrentMissionSetProgress] =
        _currentTaskProgress ? Text(*_currentTaskProgress) : std::string();
  t[Key::AchievementProgress] = Text(_achievementProgress);
  t[Key::AchievementRewardPayedOut] = Text(_achievementAwardPayedOut);
  t[Key::TaskRewardPayedOut] = Text(_taskRewardPayedOut);
  t[Key::CurrentTrialProgress] = Text(_currentTrialProgress);
  t[Key::CurrentTrialIndex] = Text(currentTrialIndex_);
  t[Key::TotalTrialDays] = Text(totalTrialDays_);
  t[Key::CollectedCharacterTokens] = Text(_collectedCharacterTokens);
  t[Key::DailyLandingInRow] = Text(_dailyLandingInRow);
  t[Key::DailyLandingLastPayoutDayOfYear] = Text(_dailyLandingLastPayoutDayOfYear);
  t[Key::MissionCompletedSum] = Text(taskCompletedSum_);
  t[Key::HasHoverboardsBeenSeen] = Globals::convertEnumBoolDictionaryToString(_hasHelmetBeenSeen);
  t[Key::UnlockedHoverboardTypes] = Globals::convertEnumBoolDictionaryToString(_helmetUnlockStatus);
  t[Key::CurrentHoverboard] = engine::EnumName(currentHelmet_);
  t[Key::HasCharacterBeenSeen] = Globals::convertEnumBoolDictionaryToString(_hasCharacterBeenSeen);
  t[Key::AmountOfKeys] = Text(amountOfKeys_);
  t[Key::CharacterThemesUnlocked] =
      Globals::convertEnumIntArrayDictionaryToString(_characterThemesUnlocked);
  t[Key::CharacterLastSelectedThemes] =
      Globals::convertEnumIntDictionaryToString(_lastSelectedThemes);
  t[Key::CharacterThemesSeen] =
      Globals::convertEnumIntArrayDictionaryToString(_characterThemesSeen);
  t[Key::WallWalkTutorialCount] = Globals::convertEnumIntDictionaryToString(_wallWalkTutorialCount);
  t[Key::PendingRewards] = GetStringFromRewards(pendingRewards_);
  t[Key::GameOverDoubleConfirnNoRemind] = Text(gameOverDoubleConfirmNoRemind_);
  t[Key::NumberOfRuns] = Text(numberOfRuns_);
  t[Key::Stats] = stats_.ToString();
  t[Key::AmountOfGameChestesOpened] = Text(amountOfGameChestesOpened_);

  BinaryWriter w(8192);
  w.WriteInt32(kFormatMarker);
  FileUtil::WriteEnumStringDictionary(w, t);
  FileUtil::WriteEnumIntDictionary(w, _upgradeAmounts);
  FileUtil::WriteEnumIntDictionary(w, _upgradeTiers);
  return w.Take();
}

void PlayerInfo::Save() {
  if (SavingHeld()) {
    if (!heldLogged_) {
      heldLogged_ = true;
      std::string files;
      for (const auto& f : heldBy_) files += " " + f.substr(f.find_last_of('/') + 1);
      engine::Log::Error(
          "Error saving player info: nothing is written while save files could not be read:" +
          files);
    }
    return;
  }
  try {
    std::string payload = BuildPayload();
    engine::Files::CreateDirectories(Globals::GetUserDataPath());
    FileUtil::Save(GetSavePath(), payload, SaveSeal::IntegrityText(), 0,
                   static_cast<int>(payload.size()), 1, 5);
    _dirty = false;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error saving player info: ") + e.what());
  }
}

namespace {

// Copies of save files that could not be used, "playerdata.bad.N" beside them, so that a later
// save going round the rotation never destroys the player's data. A copy already kept is not
// made twice; a copy that cannot be made is an error.
void KeepAside(const std::string& path, const std::vector<std::string>& files, const char* why) {
  std::string kept, failed;
  auto read = [](const std::string& f) {
    auto r = engine::Files::ReadRegular(f, FileUtil::kMaxSlotBytes);
    return r.Ok() ? std::optional<std::string>(std::move(r.bytes)) : std::nullopt;
  };
  for (const auto& file : files) {
    std::string name = file.substr(file.find_last_of('/') + 1);
    auto bytes = read(file);
    if (!bytes) continue;  // not a slot that was read: nothing of the player's to keep
    std::string suffix = name.substr(std::min(name.size(), FileNameLength(path)));
    std::string target = path + ".bad" + suffix;
    bool same = false;
    for (int k = 1; engine::Files::Exists(target) && !same && k < 1000; ++k) {
      same = read(target) == bytes;
      if (!same) target = path + ".bad" + suffix + "-" + std::to_string(k);
    }
    if (same) continue;
    std::string targetName = target.substr(target.find_last_of('/') + 1);
    if (engine::Files::WriteAtomic(target, *bytes, FileUtil::TemporaryPath(path)))
      kept += " " + targetName;
    else
      failed += " " + name + " (as " + targetName + ")";
  }
  if (!kept.empty())
    engine::Log::Error(std::string("PlayerInfo.Load: ") + why + "; kept copies:" + kept);
  if (!failed.empty())
    engine::Log::Error(std::string("PlayerInfo.Load: ") + why + "; copies could not be kept of:" +
                       failed);
}

// Temporary files of saves that a killed process left behind (the folder is the game's alone
// while it runs).
void RemoveStaleTemporaries(const std::string& path) {
  std::string dir = path.substr(0, path.find_last_of('/'));
  std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp.";
  std::string own = FileUtil::TemporaryPath(path);
  for (const auto& name : engine::Files::List(dir)) {
    if (name.rfind(prefix, 0) != 0) continue;
    std::string pid = name.substr(prefix.size());
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string full = engine::Files::Join(dir, name);
    if (full != own) engine::Files::Remove(full);
  }
}

}  // namespace

void PlayerInfo::Load() {
  loading_ = true;
  std::string path = GetSavePath();
  auto candidates = FileUtil::GetFilesForPath(path, false);
  std::vector<std::string> unparsed;     // sealed whole, but not a profile
  std::vector<std::string> unreadable;  // could not be read at all
  bool loaded = false;
  try {
    FileUtil::Load(
        path, SaveSeal::IntegrityText(), {}, false,
        [&](const std::string& file, const std::string& payload) {
          std::string why;
          if (ReadPayload(payload, &why)) return true;
          engine::Log::Warning("The save file " + file.substr(file.find_last_of('/') + 1) +
                               " was skipped: " + why);
          unparsed.push_back(file);
          return false;
        },
        &unreadable);
    loaded = true;
  } catch (const FileUtil::FileNotFoundError&) {
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("PlayerInfo.Load: ") + e.what());
  }
  heldBy_.clear();
  heldLogged_ = false;
  if (loaded) {
    KeepAside(path, unparsed, "a newer save file could not be read");
    _dirty = false;
  } else if (!unreadable.empty()) {
    // Not damage: the files may read again at the next start. Nothing is written over them.
    heldBy_ = unreadable;
    std::string files;
    for (const auto& f : unreadable) files += " " + f.substr(f.find_last_of('/') + 1);
    engine::Log::Error(
        "PlayerInfo.Load: save files could not be read; playing on new-player values and "
        "writing no save file until the next start:" +
        files);
    InitNew();
  } else {
    KeepAside(path, candidates, "no save file could be read");
    InitNew();
  }
  if (!SavingHeld()) RemoveStaleTemporaries(path);
  loading_ = false;
}

bool PlayerInfo::ReadPayload(const std::string& payload, std::string* why) {
  try {
    BinaryReader r(payload);
    r.ReadInt32();
    KeyTable t(FileUtil::ReadEnumStringDictionary<Key>(r));
    auto amounts = FileUtil::ReadEnumIntDictionary<PropType>(r);
    auto tiers = FileUtil::ReadEnumIntDictionary<PropType>(r);

    // Everything that can fail the payload, before anything is changed.
    auto missionProgress = t.IntArray(Key::CurrentMissionSetProgress);
    auto achievementProgress = t.IntArray(Key::AchievementProgress);
    auto achievementPaid = t.BoolArray(Key::AchievementRewardPayedOut);
    auto taskPaid = t.BoolArray(Key::TaskRewardPayedOut);
    auto trialProgress = t.IntArray(Key::CurrentTrialProgress);
    auto tokens = t.IntArray(Key::CollectedCharacterTokens);
    std::optional<Statistics> stats = Statistics();
    if (const std::string* s = t.Find(Key::Stats)) {
      stats = Statistics::Parse(*s);
      if (!stats) throw ParseFailure{"the statistics do not parse"};
    }
    std::vector<CelebrationReward> rewards =
        GetRewardsFromString(t.String(Key::PendingRewards, ""));

    DateTime now = Clock::UtcNow();
    DateTime today = Clock::Now().Date();
    amountOfCoins(t.Int(Key::AmountOfCoins, 0));
    amountOfExp(t.Int(Key::AmountOfExp, 0));
    amountOfLevel(t.Int(Key::AmountOfLevel, 1));
    amountOfKeys(t.Int(Key::AmountOfKeys, 5));
    waitingNextTaskSet_ = t.Bool(Key::LevelTaskComplete, false);
    highestScore_ = t.Int(Key::HighestScore, 0);
    _dailyLandingPayedOut = t.Bool(Key::DailyLandingPayedOut, false);
    currentCharacter_ = t.EnumNumber(Key::CurrentCharacter, Characters::CharacterType::slick);
    currentTaskSet_ = t.Int(Key::CurrentMissionSet, -1);
    _lastShowFreeUpgradeDate = t.Date(Key::LastShowFreeUpgradeDate, now);
    _freeUpgradeCount = t.Int(Key::FreeUpgradeCount, 3);
    transcendByLeadborad_ = t.Bool(Key::TranscendByLeadborad, false);
    lotteryWatchViewRemainCount_ = t.Int(Key::LotteryRemainCount, 2);
    _lastLotteryFreeViewDateTime = t.Date(Key::LotteryLastDateTime, now);
    lotteryFreeRemainCount_ = t.Int(Key::LotteryFreeCount, 1);
    _lastLotteryFreeDateTime = t.Date(Key::LotteryFreeLastDateTime, now);
    lastPlayDate_ = t.Date(Key::LastPlayTime, now);
    watchFreeVideoTime_ = t.Int(Key::WatchFreeVideoTime, 8);
    hasScoreboosterTutorial_ = t.Bool(Key::HasScoreboosterTutorial, false);
    openFreeChestCount_ = std::max(0, t.Int(Key::OpenFreeChestCount, 0));
    completeTaskCount_ = std::max(0, t.Int(Key::CompleteTaskCount, 0));
    _tutorialCompleted = t.Bool(Key::TutorialCompleted, false);
    tutorialStep_ = t.Int(Key::TutorialStep, 0);
    hasHeadStartTutorial_ = t.Bool(Key::HasHeadStartTutorial, false);
    hasLeanTutorial_ = t.Bool(Key::HasLeanTutorial, false);
    firstInstallDate_ = t.Date(Key::FirstInstallDate, now);
    hasFreeToNextTaskSet_ = t.Bool(Key::HasFreeToNextTaskSet, false);
    showTrialPopupCount_ = t.Int(Key::ShowTrialPopupCount, 0);
    _numberOfRunsSinceLastGuideline = t.Int(Key::NumberOfRunsSinceLastGuideline, 0);
    autoShowChangePlayerName_ = t.Bool(Key::AutoShowChangePlayerName, true);
    hasFacebookLogin_ = t.Bool(Key::HasFacebookLogin, false);
    menuSliderShow_ = t.Bool(Key::MenuSliderShow, true);
    firstGameOverNoRemind_ = t.Bool(Key::FirstGameOverNoRemind, true);
    hasRated_ = t.Bool(Key::HasRated, false);
    shouldShowPlayerMenuPopup_ = t.Bool(Key::ShouldShownPlayerMenuPopup, false);
    gameOverFullAdCount_ = t.Int(Key::GameOverFullAdCount, 0);
    gameOverFullAdDate_ = t.Date(Key::GameOverFullAdLastDate, today);
    forceNextEnvType_ = t.EnumNumber(Key::ForceNextCityOrder, EnvType::Mine);
    gameoverUITryCount_ = t.Int(Key::GameOverUITryCount, 3);
    gameoverUITryNextTime_ = t.Date(Key::GameOverUITryNextTime, now);
    hasShownPlayerMenuPopup_ = t.Bool(Key::HasShownPlayerMenuPopup, false);
    _gameOverDoubleCoinsShowCountOneDay = t.Int(Key::GameOverDoubleCoinsShowCountOneDay, 0);
    _gameOverDoubleCoinsShowCountTwoDay = t.Int(Key::GameOverDoubleCoinsShowCountTwoDay, 0);
    gameOverDoubleCoinsShowCountLastDay_ = t.Int(Key::GameOverDoubleCoinsShowCountLastDay, 0);
    watchDoublePlayerLevel_ = t.Int(Key::WatchDoublePlayerLevel, 0);
    playOnceTimes_ = t.Int(Key::PlayOnceTimes, 0);
    playDailyTimes_ = t.Int(Key::PlayDailyTimes, 0);
    playerLevelTimes_ = t.Int(Key::PlayerLevelTimes, 0);
    _updateDateTime = t.Date(Key::UpdateDateTime, now);
    openAppCountDaily_ = t.Int(Key::OpenAppCountDaily, 0);
    _lastGameOverDoubleCoinsDateTime = t.Date(Key::LastGameOverDoubleCoinsDateTime, now);
    playerLevel_ = t.Int(Key::PlayerLevel, 0);
    hasTaskCompleted_ = t.Bool(Key::HasTaskCompleted, false);
    _dailyLandingTrigger = t.Bool(Key::DailyLandingTrigger, false);
    updateRewardIndex_ = t.Int(Key::UpdateRewardIndex, 0);
    updateFromLastApp_ = t.Bool(Key::UpdateFromLastApp, false);
    _lastPushLocalNotificationDateTime = t.Date(Key::LastPushLocalNotificationDateTime, now);
    _lastOpenGameDateTime = t.Date(Key::LastOpenGameDateTime, now);
    Version_ = t.Int(Key::Version, 0);
    OpenGameAppAmount_ = t.Int(Key::AmountOfOpenGameApp, 0);
    _gameOverDoubleCoinViewCycleCount = t.Int(Key::GameOverDoubleCoinViewCycleCount, 0);
    donotClickGameOverDoubleCoinViewCount_ = t.Int(Key::DonotClickGameOverDoubleCoinViewCount, 0);
    isNewPlayer_ = t.Bool(Key::IsNewPlayer, false);
    _lastGameOverDoubleCoinViewDate = t.Date(Key::LastGameOverDoubleCoinViewDate, now);

    // Lists indexed by fixed counts get exactly that many entries.
    if (missionProgress)
      _currentTaskProgress = Fit(*missionProgress, kMissionSlots);
    else
      _currentTaskProgress.reset();
    _achievementProgress =
        Fit(achievementProgress.value_or(std::vector<int>{}), Achievements::NUMBER_OF_ACHIEVEMENTS);
    _achievementAwardPayedOut =
        Fit(achievementPaid.value_or(std::vector<bool>{}), Achievements::NUMBER_OF_ACHIEVEMENTS);
    _taskRewardPayedOut = Fit(taskPaid.value_or(std::vector<bool>{}), kMissionSlots);
    _currentTrialProgress =
        Fit(trialProgress.value_or(std::vector<int>{}), TrialManager::NUMBER_OF_TRIALS);
    currentTrialIndex_ = t.Int(Key::CurrentTrialIndex, -1);
    totalTrialDays_ = t.Int(Key::TotalTrialDays, 0);
    std::fill(_collectedCharacterTokens.begin(), _collectedCharacterTokens.end(), 0);
    if (tokens)
      std::copy_n(tokens->begin(), std::min(tokens->size(), _collectedCharacterTokens.size()),
                  _collectedCharacterTokens.begin());
    _dailyLandingInRow = t.Int(Key::DailyLandingInRow, 0);
    _dailyLandingLastPayoutDayOfYear = t.Int(Key::DailyLandingLastPayoutDayOfYear, 0);
    taskCompletedSum_ = t.Int(Key::MissionCompletedSum, 0);
    _hasHelmetBeenSeen = Globals::convertStringToEnumBoolDictionary<Helmets::HelmType>(
        t.String(Key::HasHoverboardsBeenSeen, ""));
    _helmetUnlockStatus = Globals::convertStringToEnumBoolDictionary<Helmets::HelmType>(
        t.String(Key::UnlockedHoverboardTypes, ""));
    currentHelmet_ = t.Enum(Key::CurrentHoverboard, Helmets::HelmType::normal);
    _hasCharacterBeenSeen = Globals::convertStringToEnumBoolDictionary<Characters::CharacterType>(
        t.String(Key::HasCharacterBeenSeen, ""));
    _characterThemesUnlocked =
        Globals::convertStringToEnumIntArrayDictionary<Characters::CharacterType>(
            t.String(Key::CharacterThemesUnlocked, ""));
    _lastSelectedThemes = Globals::convertStringToEnumIntDictionary<Characters::CharacterType>(
        t.String(Key::CharacterLastSelectedThemes, ""));
    _characterThemesSeen =
        Globals::convertStringToEnumIntArrayDictionary<Characters::CharacterType>(
            t.String(Key::CharacterThemesSeen, ""));
    _wallWalkTutorialCount = Globals::convertStringToEnumIntDictionary<EnvType>(
        t.String(Key::WallWalkTutorialCount, ""));
    pendingRewards_ = std::move(rewards);
    gameOverDoubleConfirmNoRemind_ = t.Bool(Key::GameOverDoubleConfirnNoRemind, false);
    numberOfRuns_ = t.Int(Key::NumberOfRuns, 0);
    stats_ = std::move(*stats);
    amountOfGameChestesOpened_ = t.Int(Key::AmountOfGameChestesOpened, 0);

    for (const auto& [type, count] : amounts) _upgradeAmounts[type] = count;
    for (const auto& [type, tier] : tiers)
      if (int* slot = _upgradeTiers.Find(type)) *slot = tier;
    return true;
  } catch (const ParseFailure& f) {
    if (why) *why = f.what;
    else engine::Log::Warning("PlayerInfo.Load: a save slot was skipped: " + f.what);
  } catch (const std::runtime_error& e) {
    if (why) *why = std::string("the payload does not parse: ") + e.what();
    else engine::Log::Warning(std::string("PlayerInfo.Load: a save slot was skipped: ") + e.what());
  }
  return false;
}

bool PlayerInfo::ReadsAsProfile(const std::string& payload) {
  PlayerInfo probe;
  return probe.ReadPayload(payload);
}

void PlayerInfo::InitNew() {
  engine::Log::Info("PlayerInfo.InitNew");
  DateTime now = Clock::UtcNow();
  DateTime today = Clock::Now().Date();
  amountOfCoins(0);
  amountOfExp(0);
  amountOfLevel(1);
  amountOfKeys(5);
  _lastShowFreeUpgradeDate = now;
  _lastLotteryFreeViewDateTime = now;
  _lastLotteryFreeDateTime = now;
  lastPlayDate_ = now;
  firstInstallDate_ = now;
  gameOverFullAdDate_ = today;
  gameoverUITryNextTime_ = now;
  _updateDateTime = now;
  _lastGameOverDoubleCoinsDateTime = now;
  _lastPushLocalNotificationDateTime = now;
  _lastOpenGameDateTime = now;
  _lastGameOverDoubleCoinViewDate = now;
  watchFreeVideoTime_ = 5;
  _currentTaskProgress.reset();
  _achievementProgress.assign(Achievements::NUMBER_OF_ACHIEVEMENTS, 0);
  _achievementAwardPayedOut.assign(Achievements::NUMBER_OF_ACHIEVEMENTS, false);
  _taskRewardPayedOut.assign(kMissionSlots, false);
  _currentTrialProgress.assign(TrialManager::NUMBER_OF_TRIALS, 0);
  std::fill(_collectedCharacterTokens.begin(), _collectedCharacterTokens.end(), 0);
  _upgradeAmounts[PropType::helmet] = 3;
  MarkDirty();
}
