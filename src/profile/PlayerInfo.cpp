/*
 * Holds the player's progress in the current world: balances, level, characters, outfits, helmets,
 * upgrades, missions, trials and the timers of free offers. Instance() builds and loads the
 * profile on first use and then answers the same object until ResetInstance. Changes are mostly
 * clamped, marked dirty and announced by a signal, and SaveIfDirty writes them later. Prices and
 * limits come from the Characters, Helmets, Upgrades and CharacterThemes tables, while
 * ProfileHooks supplies optional callbacks that are tested before use. Several Check methods also
 * refresh their counters, so they belong before the matching Use method.
 */
#include "src/profile/PlayerInfo.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "src/app/NotificationsObserver.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Achievements.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/ProfileHooks.h"
#include "src/profile/RewardManager.h"
#include "src/profile/Saturate.h"
#include "src/profile/TasksManager.h"
#include "src/profile/TrialInfo.h"
#include "src/profile/Upgrades.h"

// The profile of one world. While `building` is set the profile is being loaded: Instance()
// answers it, so nothing reached from the load builds a second profile.
struct PlayerInfoHolder {
  std::unique_ptr<PlayerInfo> profile;
  PlayerInfo* building = nullptr;
  // Kept beside the profile and not in it, so the scene survives ResetInstance and can be read
  // without loading a profile.
  EnvType currentScene = EnvType::Mine;
};

namespace {

// The running trial's progress index, -1 without one.
int CurrentTrialIndex() {
  const auto& index = ProfileHooks::Instance().currentTrialIndex;
  return index ? index() : -1;
}

// The running trial's offer, null without a trial manager.
std::optional<TrialInfo>* CurrentTrialInfo() {
  const auto& info = ProfileHooks::Instance().currentTrialInfo;
  return info ? info() : nullptr;
}

}  // namespace

namespace {

// Takes 64 bits so that callers can add two ints without overflow before the result is cut to the
// range 0 to kMaxBalance. Spending more than is held therefore ends at 0, not below it.
int Clamp0(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, 0, PlayerInfo::kMaxBalance));
}

PlayerInfoHolder& Holder() {
  return engine::World::Current().Service<PlayerInfoHolder>();
}

void Analytics(const std::string& event, int value = 1) {
  OrbisSdk::Statistics("", "", event, 0, value);
}

}  // namespace

// ---- lifetime ----

PlayerInfo::PlayerInfo() {
  // The kinds entered here are the consumable ones. IncreaseUpgradeAmount and UseUpgrade look a
  // kind up and change nothing when it has no entry.
  _upgradeAmounts[PropType::helmet] = 0;
  _upgradeAmounts[PropType::headstart2000] = 0;
  _upgradeAmounts[PropType::chest] = 0;
  _upgradeAmounts[PropType::scorebooster] = 0;
  // These are the kinds with tiers, and a kind may also be a consumable, as headstart2000 is.
  // IncreasePowerupTier refuses kinds without an entry, and the tier sum and the lowest tier run
  // over exactly this map.
  for (PropType t :
       {PropType::sprint, PropType::shield, PropType::coinmagnet, PropType::doubleMultiplier,
        PropType::headstart2000, PropType::scorebooster, PropType::plusMultiplier,
        PropType::ChargeEnergy, PropType::CoinIntensive, PropType::GemRevive})
    _upgradeTiers[t] = 0;
  // One slot for each entry of the character table as it stands at this moment. TokenSlot checks
  // against this length and not against the table.
  _collectedCharacterTokens.assign(Characters::characterData().Size(), 0);
}

PlayerInfo& PlayerInfo::Instance() {
  PlayerInfoHolder& h = Holder();
  if (h.profile) return *h.profile;
  if (h.building) return *h.building;
  std::unique_ptr<PlayerInfo> p(new PlayerInfo());
  // Set before Load, since code reached from the load may call Instance() again and must get this
  // same object. It is cleared only after the profile has been put in place.
  h.building = p.get();
  p->Load();
  h.profile = std::move(p);
  h.building = nullptr;
  PlayerInfo& profile = *h.profile;
  // A save asked for during the load was only noted by SaveIfDirty. It is made up for here, when
  // the holder already has the finished profile.
  if (profile.saveAskedWhileLoading_) {
    profile.saveAskedWhileLoading_ = false;
    profile.SaveIfDirty();
  }
  return profile;
}

// Looks for a profile without creating one, and answers null when there is no world, no holder or
// no profile. During a load it returns the object still being filled, so its values may not be
// final yet.
PlayerInfo* PlayerInfo::TryInstance() {
  engine::World* w = engine::World::TryCurrent();
  if (!w) return nullptr;
  auto* h = w->FindService<PlayerInfoHolder>();
  if (!h) return nullptr;
  return h->profile ? h->profile.get() : h->building;
}

void PlayerInfo::ResetInstance() {
  if (engine::World* w = engine::World::TryCurrent())
    if (auto* h = w->FindService<PlayerInfoHolder>())
      if (!h->building) h->profile.reset();
}

EnvType PlayerInfo::currentScene() {
  return Holder().currentScene;
}
void PlayerInfo::currentScene(EnvType env) {
  Holder().currentScene = env;
}

void PlayerInfo::SaveIfDirty() {
  // Saving in the middle of a load could write a half-read profile over the stored one, so the
  // wish is only remembered.
  if (loading_) {
    saveAskedWhileLoading_ = true;
    return;
  }
  // The statistics carry a dirty flag of their own, so a change to them alone is enough to cause a
  // save.
  if (_dirty || stats_.dirty()) Save();
}

// ---- setters ----

void PlayerInfo::amountOfCoins(int64_t v) {
  // The signal comes last, so listeners read the new, clamped balance. It fires even if the amount
  // is unchanged, unlike the setters below that return early on an equal value.
  amountOfCoins_ = Clamp0(v);
  MarkDirty();
  onCoinsChanged();
}

void PlayerInfo::amountOfKeys(int64_t v) {
  amountOfKeys_ = Clamp0(v);
  MarkDirty();
  onKeysChanged();
}

void PlayerInfo::amountOfExp(int64_t v) {
  amountOfExp_ = Clamp0(v);
  MarkDirty();
  onExpChanged();
}

void PlayerInfo::amountOfLevel(int64_t v) {
  // The level stays within 1 to 999. The upload, the event and the signal follow on every call, so
  // setting the same level again reports it again.
  amountOfLevel_ = static_cast<int>(std::clamp<int64_t>(v, 1, 999));
  MarkDirty();
  if (const auto& upload = ProfileHooks::Instance().uploadPlayerLevel)
    upload(std::to_string(amountOfLevel_));
  Analytics("level_up");
  onLevelChanged();
}

void PlayerInfo::tutorialCompleted(bool v) {
  if (_tutorialCompleted == v) return;
  _tutorialCompleted = v;
  MarkDirty();
}

void PlayerInfo::openFreeChestCount(int v) {
  v = std::max(v, 0);
  if (openFreeChestCount_ == v) return;
  openFreeChestCount_ = v;
  MarkDirty();
}

void PlayerInfo::completeTaskCount(int v) {
  v = std::max(v, 0);
  if (completeTaskCount_ == v) return;
  completeTaskCount_ = v;
  MarkDirty();
}

void PlayerInfo::playerLevel(int v) {
  if (v == playerLevel_) return;
  // Values above 3 are stored as 3; there is no lower bound here.
  playerLevel_ = std::min(v, 3);
  MarkDirty();
}

void PlayerInfo::highestScore(int v) {
  // The record only rises, so a caller can pass the score of any run without comparing it first.
  if (v <= highestScore_) return;
  highestScore_ = v;
  MarkDirty();
}

void PlayerInfo::doubleScore(bool v) {
  if (doubleScore_ == v) return;
  // The signal is needed because scoreMultiplier doubles its result by this flag. The switch does
  // not mark the profile dirty.
  doubleScore_ = v;
  onScoreMultiplierChanged();
}

int PlayerInfo::taskCompletedSum() {
  // 0 means that no sum has been set yet, and the first read derives it from the mission set: set
  // 4 gives 5. From then on the stored sum is answered, even if the set changes.
  if (taskCompletedSum_ == 0) taskCompletedSum_ = currentTaskSet_ + 1;
  return taskCompletedSum_;
}

int PlayerInfo::currentThemeIndex() const {
  return GetIndexForLastSelectedTheme(currentCharacter_);
}
void PlayerInfo::currentThemeIndex(int v) {
  // The index belongs to the character selected now, so when both change, the character has to be
  // set first.
  SetLastSelectedTheme(currentCharacter_, v);
}

void PlayerInfo::pendingRewards(std::vector<CelebrationReward> list) {
  pendingRewards_ = std::move(list);
  MarkDirty();
}

// ---- stored preferences ----

bool PlayerInfo::TutorialForest() {
  // The presence of the key is the answer; its stored value is not looked at.
  return engine::Prefs::HasKey("TutorialForest");
}
void PlayerInfo::TutorialForest(bool) {
  // Writing the key is the whole effect, and the argument is not read.
  engine::Prefs::SetInt("TutorialForest", 1);
}
int PlayerInfo::MyScoringChallengeScore() {
  // This value and its neighbours go straight to the preferences, outside the profile, so they
  // neither mark it dirty nor wait for SaveIfDirty.
  return engine::Prefs::GetInt("MyScoringChallengeScore", 0);
}
void PlayerInfo::MyScoringChallengeScore(int v) {
  engine::Prefs::SetInt("MyScoringChallengeScore", v);
}
int PlayerInfo::GameDoubleVideoTimes() {
  return engine::Prefs::GetInt("GameDoubleVideoTimes", 0);
}
void PlayerInfo::GameDoubleVideoTimes(int v) {
  engine::Prefs::SetInt("GameDoubleVideoTimes", v);
}
int PlayerInfo::GameFreeRoleVideoAmoutTimes() {
  return engine::Prefs::GetInt("GameFreeRoleVideoAmoutTimes", 0);
}
void PlayerInfo::GameFreeRoleVideoAmoutTimes(int v) {
  engine::Prefs::SetInt("GameFreeRoleVideoAmoutTimes", v);
}
int PlayerInfo::GameFreeRoleVideoDailyTimes() {
  return engine::Prefs::GetInt("GameFreeRoleVideoDailyTimes", 0);
}
void PlayerInfo::GameFreeRoleVideoDailyTimes(int v) {
  engine::Prefs::SetInt("GameFreeRoleVideoDailyTimes", v);
}
bool PlayerInfo::DailyShowRole() {
  return engine::Prefs::GetInt("DailyShowRole", 0) == 1;
}
void PlayerInfo::DailyShowRole(bool v) {
  engine::Prefs::SetInt("DailyShowRole", v ? 1 : 0);
}

// ---- currency ----

void PlayerInfo::AddSaveGemToUnlock() {
  AddKeys(1);
  Analytics("Get_diamonds_run", 1);
}

// ---- daily log-in ----

int PlayerInfo::GetDailyLandingDaysInRow(bool& isToday) {
  // More than a query: on the first call of a new day it also reopens the payout. isToday tells
  // whether today's award has been paid, and the result is the position in the row of awards.
  DateTime now = Clock::Now();
  int today = now.DayOfYear();
  if (today == _dailyLandingLastPayoutDayOfYear) {
    isToday = true;
    return _dailyLandingInRow;
  }
  if (_dailyLandingTrigger) {
    engine::Log::Info("PlayerInfo.isFirst7DaysQuest: false");
    _dailyLandingTrigger = false;
  }
  isToday = false;
  _dailyLandingPayedOut = false;
  MarkDirty();
  int yesterday = now.AddDays(-1).DayOfYear();
  // A row goes on only if the last payout was yesterday. After a payout on day 100, day 101 keeps
  // the row and day 102 resets it to 0. On 1 January the day before is number 365 or 366, so it is
  // worked out by date and compared directly.
  if (today == _dailyLandingLastPayoutDayOfYear + 1 ||
      (today == 1 && yesterday == _dailyLandingLastPayoutDayOfYear))
    return _dailyLandingInRow;
  _dailyLandingInRow = 0;
  return 0;
}

void PlayerInfo::ReceiveDailyLandingPayout(int multiple, std::function<void()> callback) {
  // The flag is cleared by GetDailyLandingDaysInRow on a new day, so that method has to run before
  // the day's payout can be received.
  if (_dailyLandingPayedOut) return;
  const auto& awards = DailyLandingAwards::awards();
  if (awards.empty()) {
    engine::Log::Error("PlayerInfo.ReceiveDailyLandingPayout: no daily awards are loaded");
    return;
  }
  int n = static_cast<int>(awards.size());
  // Brings any stored position into the table, negative ones too. With seven awards, 9 becomes 2
  // and -1 becomes 6.
  int index = ((_dailyLandingInRow % n) + n) % n;
  // A copy: the table keeps its loaded amounts.
  DailyLandingAward award = awards[index];
  // The payment is recorded before the hook runs, so code called from it that asks for the payout
  // again is turned away by the check at the top.
  _dailyLandingPayedOut = true;
  _dailyLandingInRow = (index + 1) % n;
  _dailyLandingLastPayoutDayOfYear = Clock::Now().DayOfYear();
  // Multiplied in 64 bits and then cut to the int range, so a large multiple cannot overflow.
  award.Amount = static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>(award.Amount) * multiple, INT_MIN, INT_MAX));
  if (const auto& show = ProfileHooks::Instance().showDailyLandingAward)
    show(award, "daily", std::move(callback));
  MarkDirty();
  TasksManager::Instance().PlayerDidThis(TaskTarget::DailyQuests, 1, -1);
  TasksManager::Instance().PlayerDidThis(TaskTarget::DailyQuestInRow, 1, -1);
}

void PlayerInfo::CheckIfWeShouldRemoveProgressForDailyQuestInRow() {
  bool isToday = false;
  // A row of 0 alone does not prove a missed day: paying the last award of the table also wraps
  // the position to 0. isToday keeps the progress for the rest of that day.
  if (GetDailyLandingDaysInRow(isToday) == 0 && !isToday)
    TasksManager::Instance().RemoveProgressForThis(TaskTarget::DailyQuestInRow);
}

// ---- lottery wheel ----

bool PlayerInfo::CheckIfLotteryCanFree() {
  // Despite its name the field holds the moment when the next free spin is due. Once that has
  // passed the count is set to 1, not raised, so unused spins do not pile up over several periods.
  if (Clock::UtcNow() > _lastLotteryFreeDateTime) {
    lotteryFreeRemainCount_ = 1;
    return true;
  }
  return lotteryFreeRemainCount_ > 0;
}

void PlayerInfo::UseLotteryFree() {
  lotteryFreeRemainCount_ -= 1;
  // The wait starts only when the last free spin is used, and runs four hours from that moment.
  if (lotteryFreeRemainCount_ <= 0)
    _lastLotteryFreeDateTime = Clock::UtcNow() + TimeSpan::FromHours(4);
}

std::string PlayerInfo::LotteryFreeTimeSpan() const {
  // UseLotteryFree sets a wait of four hours, so leaving out the days loses nothing. Ask
  // CheckIfLotteryCanFree first, since after the due time the difference is negative.
  TimeSpan left = _lastLotteryFreeDateTime - Clock::UtcNow();
  return FormatD2(left.Hours()) + ":" + FormatD2(left.Minutes()) + ":" + FormatD2(left.Seconds());
}

bool PlayerInfo::CheckIfLotteryCanWatchFreeView() {
  DateTime now = Clock::UtcNow();
  // Compares UTC dates and not elapsed hours: a check at 23:59 and another at 00:01 fall on
  // different days, and the second restores the two views.
  if (now.Date() != _lastLotteryFreeViewDateTime.Date()) {
    _lastLotteryFreeViewDateTime = now;
    lotteryWatchViewRemainCount_ = 2;
    return true;
  }
  return lotteryWatchViewRemainCount_ > 0;
}

void PlayerInfo::UseLotteryWatchView() {
  lotteryWatchViewRemainCount_ -= 1;
}

// ---- free upgrade ----

bool PlayerInfo::CheckIfFreeUpgrade() {
  const auto& tutorialUpgradeSkill = ProfileHooks::Instance().tutorialUpgradeSkill;
  // The offer exists only while the hook answers 1; without a hook the value is 0 and nothing is
  // refreshed.
  if ((tutorialUpgradeSkill ? tutorialUpgradeSkill() : 0) != 1) return false;
  DateTime now = Clock::UtcNow();
  // A new UTC day brings three free upgrades and makes the first available at once, because the
  // stored time becomes now and passes the test below.
  if ((now.Date() - _lastShowFreeUpgradeDate.Date()).Days() >= 1) {
    _lastShowFreeUpgradeDate = now;
    _freeUpgradeCount = 3;
  }
  return now >= _lastShowFreeUpgradeDate && _freeUpgradeCount > 0;
}

void PlayerInfo::UseFreeUpgrade() {
  _freeUpgradeCount -= 1;
  // The same field now serves as the end of a pause. Were the interval 600 seconds, a use at 10:00
  // would make CheckIfFreeUpgrade answer false until 10:10, even with upgrades left.
  _lastShowFreeUpgradeDate = Clock::UtcNow().AddSeconds(_freeUpgradeInterval);
}

// ---- characters and tokens ----

int* PlayerInfo::TokenSlot(Characters::CharacterType type) {
  // The enum value is the index into the token list. Null means that the list has no slot for the
  // character, and callers must test for it. The pointer is good only until the list is resized.
  int i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(_collectedCharacterTokens.size())) return nullptr;
  return &_collectedCharacterTokens[i];
}

const int* PlayerInfo::TokenSlot(Characters::CharacterType type) const {
  // Casting const away is harmless here, because the other overload only computes an address and
  // changes nothing itself.
  return const_cast<PlayerInfo*>(this)->TokenSlot(type);
}

int PlayerInfo::TokensOf(Characters::CharacterType type) const {
  const int* slot = TokenSlot(type);
  return slot ? *slot : 0;
}

const Characters::Model* PlayerInfo::ModelOf(Characters::CharacterType type) const {
  return Characters::characterData().Find(type);
}

void PlayerInfo::CollectSymbol(Characters::CharacterType type, int amount) {
  int* slot = TokenSlot(type);
  if (!slot) {
    engine::Log::Error("PlayerInfo.CollectSymbol: character " +
                       std::to_string(static_cast<int>(type)) + " has no token entry");
    return;
  }
  int before = *slot;
  *slot = Clamp0(static_cast<int64_t>(before) + amount);
  MarkDirty();
  const Characters::Model* model = ModelOf(type);
  // Reported only when this addition crosses the price. With a price of 50, going from 45 to 55
  // counts as one more character, and going on from 55 to 65 does not.
  if (model && model->unlockType == Characters::UnlockType::symbols && before < model->Price &&
      *slot >= model->Price)
    TasksManager::Instance().PlayerDidThis(TaskTarget::HaveCharacters, 1, -1);
  OnSymbolCollected(type);
  if (const auto* themes = CharacterThemes::TryGetCustomThemesForChar(type)) {
    for (size_t i = 0; i < themes->size(); ++i) {
      const CharacterTheme& theme = (*themes)[i];
      // Outfit numbers start at 1, since 0 is the outfit that IsThemeUnlockedForCharacter always
      // allows. The first list element is therefore outfit 1.
      int index = static_cast<int>(i) + 1;
      // Every outfit within reach is unlocked, and no tokens are taken away for it. Outfits
      // unlocked earlier pass this test again on later calls, and UnlockTheme ignores them.
      if (theme.unlockType == Characters::UnlockType::symbols &&
          GetCollectedSymbols(type, index) >= theme.price)
        UnlockTheme(type, index);
    }
  }
}

void PlayerInfo::DecreaseSymbol(Characters::CharacterType type, int amount) {
  int* slot = TokenSlot(type);
  if (!slot) {
    engine::Log::Error("PlayerInfo.DecreaseSymbol: character " +
                       std::to_string(static_cast<int>(type)) + " has no token entry");
    return;
  }
  *slot = Clamp0(static_cast<int64_t>(*slot) - amount);
}

int PlayerInfo::GetCollectedSymbols(Characters::CharacterType type, int idx) const {
  int tokens = TokensOf(type);
  if (idx <= 0) return tokens;
  const Characters::Model* model = ModelOf(type);
  // An outfit is paid from what is left over after the character itself. With a price of 50 and 70
  // tokens, 20 count towards outfits. A free character uses up none.
  if (model && model->unlockType != Characters::UnlockType::free && tokens >= model->Price)
    return tokens - model->Price;
  return tokens;
}

bool PlayerInfo::IsCollectionComplete(Characters::CharacterType type) const {
  const Characters::Model* model = ModelOf(type);
  if (!model) return false;
  if (model->unlockType == Characters::UnlockType::free) return true;
  // Ownership has no flag of its own: a character that is not free is owned once its tokens reach
  // the price, also when that price is in coins or keys. Code that grants a character must
  // therefore raise its tokens.
  return TokensOf(type) >= model->Price;
}

bool PlayerInfo::CanUnlockCharacter(Characters::CharacterType type) const {
  const Characters::Model* model = ModelOf(type);
  if (!model) return false;
  bool coins = model->unlockType == Characters::UnlockType::coins;
  bool keys = model->unlockType == Characters::UnlockType::keys;
  // Only characters sold for coins or keys can be bought. Symbol characters complete through
  // CollectSymbol and free ones are owned from the start.
  if (!coins && !keys) return false;
  if (IsCollectionComplete(type) || amountOfLevel() < model->Level) return false;
  return (keys ? amountOfKeys_ : amountOfCoins_) >= model->Price;
}

bool PlayerInfo::CanUnlockCharacter() const {
  for (const auto& [type, model] : Characters::characterData())
    if (CanUnlockCharacter(type)) return true;
  return false;
}

bool PlayerInfo::IsSymbolUseful(Characters::CharacterType type) const {
  const Characters::Model* model = ModelOf(type);
  if (model && model->unlockType == Characters::UnlockType::symbols)
    return TokensOf(type) < model->Price;
  // For a character not unlocked by symbols, the first outfit with a symbol price decides, and
  // later ones are not considered. The walk ends at the first number without an outfit, so the
  // numbering must have no gaps.
  for (int idx = 1; idx <= 9; ++idx) {
    const CharacterTheme* theme = CharacterThemes::GetThemeForCharacter(type, idx);
    if (!theme) break;
    if (theme->unlockType == Characters::UnlockType::symbols)
      return GetCollectedSymbols(type, 1) < theme->price;
  }
  return false;
}

int PlayerInfo::GetCollectedSymbolsTotalPrice(Characters::CharacterType type) const {
  const Characters::Model* model = ModelOf(type);
  // Picks its target in the same order as IsSymbolUseful, so that both speak of the same item; a
  // change to one search belongs in the other. -1 means that nothing about this character is
  // priced in symbols.
  if (model && model->unlockType == Characters::UnlockType::symbols) return model->Price;
  for (int idx = 1; idx <= 9; ++idx) {
    const CharacterTheme* theme = CharacterThemes::GetThemeForCharacter(type, idx);
    if (!theme) break;
    if (theme->unlockType == Characters::UnlockType::symbols) return theme->price;
  }
  return -1;
}

// The pairs are written out because the names do not follow one pattern: nijia maps to Symbol and
// princess to Symboleva. A character without a case gets SymbolAnna, so a new one needs its own
// line here.
PrizeEntryType PlayerInfo::SymbolPrizeKind(Characters::CharacterType type) {
  using C = Characters::CharacterType;
  switch (type) {
    case C::slick:
      return PrizeEntryType::SymbolSlick;
    case C::spike:
      return PrizeEntryType::Symbolspike;
    case C::frank:
      return PrizeEntryType::Symbolfrank;
    case C::nijia:
      return PrizeEntryType::Symbol;
    case C::darcy:
      return PrizeEntryType::Symboldarcy;
    case C::explorer:
      return PrizeEntryType::Symbolexplorer;
    case C::princess:
      return PrizeEntryType::Symboleva;
    case C::Caesar:
      return PrizeEntryType::SymbolCaesar;
    case C::Jack:
      return PrizeEntryType::SymbolJack;
    case C::Pia:
      return PrizeEntryType::SymbolPia;
    case C::Anna:
      return PrizeEntryType::SymbolAnna;
    case C::Eily:
      return PrizeEntryType::SymbolEily;
    case C::Velanna:
      return PrizeEntryType::SymbolVelanna;
    case C::Seven:
      return PrizeEntryType::SymbolSeven;
    case C::Torvik:
      return PrizeEntryType::SymbolTorvik;
    default:
      return PrizeEntryType::SymbolAnna;
  }
}

const PrizeEntryTemplate* PlayerInfo::GetSymbolsIcon(Characters::CharacterType type) const {
  return ChestsData::GetPrizeEntryTemplate(SymbolPrizeKind(type));
}

int PlayerInfo::HasThemeUnlockedForCharactersNum() const {
  int n = 0;
  for (const auto& [type, list] : _characterThemesUnlocked) n += static_cast<int>(list.size());
  // Free characters count as complete, so the result is above 0 for a new player when the table
  // has one. RunCompleted compares this number with 1.
  for (const auto& [type, model] : Characters::characterData())
    if (IsCollectionComplete(type)) ++n;
  return n;
}

int PlayerInfo::GetLockSkinNum() const {
  int n = 0;
  // Counts outfits 1 to 4 that are unlocked, for the characters in the display order. Higher
  // outfit numbers and completed characters are not included, unlike in the count above.
  for (Characters::CharacterType type : Characters::characterOrder())
    for (int idx = 1; idx <= 4; ++idx)
      if (const auto* list = _characterThemesUnlocked.Find(type))
        if (std::find(list->begin(), list->end(), idx) != list->end()) ++n;
  return n;
}

// ---- outfits ----

void PlayerInfo::UnlockTheme(Characters::CharacterType character, int index) {
  // An outfit already in the list ends the call, so the list holds no repeats from here and the
  // unlock signal fires once per outfit. CollectSymbol depends on this when it offers the same
  // outfit again.
  if (const auto* list = _characterThemesUnlocked.Find(character))
    if (std::find(list->begin(), list->end(), index) != list->end()) return;
  _characterThemesUnlocked[character].push_back(index);
  MarkDirty();
  OnCharacterOutfitUnlocked(character);
}

bool PlayerInfo::IsThemeUnlockedForCharacter(Characters::CharacterType character, int index) const {
  if (index == 0) return true;
  const auto* list = _characterThemesUnlocked.Find(character);
  return list && std::find(list->begin(), list->end(), index) != list->end();
}

void PlayerInfo::ThemeSeen(Characters::CharacterType character, int index) {
  _characterThemesSeen[character].push_back(index);
  MarkDirty();
}

void PlayerInfo::SetLastSelectedTheme(Characters::CharacterType character, int themeIndex) {
  // The default outfit is stored as no entry at all, so the old choice is removed first and
  // written back only for a number above 0.
  _lastSelectedThemes.Remove(character);
  if (themeIndex > 0) _lastSelectedThemes[character] = themeIndex;
  MarkDirty();
}

int PlayerInfo::GetIndexForLastSelectedTheme(Characters::CharacterType character) const {
  const int* stored = _lastSelectedThemes.Find(character);
  if (!stored) return 0;
  const auto* themes = CharacterThemes::TryGetCustomThemesForChar(character);
  // The stored number may not fit the outfits loaded now. Since numbering starts at 1, a number
  // equal to the size is valid: with three outfits, 3 is kept and 4 falls back to 0.
  if (!themes || themes->empty() || *stored > static_cast<int>(themes->size()) || *stored < 0)
    return 0;
  return *stored;
}

// ---- helmets ----

void PlayerInfo::UnlockHelmet(Helmets::HelmType type) {
  _helmetUnlockStatus[type] = true;
  OnHelmUnlocked(type);
  MarkDirty();
}

bool PlayerInfo::CanUnlockHelm() const {
  int count = static_cast<int>(Helmets::helmData().Size());
  for (int t = 1; t < count; ++t) {
    auto type = static_cast<Helmets::HelmType>(t);
    const Helmets::Helm* helm = Helmets::helmData().Find(type);
    if (helm && helm->unlockType == Helmets::UnlockType::alwaysUnlocked) continue;
    if (PlayerInfo::Instance().helmetUnlockStatus().GetOr(type, false)) continue;
    if (!helm || amountOfLevel() < helm->level) continue;
    // Only coin and key prices can make the answer true; helmets that are free or
    // hiddenUntillUnlocked fall through both tests.
    if (helm->unlockType == Helmets::UnlockType::coins && amountOfCoins_ >= helm->price)
      return true;
    if (helm->unlockType == Helmets::UnlockType::keys && amountOfKeys_ >= helm->price) return true;
  }
  return false;
}

// ---- consumables and upgrade tiers ----

int PlayerInfo::GetUpgradeAmount(PropType type) const {
  return _upgradeAmounts.GetOr(type, 0);
}

void PlayerInfo::IncreaseUpgradeAmount(PropType type, int amount) {
  int* count = _upgradeAmounts.Find(type);
  if (!count) {
    engine::Log::Error("Trying to increase upgrade amount for a non-consumable");
    return;
  }
  *count = Clamp0(static_cast<int64_t>(*count) + amount);
  MarkDirty();
  onPowerupAmountChanged();
}

void PlayerInfo::UseUpgrade(PropType type) {
  int* count = _upgradeAmounts.Find(type);
  if (!count) return;
  *count = std::max(0, *count - 1);
  MarkDirty();
  onPowerupAmountChanged();
}

int PlayerInfo::GetCurrentTier(PropType type) const {
  return _upgradeTiers.GetOr(type, 0);
}

void PlayerInfo::IncreasePowerupTier(PropType type) {
  int* tier = _upgradeTiers.Find(type);
  if (!tier) {
    engine::Log::Error("Trying to increase tier for a non-tiered upgrade");
    return;
  }
  *tier = SaturatingAdd(*tier, 1);
  onPowerupTireChanged(type);
  MarkDirty();
  // Both missions get the state reached, the sum and the lowest of all tiers, and not a step of 1
  // as most other calls do. The tier must be raised before they are computed.
  TasksManager::Instance().PlayerDidThis(TaskTarget::PowPropTimes, GetUpgradeTierSum(), -1);
  TasksManager::Instance().PlayerDidThis(TaskTarget::PowPropLevels, GetLowestTier(), -1);
}

int PlayerInfo::GetUpgradeTierSum() const {
  int64_t sum = 0;
  for (const auto& [type, tier] : _upgradeTiers) sum += tier;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

int PlayerInfo::GetLowestTier() const {
  int lowest = INT_MAX;
  for (const auto& [type, tier] : _upgradeTiers) lowest = std::min(lowest, tier);
  // Without any tiers the loop leaves INT_MAX, which would look like a finished goal, so 0 is
  // returned.
  return _upgradeTiers.Empty() ? 0 : lowest;
}

float PlayerInfo::GetPowerupDuration(PropType type) const {
  const Upgrade* up = Upgrades::upgrades().Find(type);
  int tier = GetCurrentTier(type);
  // The tier is the index into the durations, and a kind without an upgrade, without durations or
  // with a tier outside them lasts 0.
  if (!up || !up->durations || tier < 0 || tier >= static_cast<int>(up->durations->size()))
    return 0;
  CharSkillType skill = CharSkillType::None;
  switch (type) {
    case PropType::sprint:
      skill = CharSkillType::sprint_up;
      break;
    case PropType::coinmagnet:
      skill = CharSkillType::magnet_up;
      break;
    case PropType::shield:
      skill = CharSkillType::shield_up;
      break;
    case PropType::doubleMultiplier:
      skill = CharSkillType::double_up;
      break;
    default:
      break;
  }
  float buff = skill == CharSkillType::None
                   ? 0.0f
                   : static_cast<float>(CharSkillConfig::GetExtraPickup(skill));
  // The skill bonus is a percentage: a duration of 10 with a bonus of 20 gives 12. Kinds without a
  // matching skill keep the table's value.
  return (*up->durations)[tier] * (1.0f + buff / 100.0f);
}

float PlayerInfo::GetPowerupDuration(PrizeEntryType type) const {
  if (type == PrizeEntryType::Headspirnt) return GetPowerupDuration(PropType::headstart2000);
  if (type == PrizeEntryType::Scorebooster) return GetPowerupDuration(PropType::scorebooster);
  return 0;
}

int PlayerInfo::GetCharskillAddConfig(bool isCoinBonus) const {
  return CharSkillConfig::GetExtraPickup(isCoinBonus ? CharSkillType::coin_bonus
                                                     : CharSkillType::score_bonus);
}

float PlayerInfo::GetPowerupSpeed(PropType type) const {
  const Upgrade* up = Upgrades::upgrades().Find(type);
  return up ? up->speed : 0.0f;
}

std::string PlayerInfo::GetplusDescrip(PropType type) const {
  const Upgrade* up = Upgrades::upgrades().Find(type);
  // Two answers mark missing text: an empty string when the kind has no upgrade at all, and "X"
  // when it has one but no description for the current tier.
  if (!up) return "";
  int tier = GetCurrentTier(type);
  if (!up->plusDescrip || tier < 0 || static_cast<int>(up->plusDescrip->size()) < tier + 1)
    return "X";
  return (*up->plusDescrip)[tier];
}

int PlayerInfo::CanIncreasePowerup() {
  // This call may start a new day's free upgrades, which is why a method that only counts is not
  // const.
  bool free = CheckIfFreeUpgrade();
  const auto& freeUpgradeType = ProfileHooks::Instance().freeUpgradeType;
  PropType freeType = freeUpgradeType ? freeUpgradeType() : PropType::_notset;
  bool anyBelow3 = false;
  for (const auto& [type, tier] : _upgradeTiers) anyBelow3 = anyBelow3 || tier < 3;
  int count = anyBelow3 && free ? 1 : 0;
  for (const auto& [type, tier] : _upgradeTiers) {
    // The free upgrade was already counted as 1 above, so its kind is passed over here and not
    // counted twice. With the free one and three other affordable upgrades the result is 4.
    if (free && type == freeType) continue;
    const Upgrade* up = Upgrades::upgrades().Find(type);
    if (!up) continue;
    // The price asked for is that of the next tier; a price below 1 is not counted as something to
    // buy.
    int price = up->getPrice(tier + 1);
    if (price >= 1 && price < amountOfCoins_) ++count;
  }
  return std::min(count, 10);
}

// ---- score multiplier ----

int PlayerInfo::rawMultiplier() const {
  // Set 0 gives 1 and set 12 gives 13, while anything from set 29 on stays at 30.
  return std::clamp(currentTaskSet_ + 1, 1, 30);
}

int PlayerInfo::scoreMultiplier() const {
  const auto& booster5 = ProfileHooks::Instance().scoreBooster5Activated;
  int booster = booster5 && booster5()
                    ? static_cast<int>(GetPowerupDuration(PropType::scorebooster))
                    : 0;
  // For plusMultiplier and scorebooster the table's "duration" is not a time but the number of
  // points added, cut to a whole number.
  int plus = static_cast<int>(GetPowerupDuration(PropType::plusMultiplier));
  int m = amountOfLevel() + booster + CharSkillConfig::GetScoreMultiplier() + plus;
  // Doubling comes after the sum, so it covers the level and all bonuses: level 12 with a booster
  // of 5 and a plus of 2 gives 19, or 38 when doubled.
  return doubleScore_ ? m * 2 : m;
}

// ---- missions and achievements ----

void PlayerInfo::InitCurrentTaskSet(int taskSet, int taskCount, bool resetProgress, int curIdx) {
  // Naming the set already in progress changes nothing, so progress survives a repeated start of
  // the same set.
  if (taskSet == currentTaskSet_) return;
  currentTaskSet_ = taskSet;
  if (resetProgress) {
    if (!_currentTaskProgress) _currentTaskProgress = std::vector<int>(kMissionSlots, 0);
    // After a single mission was rewarded, SetCurrentTaskRewardTrue has left its index here and
    // only that slot starts again. -1 clears all slots, and an index outside the list clears none.
    int idx = TasksManager::CurCompleteIdx();
    if (idx == -1)
      std::fill(_currentTaskProgress->begin(), _currentTaskProgress->end(), 0);
    else if (idx >= 0 && idx < static_cast<int>(_currentTaskProgress->size()))
      (*_currentTaskProgress)[idx] = 0;
  }
  MarkDirty();
  onScoreMultiplierChanged();
}

int PlayerInfo::GetCurrentTaskProgress(int task) const {
  // Missions and achievements share one numbering: 0 to 2 are missions and the rest achievements,
  // so task 5 reads achievement 2. Numbers outside the lists read as 0.
  if (task > 2) {
    int i = task - 3;
    return i < static_cast<int>(_achievementProgress.size()) ? _achievementProgress[i] : 0;
  }
  if (task < 0 || !_currentTaskProgress || task >= static_cast<int>(_currentTaskProgress->size()))
    return 0;
  return (*_currentTaskProgress)[task];
}

void PlayerInfo::SetCurrentTaskProgress(int task, int progress) {
  if (task < 0) return;
  if (task < kMissionSlots) {
    // The list may not exist before the first write. Readers treat that as 0, so it is created
    // here only when needed.
    if (!_currentTaskProgress) _currentTaskProgress = std::vector<int>(kMissionSlots, 0);
    if (task < static_cast<int>(_currentTaskProgress->size()))
      (*_currentTaskProgress)[task] = progress;
  } else {
    int i = task - 3;
    if (i >= static_cast<int>(_achievementProgress.size())) return;
    _achievementProgress[i] = progress;
  }
  MarkDirty();
}

void PlayerInfo::SetCurrentTaskRewardTrue(int index) {
  if (index < 0 || index >= static_cast<int>(_taskRewardPayedOut.size())) return;
  _taskRewardPayedOut[index] = true;
  MarkDirty();
  // Left for InitCurrentTaskSet, which reads the index to decide which progress to clear when the
  // next set begins.
  TasksManager::CurCompleteIdx() = index;
  TasksManager::Instance().SetTaskIDx(index);
}

bool PlayerInfo::GetIndexTaskRewardPayedOut(int index) const {
  return index >= 0 && index < static_cast<int>(_taskRewardPayedOut.size()) &&
         _taskRewardPayedOut[index];
}

bool PlayerInfo::TaskRewardAnyPayed() const {
  return std::find(_taskRewardPayedOut.begin(), _taskRewardPayedOut.end(), true) !=
         _taskRewardPayedOut.end();
}

void PlayerInfo::ResetTaskReward() {
  std::fill(_taskRewardPayedOut.begin(), _taskRewardPayedOut.end(), false);
  MarkDirty();
}

bool PlayerInfo::GetCurrentAchievementAward(int index) const {
  return index >= 0 && index < static_cast<int>(_achievementAwardPayedOut.size()) &&
         _achievementAwardPayedOut[index];
}

bool PlayerInfo::GetAllAchievementAward() const {
  // True as soon as one achievement is complete but its award has not been collected. Achievement
  // i is task 3 + i, the numbering used by GetCurrentTaskProgress.
  for (int i = 0; i < static_cast<int>(_achievementAwardPayedOut.size()); ++i)
    if (!_achievementAwardPayedOut[i] && TasksManager::Instance().GetTaskInfo(3 + i).complete)
      return true;
  return false;
}

void PlayerInfo::SetCurrentAchivementReward(int index, bool value) {
  if (index < 0 || index >= static_cast<int>(_achievementAwardPayedOut.size())) return;
  // Changed before the notification, so an observer that calls GetAllAchievementAward gets the new
  // state.
  _achievementAwardPayedOut[index] = value;
  NotificationsObserver::Instance().NotifyNotificationDataChange(
      NotificationType::AchiementFinished);
  MarkDirty();
}

// ---- trials ----

int PlayerInfo::CurrentTrialValue() const {
  int i = CurrentTrialIndex();
  return i >= 0 && i < static_cast<int>(_currentTrialProgress.size()) ? _currentTrialProgress[i]
                                                                      : 0;
}

int PlayerInfo::CurrentTrialInfoProgress() const {
  // One int holds two numbers: progress times 100 plus the level in the last two digits. A value
  // of 1234 means progress 12 at level 34.
  return CurrentTrialValue() / 100;
}
int PlayerInfo::CurrentTrialInfoLevel() const {
  return CurrentTrialValue() % 100;
}

void PlayerInfo::IncreaseTrialProgress(int number) {
  int i = CurrentTrialIndex();
  if (i < 0 || i >= static_cast<int>(_currentTrialProgress.size())) {
    engine::Log::Error("PlayerInfo.IncreaseTrialProgress: no trial progress at index " +
                       std::to_string(i));
    return;
  }
  int& v = _currentTrialProgress[i];
  // Progress is added in steps of 100, which leaves the level digits alone: 1234 plus 5 becomes
  // 1734. The sum is formed in 64 bits and kept from 0 to INT_MAX.
  v = static_cast<int>(std::clamp<int64_t>(
      static_cast<int64_t>(v) + static_cast<int64_t>(number) * 100, 0, INT_MAX));
  MarkDirty();
  std::optional<TrialInfo>* trial = CurrentTrialInfo();
  if (!trial || !*trial) return;
  // A copy, because the unlock calls and hooks below may change or end the trial while its data is
  // still needed.
  TrialInfo info = **trial;
  bool helmet = info.type == TrialType::Helmet;
  // Character trials give their aim in thousands and helmet trials in single units, so a taskAim
  // of 5 asks for 5000 or for 5.
  int64_t slotAim = helmet ? info.taskAim : static_cast<int64_t>(info.taskAim) * 1000;
  if (v / 100 < slotAim) return;
  // A filled level raises the level digits by one and drops all progress, the surplus too: 1734
  // with an aim of 15 becomes 35, which is progress 0 at level 35.
  v = v % 100 + 1;
  Analytics("try_role_hoverboard_fill");
  // The prize is due only when the level reaches info.aim. Until then the trial stays open and the
  // level counts on from zero progress.
  if (v % 100 < info.aim) return;

  if (helmet) {
    UnlockHelmet(info.helmetType);
    Analytics("get_try_role_hoverboard");
    static const char* const kHelmetEvents[] = {"get_helmet2nd", "get_helmet3rd", "get_helmet4th",
                                                "get_helmet5th", "get_helmet6th", "get_helmet7th"};
    const auto& order = Helmets::helmOrder();
    auto it = std::find(order.begin(), order.end(), info.helmetType);
    int pos = static_cast<int>(it - order.begin());
    // The event follows the display position and not the kind: position 1 sends "get_helmet2nd"
    // and position 6 "get_helmet7th". Reordering the helmets therefore changes which event a
    // helmet sends.
    if (it != order.end() && pos >= 1 && pos <= 6) Analytics(kHelmetEvents[pos - 1]);
    CelebrationReward reward;
    reward.CelebrationRewardOrigin = CelebrationRewardOrigin::HelmetUnlock;
    reward.rewardType = CelebrationRewardType::specialHelm;
    reward.helmType = info.helmetType;
    RewardManager::AddRewardToUnlock(reward, true);
    currentHelmet(info.helmetType);
  } else {
    if (info.characterThemeId != 0) {
      UnlockTheme(info.characterType, info.characterThemeId);
    } else {
      // Adding the largest balance brings the tokens up to any price within the limit, which is
      // what makes the character owned.
      CollectSymbol(info.characterType, kMaxBalance);
      TasksManager::Instance().PlayerDidThis(TaskTarget::HaveCharacters, 1, -1);
    }
    Analytics("get_try_role_hoverboard");
    NotificationsObserver::Instance().NotifyNotificationDataChange(
        NotificationType::CharacterCanUnlock);
    CelebrationReward reward;
    reward.CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
    reward.rewardType = CelebrationRewardType::character;
    reward.characterType = info.characterType;
    reward.characterThemeIndex = info.characterThemeId;
    RewardManager::AddRewardToUnlock(reward, true);
    if (const auto& select = ProfileHooks::Instance().selectCharacterForPlay)
      select(info.characterType, info.characterThemeId);
  }
  SaveIfDirty();
  // The hook is asked again, since the calls above may have changed what it answers. The trial
  // ends only here, after the prize was given and the save asked for.
  if (std::optional<TrialInfo>* done = CurrentTrialInfo()) done->reset();
}

int PlayerInfo::NextTrial(int limit) {
  // Counts through 0 to limit - 1 and starts over: with a limit of 3 the results run 1, 2, 0. A
  // limit of 0 or 1 gives 0 each time.
  currentTrialIndex_ = currentTrialIndex_ + 1 >= limit ? 0 : currentTrialIndex_ + 1;
  return currentTrialIndex_;
}

int PlayerInfo::NextTrial() {
  return ++currentTrialIndex_;
}

// ---- pending celebration rewards ----

void PlayerInfo::AddPendingReward(const CelebrationReward& reward) {
  // Remembered before the duplicate check, so this is the reward of the latest call even when its
  // Uid is already waiting and the list stays as it is.
  lastAddedReward_ = reward;
  for (const auto& r : pendingRewards_)
    if (r.Uid == reward.Uid) return;
  auto highScore =
      std::find_if(pendingRewards_.begin(), pendingRewards_.end(), [](const CelebrationReward& r) {
        return r.CelebrationRewardOrigin == CelebrationRewardOrigin::NewHighScore;
      });
  // A high score stays behind the rewards added after it: with a chest and a high score waiting, a
  // helmet goes between them. A second high score replaces the first, so only one is celebrated.
  if (highScore == pendingRewards_.end())
    pendingRewards_.push_back(reward);
  else if (reward.CelebrationRewardOrigin == CelebrationRewardOrigin::NewHighScore)
    *highScore = reward;
  else
    pendingRewards_.insert(highScore, reward);
  MarkDirty();
}

void PlayerInfo::RemovePendingReward(const CelebrationReward& reward) {
  auto it = std::find_if(pendingRewards_.begin(), pendingRewards_.end(),
                         [&](const CelebrationReward& r) { return r.Uid == reward.Uid; });
  // A chest reward whose Uid is not found may still stand for one that is waiting, so the first
  // with the same origin is taken. Other kinds need an exact Uid.
  if (it == pendingRewards_.end() &&
      (reward.CelebrationRewardOrigin == CelebrationRewardOrigin::Chest ||
       reward.CelebrationRewardOrigin == CelebrationRewardOrigin::SuperChest)) {
    it = std::find_if(pendingRewards_.begin(), pendingRewards_.end(),
                      [&](const CelebrationReward& r) {
                        return r.CelebrationRewardOrigin == reward.CelebrationRewardOrigin;
                      });
  }
  if (it == pendingRewards_.end()) return;
  // Compared with the entry found, which may have another Uid than the argument. This has to come
  // before the erase, after which the iterator is no longer valid.
  if (lastAddedReward_ && lastAddedReward_->Uid == it->Uid) lastAddedReward_.reset();
  pendingRewards_.erase(it);
  MarkDirty();
}

// ---- runs ----

void PlayerInfo::RunCompleted() {
  numberOfRuns_ = SaturatingAdd(numberOfRuns_, 1);
  _numberOfRunsSinceLastGuideline = SaturatingAdd(_numberOfRunsSinceLastGuideline, 1);
  MarkDirty();
  // The popup is considered at every fifth run; the counter starts again even when it has been
  // shown already.
  if (_numberOfRunsSinceLastGuideline < 5) return;
  _numberOfRunsSinceLastGuideline = 0;
  if (hasShownPlayerMenuPopup_) return;
  // Owning more than one character or outfit settles the matter for good, and the popup is marked
  // as shown without being asked for. Otherwise it is requested, and the question returns five
  // runs later unless the shown flag is set by then.
  if (HasThemeUnlockedForCharactersNum() > 1) {
    hasShownPlayerMenuPopup_ = true;
    shouldShowPlayerMenuPopup_ = false;
  } else {
    shouldShowPlayerMenuPopup_ = true;
  }
}

// ---- ad pacing and analytics counters ----

bool PlayerInfo::CheckWallWalkingTutorial(EnvType env) {
  if (!_wallWalkTutorialCount.Contains(env)) _wallWalkTutorialCount[env] = 0;
  // Each environment has its own count, and the tutorial may appear ten times in each: counts 0 to
  // 9 pass.
  return _wallWalkTutorialCount[env] < 10;
}

void PlayerInfo::AddWallWalkingTutorial(EnvType env) {
  _wallWalkTutorialCount[env] = SaturatingAdd(_wallWalkTutorialCount[env], 1);
}

void PlayerInfo::ResetGameOverDoubleCoinViewRate() {
  donotClickGameOverDoubleCoinViewCount_ = 0;
  _gameOverDoubleCoinViewCycleCount = SaturatingAdd(_gameOverDoubleCoinViewCycleCount, 1);
}

void PlayerInfo::DonotClickDoubleCoinView() {
  donotClickGameOverDoubleCoinViewCount_ = SaturatingAdd(donotClickGameOverDoubleCoinViewCount_, 1);
}

int PlayerInfo::UpdateSpanDays() const {
  // Counts changes of the UTC date, so from 23:00 to 01:00 the next morning is already one day.
  return (Clock::UtcNow().Date() - _updateDateTime.Date()).Days();
}

void PlayerInfo::CheckGameOverDoubleCoinsSpanDays() {
  DateTime now = Clock::UtcNow();
  int d = (now.Date() - _lastGameOverDoubleCoinsDateTime.Date()).Days();
  // Renewed on every call, so the gap is measured from the previous check and a second call on the
  // same day finds 0.
  _lastGameOverDoubleCoinsDateTime = now;
  if (d == 2) {
    UpdateGameOverDoubleCoinsShowCount();
  } else if (d == 3) {
    _gameOverDoubleCoinsShowCountOneDay = _gameOverDoubleCoinsShowCountTwoDay;
    _gameOverDoubleCoinsShowCountTwoDay = 0;
    gameOverDoubleCoinsShowCountLastDay_ = 0;
  } else if (d >= 4) {
    // After four days or more, none of the counts falls within the last three days, so all are
    // dropped.
    _gameOverDoubleCoinsShowCountOneDay = 0;
    _gameOverDoubleCoinsShowCountTwoDay = 0;
    gameOverDoubleCoinsShowCountLastDay_ = 0;
  }
}

int PlayerInfo::LastThreeDaysGameOverDoubleCoinsCount() const {
  return _gameOverDoubleCoinsShowCountOneDay + _gameOverDoubleCoinsShowCountTwoDay +
         gameOverDoubleCoinsShowCountLastDay_;
}

void PlayerInfo::UpdateGameOverDoubleCoinsShowCount() {
  // The oldest count is overwritten first; in the reverse order one day's number would spread to
  // the others. Counts of 1, 2 and 3, oldest first, become 2, 3 and 0.
  _gameOverDoubleCoinsShowCountOneDay = _gameOverDoubleCoinsShowCountTwoDay;
  _gameOverDoubleCoinsShowCountTwoDay = gameOverDoubleCoinsShowCountLastDay_;
  gameOverDoubleCoinsShowCountLastDay_ = 0;
}
