// Writing and reading the profile's payload.

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "src/profile/Achievements.h"
#include "src/profile/BinaryStream.h"
#include "src/profile/FileUtil.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/SaveSeal.h"
#include "src/profile/TrialInfo.h"
#include "src/profile/Utils.h"
#include "src/common/Globals.h"

using Key = PlayerInfo::Key;

namespace {

// BuildPayload writes this number first. ReadPayload reads it only to move past it and does not
// compare it, so changing the number alone does not make older payloads unreadable.
constexpr int kFormatMarker = 1;

// Length of the part after the last slash: "/a/playerdata" gives 13 - 2 - 1 = 10. Without a slash
// find_last_of returns npos, the unsigned subtraction wraps, and the result is the whole length.
size_t FileNameLength(const std::string& path) {
  return path.size() - path.find_last_of('/') - 1;
}

std::string Text(int v) {
  return std::to_string(v);
}
// A separate overload keeps a bool from being promoted to int and written as 1 or 0.
std::string Text(bool v) {
  return v ? "True" : "False";
}
std::string Text(const DateTime& v) {
  return v.ToInvariantString();
}

// Puts commas between the items and none at the end, so {"1","2","3"} gives "1,2,3". An empty list
// gives an empty text, which IntArray and BoolArray read back as no list at all.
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
  // The reason, which ReadPayload hands to its caller or logs.
  std::string what;
};

// The key table of one payload and the value readers over it.
class KeyTable {
 public:
  explicit KeyTable(OrderedMap<Key, std::string> map) : map_(std::move(map)) {}

  // Null when the key is absent. The pointer leads into map_, so it must not outlive the table.
  const std::string* Find(Key k) const { return map_.Find(k); }
  // A missing key and a text that is not a number both give def, so one damaged number costs that
  // value and not the whole payload.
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
  // The default is also handed to the parser, as the value to use for a text it cannot read.
  DateTime Date(Key k, DateTime def) const {
    const std::string* s = Find(k);
    return s ? Utils::StringToDateTime(*s, def) : def;
  }
  // Only an absent key gives def; a key stored with an empty text gives that empty text.
  std::string String(Key k, std::string def) const {
    const std::string* s = Find(k);
    return s ? *s : def;
  }
  // Nothing for a missing or empty text.
  std::optional<std::vector<int>> IntArray(Key k) const {
    // Three outcomes are kept apart: no text gives nothing and leaves the default to the caller, a
    // good text gives the list, and a single bad element throws and so rejects the payload.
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
    // The name is tried first, then the number. A number without a defined value, like a name that
    // is not known, ends in def.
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
    // The default passes through Int as its own number, so a missing key comes back as def. A
    // stored number outside the defined values is replaced by def as well, which keeps undefined
    // values out of the members.
    int n = Int(k, static_cast<int>(def));
    return engine::IsDefined(static_cast<E>(n)) ? static_cast<E>(n) : def;
  }

 private:
  OrderedMap<Key, std::string> map_;
};

// Cuts or pads at the end: {4,5} fitted to 3 becomes {4,5,0}, and {1,2,3,4} fitted to 3 becomes
// {1,2,3}.
template <class T>
std::vector<T> Fit(std::vector<T> v, size_t n) {
  v.resize(n, T{});
  return v;
}

}  // namespace

// Each reward is followed by a semicolon and the last one is then taken off. The check for an
// empty text is needed because pop_back on an empty string is undefined.
std::string PlayerInfo::GetStringFromRewards(const std::vector<CelebrationReward>& rewards) {
  std::string text;
  for (const auto& r : rewards) text += r.ToString() + ";";
  if (!text.empty()) text.pop_back();
  return text;
}

// Reverses GetStringFromRewards. Unlike the number lists, a piece that does not parse is dropped
// with a warning while the others are kept, so one bad reward does not cost the player the
// profile.
std::vector<CelebrationReward> PlayerInfo::GetRewardsFromString(std::string_view text) {
  std::vector<CelebrationReward> rewards;
  for (const auto& piece : Globals::Split(text, ';')) {
    // An empty piece, as between the semicolons of "a;;b", is passed over without a warning.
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

// The base name for everything on disk: kept copies add ".bad" to it and temporary files ".tmp.",
// so the helpers below derive their names from this path.
std::string PlayerInfo::GetSavePath() {
  return Globals::GetUserDataPath() + "/playerdata";
}

// ---- the saved keys ----

namespace {

// Says which of the two clock values a date entry falls back on; the value itself is looked up
// when the entry runs, since the list is built once and outlives any single load.
enum class When { Now, Today };

DateTime At(When w, const DateTime& now, const DateTime& today) {
  return w == When::Now ? now : today;
}

}  // namespace

// Every saved key once, in the order the file holds them: how its member is written, how it is
// read back (with the value a missing or unparsable text gives) and what a new profile starts
// with. Save, Load and InitNew all walk this one list.
struct SavedKeyList {
  using P = PlayerInfo;
  // Taken once for each load or new profile, so all dates that fall back on now get the same
  // instant.
  struct Clocks {
    DateTime now, today;
  };
  // Reading parses first (a list that does not parse fails the whole payload before anything
  // changes) and gives back what then sets the member.
  using Apply = std::function<void(P&)>;
  // One key's whole life. The read step must not touch a profile: it parses and returns a closure,
  // and ReadPayload runs those closures after every entry has been read. A new key needs an entry
  // in the list below and nothing in Save, Load or InitNew.
  struct Entry {
    Key key;
    std::function<std::optional<std::string>(const P&)> write;  // nothing: the key is left out
    std::function<Apply(const KeyTable&, const Clocks&)> read;
    std::function<void(P&, const Clocks&)> fresh;
    // ReadPayload and InitNew loop over the orders 0 to 3 and then take the negative ones. An
    // entry with 4 or more would be written but not read back, unless both loops are widened too.
    int setterOrder = -1;  // balances go through their setters first, in this order
  };

  static const std::vector<Entry>& Get();

 private:
  // Picks the reader from the member's type at compile time; whatever is neither int nor bool goes
  // to EnumNumber and so must be a reflected enumeration.
  template <class T>
  static T ReadValue(const KeyTable& t, Key k, T def) {
    if constexpr (std::is_same_v<T, int>)
      return t.Int(k, def);
    else if constexpr (std::is_same_v<T, bool>)
      return t.Bool(k, def);
    else
      return t.EnumNumber(k, def);  // an enumeration stored as its number
  }
  // Counterpart of ReadValue: an enumeration is cast to int here because that is the form
  // EnumNumber expects.
  template <class T>
  static std::string WriteValue(T v) {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool>)
      return Text(v);
    else
      return Text(static_cast<int>(v));
  }

  // An int, bool or enumeration member assigned directly.
  template <class T>
  static Entry Value(Key k, T P::*m, T missing, T fresh) {
    // The lambdas capture the member pointer and not a profile, so the one static list serves
    // every PlayerInfo, including the probe in ReadsAsProfile.
    return {k, [m](const P& p) { return std::optional<std::string>(WriteValue(p.*m)); },
            [k, m, missing](const KeyTable& t, const Clocks&) -> Apply {
              // Parsed outside the returned closure, so the member keeps its old value until the
              // whole payload has been read.
              T v = ReadValue(t, k, missing);
              return [m, v](P& p) { p.*m = v; };
            },
            [m, fresh](P& p, const Clocks&) { p.*m = fresh; }};
  }
  // A count that never reads below 0.
  static Entry NonNegative(Key k, int P::*m) {
    // Takes writing and the new-profile value from Value and replaces just the read step: a stored
    // "-4" loads as 0. The limit applies on reading, not on writing.
    Entry e = Value(k, m, 0, 0);
    e.read = [k, m](const KeyTable& t, const Clocks&) -> Apply {
      int v = std::max(0, t.Int(k, 0));
      return [m, v](P& p) { p.*m = v; };
    };
    return e;
  }
  // A balance: set through its setter (clamping, dirty mark, event) when read and when new.
  static Entry Balance(Key k, int P::*m, void (P::*set)(int64_t), int missing, int fresh,
                       int order) {
    // The member pointer serves writing; both ways of setting go through the setter, so a balance
    // read from a file is held to the same limits as one changed in play.
    Entry e{k, [m](const P& p) { return std::optional<std::string>(Text(p.*m)); },
            [k, set, missing](const KeyTable& t, const Clocks&) -> Apply {
              int v = t.Int(k, missing);
              return [set, v](P& p) { (p.*set)(v); };
            },
            [set, fresh](P& p, const Clocks&) { (p.*set)(fresh); }, order};
    return e;
  }
  static Entry Date(Key k, DateTime P::*m, When missing, When fresh) {
    return {k, [m](const P& p) { return std::optional<std::string>(Text(p.*m)); },
            [k, m, missing](const KeyTable& t, const Clocks& c) -> Apply {
              // The missing choice also covers a text that does not parse as a date.
              DateTime v = t.Date(k, At(missing, c.now, c.today));
              return [m, v](P& p) { p.*m = v; };
            },
            [m, fresh](P& p, const Clocks& c) { p.*m = At(fresh, c.now, c.today); }};
  }
  // A list indexed by a fixed count: padded or cut to it; a missing one is all default.
  template <class T>
  static Entry FixedList(Key k, std::vector<T> P::*m, size_t count) {
    return {k, [m](const P& p) { return std::optional<std::string>(Text(p.*m)); },
            [k, m, count](const KeyTable& t, const Clocks&) -> Apply {
              // The element type selects the reader. A text with a bad element throws here, before
              // the profile is touched.
              std::optional<std::vector<T>> v;
              if constexpr (std::is_same_v<T, int>)
                v = t.IntArray(k);
              else
                v = t.BoolArray(k);
              // With a count of 3, "7,8" loads as 7, 8, 0, and a missing list as 0, 0, 0. Code
              // that indexes the member can then rely on its length, even when the file was
              // written with another count.
              std::vector<T> fitted = Fit(v.value_or(std::vector<T>{}), count);
              return [m, fitted = std::move(fitted)](P& p) { p.*m = fitted; };
            },
            [m, count](P& p, const Clocks&) { (p.*m).assign(count, T{}); }};
  }
  // A map saved in its text form; empty when missing and when new.
  template <class M>
  static Entry Map(Key k, M P::*m, std::string (*write)(const M&), M (*read)(std::string_view)) {
    // The two functions must be a matching pair for the same map type, since one has to read what
    // the other wrote.
    return {k, [m, write](const P& p) { return std::optional<std::string>(write(p.*m)); },
            [k, m, read](const KeyTable& t, const Clocks&) -> Apply {
              // The map is built here and not in the closure, so a failure thrown while converting
              // still comes before any change.
              M v = read(t.String(k, ""));
              return [m, v = std::move(v)](P& p) { p.*m = v; };
            },
            [m](P& p, const Clocks&) { p.*m = M{}; }};
  }
};

const std::vector<SavedKeyList::Entry>& SavedKeyList::Get() {
  using Type = Characters::CharacterType;
  using Helm = Helmets::HelmType;
  using G = Globals;
  // Built on the first call and then shared. Its order must stay fixed, because ReadPayload
  // matches each parsed value to its entry by position.
  static const std::vector<Entry> list = [] {
    std::vector<Entry> l;
    l.push_back(Balance(Key::AmountOfCoins, &P::amountOfCoins_, &P::amountOfCoins, 0, 0, 0));
    // Order 2 puts the level after the experience, which has order 1, although the level stands
    // first in the list and in the file. List position decides how the file is laid out;
    // setterOrder decides when the setter runs.
    l.push_back(Balance(Key::AmountOfLevel, &P::amountOfLevel_, &P::amountOfLevel, 1, 1, 2));
    l.push_back(Balance(Key::AmountOfExp, &P::amountOfExp_, &P::amountOfExp, 0, 0, 1));
    l.push_back(Value(Key::LevelTaskComplete, &P::waitingNextTaskSet_, false, false));
    l.push_back(Value(Key::HighestScore, &P::highestScore_, 0, 0));
    l.push_back(Value(Key::DailyLandingPayedOut, &P::_dailyLandingPayedOut, false, false));
    l.push_back(Value(Key::CurrentCharacter, &P::currentCharacter_, Type::slick, Type::slick));
    // A value below 0 means that no mission set is current. The writer of
    // CurrentMissionSetProgress tests for that and then leaves its key out.
    l.push_back(Value(Key::CurrentMissionSet, &P::currentTaskSet_, -1, -1));
    l.push_back(
        Date(Key::LastShowFreeUpgradeDate, &P::_lastShowFreeUpgradeDate, When::Now, When::Now));
    l.push_back(Value(Key::FreeUpgradeCount, &P::_freeUpgradeCount, 3, 3));
    l.push_back(Value(Key::TranscendByLeadborad, &P::transcendByLeadborad_, false, false));
    l.push_back(Value(Key::LotteryRemainCount, &P::lotteryWatchViewRemainCount_, 2, 2));
    l.push_back(
        Date(Key::LotteryLastDateTime, &P::_lastLotteryFreeViewDateTime, When::Now, When::Now));
    l.push_back(Value(Key::LotteryFreeCount, &P::lotteryFreeRemainCount_, 1, 1));
    l.push_back(
        Date(Key::LotteryFreeLastDateTime, &P::_lastLotteryFreeDateTime, When::Now, When::Now));
    l.push_back(Date(Key::LastPlayTime, &P::lastPlayDate_, When::Now, When::Now));
    // The two defaults differ on purpose of use: a save without this key loads 8, while a new
    // profile starts with 5.
    l.push_back(Value(Key::WatchFreeVideoTime, &P::watchFreeVideoTime_, 8, 5));
    l.push_back(Value(Key::HasScoreboosterTutorial, &P::hasScoreboosterTutorial_, false, false));
    l.push_back(NonNegative(Key::OpenFreeChestCount, &P::openFreeChestCount_));
    l.push_back(NonNegative(Key::CompleteTaskCount, &P::completeTaskCount_));
    l.push_back(Value(Key::TutorialCompleted, &P::_tutorialCompleted, false, false));
    l.push_back(Value(Key::TutorialStep, &P::tutorialStep_, 0, 0));
    l.push_back(Value(Key::HasHeadStartTutorial, &P::hasHeadStartTutorial_, false, false));
    l.push_back(Value(Key::HasLeanTutorial, &P::hasLeanTutorial_, false, false));
    l.push_back(Date(Key::FirstInstallDate, &P::firstInstallDate_, When::Now, When::Now));
    l.push_back(Value(Key::HasFreeToNextTaskSet, &P::hasFreeToNextTaskSet_, false, false));
    l.push_back(Value(Key::ShowTrialPopupCount, &P::showTrialPopupCount_, 0, 0));
    l.push_back(
        Value(Key::NumberOfRunsSinceLastGuideline, &P::_numberOfRunsSinceLastGuideline, 0, 0));
    l.push_back(Value(Key::AutoShowChangePlayerName, &P::autoShowChangePlayerName_, true, true));
    l.push_back(Value(Key::HasFacebookLogin, &P::hasFacebookLogin_, false, false));
    l.push_back(Value(Key::MenuSliderShow, &P::menuSliderShow_, true, true));
    l.push_back(Value(Key::FirstGameOverNoRemind, &P::firstGameOverNoRemind_, true, true));
    l.push_back(Value(Key::HasRated, &P::hasRated_, false, false));
    l.push_back(
        Value(Key::ShouldShownPlayerMenuPopup, &P::shouldShowPlayerMenuPopup_, false, false));
    l.push_back(Value(Key::GameOverFullAdCount, &P::gameOverFullAdCount_, 0, 0));
    // Falls back on the bare date of today, where the other date entries take the current moment.
    l.push_back(
        Date(Key::GameOverFullAdLastDate, &P::gameOverFullAdDate_, When::Today, When::Today));
    l.push_back(
        Value(Key::ForceNextCityOrder, &P::forceNextEnvType_, EnvType::Mine, EnvType::Mine));
    l.push_back(Value(Key::GameOverUITryCount, &P::gameoverUITryCount_, 3, 3));
    l.push_back(Date(Key::GameOverUITryNextTime, &P::gameoverUITryNextTime_, When::Now, When::Now));
    l.push_back(Value(Key::HasShownPlayerMenuPopup, &P::hasShownPlayerMenuPopup_, false, false));
    l.push_back(Value(Key::GameOverDoubleCoinsShowCountOneDay,
                      &P::_gameOverDoubleCoinsShowCountOneDay, 0, 0));
    l.push_back(Value(Key::GameOverDoubleCoinsShowCountTwoDay,
                      &P::_gameOverDoubleCoinsShowCountTwoDay, 0, 0));
    l.push_back(Value(Key::GameOverDoubleCoinsShowCountLastDay,
                      &P::gameOverDoubleCoinsShowCountLastDay_, 0, 0));
    l.push_back(Value(Key::WatchDoublePlayerLevel, &P::watchDoublePlayerLevel_, 0, 0));
    l.push_back(Value(Key::PlayOnceTimes, &P::playOnceTimes_, 0, 0));
    l.push_back(Value(Key::PlayDailyTimes, &P::playDailyTimes_, 0, 0));
    l.push_back(Value(Key::PlayerLevelTimes, &P::playerLevelTimes_, 0, 0));
    l.push_back(Date(Key::UpdateDateTime, &P::_updateDateTime, When::Now, When::Now));
    l.push_back(Value(Key::OpenAppCountDaily, &P::openAppCountDaily_, 0, 0));
    l.push_back(Date(Key::LastGameOverDoubleCoinsDateTime, &P::_lastGameOverDoubleCoinsDateTime,
                     When::Now, When::Now));
    l.push_back(Value(Key::PlayerLevel, &P::playerLevel_, 0, 0));
    l.push_back(Value(Key::HasTaskCompleted, &P::hasTaskCompleted_, false, false));
    l.push_back(Value(Key::DailyLandingTrigger, &P::_dailyLandingTrigger, false, false));
    l.push_back(Value(Key::UpdateRewardIndex, &P::updateRewardIndex_, 0, 0));
    l.push_back(Value(Key::UpdateFromLastApp, &P::updateFromLastApp_, false, false));
    l.push_back(Date(Key::LastPushLocalNotificationDateTime, &P::_lastPushLocalNotificationDateTime,
                     When::Now, When::Now));
    l.push_back(Date(Key::LastOpenGameDateTime, &P::_lastOpenGameDateTime, When::Now, When::Now));
    l.push_back(Value(Key::Version, &P::Version_, 0, 0));
    l.push_back(Value(Key::AmountOfOpenGameApp, &P::OpenGameAppAmount_, 0, 0));
    l.push_back(
        Value(Key::GameOverDoubleCoinViewCycleCount, &P::_gameOverDoubleCoinViewCycleCount, 0, 0));
    l.push_back(Value(Key::DonotClickGameOverDoubleCoinViewCount,
                      &P::donotClickGameOverDoubleCoinViewCount_, 0, 0));
    l.push_back(Value(Key::IsNewPlayer, &P::isNewPlayer_, false, false));
    l.push_back(Date(Key::LastGameOverDoubleCoinViewDate, &P::_lastGameOverDoubleCoinViewDate,
                     When::Now, When::Now));
    // One value per mission slot, written only while a mission set is current; no list when
    // missing or new.
    l.push_back({Key::CurrentMissionSetProgress,
                 [](const P& p) -> std::optional<std::string> {
                   // The key is left out when no set is current, so stale progress is not stored;
                   // on loading, the absent key clears the list.
                   if (p.currentTaskSet_ < 0) return std::nullopt;
                   // A current set without a list is written as an empty text. IntArray returns
                   // nothing for that, so it loads as no list again and not as a list of zeros.
                   return p._currentTaskProgress ? Text(*p._currentTaskProgress) : std::string();
                 },
                 [](const KeyTable& t, const Clocks&) -> Apply {
                   auto v = t.IntArray(Key::CurrentMissionSetProgress);
                   if (!v) return [](P& p) { p._currentTaskProgress.reset(); };
                   // A stored list of another length is cut or padded to the slot count, so there
                   // is one number for each slot.
                   std::vector<int> fitted = Fit(*v, P::kMissionSlots);
                   return [fitted](P& p) { p._currentTaskProgress = fitted; };
                 },
                 [](P& p, const Clocks&) { p._currentTaskProgress.reset(); }});
    l.push_back(FixedList(Key::AchievementProgress, &P::_achievementProgress,
                          Achievements::NUMBER_OF_ACHIEVEMENTS));
    l.push_back(FixedList(Key::AchievementRewardPayedOut, &P::_achievementAwardPayedOut,
                          Achievements::NUMBER_OF_ACHIEVEMENTS));
    l.push_back(FixedList(Key::TaskRewardPayedOut, &P::_taskRewardPayedOut, P::kMissionSlots));
    l.push_back(FixedList(Key::CurrentTrialProgress, &P::_currentTrialProgress,
                          kNumberOfTrials));
    l.push_back(Value(Key::CurrentTrialIndex, &P::currentTrialIndex_, -1, -1));
    l.push_back(Value(Key::TotalTrialDays, &P::totalTrialDays_, 0, 0));
    // Sized by the character table: zeroed, then as many stored values as fit.
    l.push_back(
        {Key::CollectedCharacterTokens,
         [](const P& p) { return std::optional<std::string>(Text(p._collectedCharacterTokens)); },
         [](const KeyTable& t, const Clocks&) -> Apply {
           auto v = t.IntArray(Key::CollectedCharacterTokens);
           // The size of the member is known only once there is a profile, so fitting waits for
           // the closure; parsing, which can throw, is already done.
           return [v](P& p) {
             auto& tokens = p._collectedCharacterTokens;
             // Zeroing first matters when fewer values are stored than there are characters: 5
             // stored values in 8 places leave the last three at 0. With 10 stored values the
             // first 8 are copied and the rest ignored.
             std::fill(tokens.begin(), tokens.end(), 0);
             if (v) std::copy_n(v->begin(), std::min(v->size(), tokens.size()), tokens.begin());
           };
         },
         [](P& p, const Clocks&) {
           std::fill(p._collectedCharacterTokens.begin(), p._collectedCharacterTokens.end(), 0);
         }});
    l.push_back(Value(Key::DailyLandingInRow, &P::_dailyLandingInRow, 0, 0));
    l.push_back(
        Value(Key::DailyLandingLastPayoutDayOfYear, &P::_dailyLandingLastPayoutDayOfYear, 0, 0));
    l.push_back(Value(Key::MissionCompletedSum, &P::taskCompletedSum_, 0, 0));
    l.push_back(Map(Key::HasHoverboardsBeenSeen, &P::_hasHelmetBeenSeen,
                    &G::convertEnumBoolDictionaryToString<Helm>,
                    &G::convertStringToEnumBoolDictionary<Helm>));
    l.push_back(Map(Key::UnlockedHoverboardTypes, &P::_helmetUnlockStatus,
                    &G::convertEnumBoolDictionaryToString<Helm>,
                    &G::convertStringToEnumBoolDictionary<Helm>));
    // Stored by name (or number).
    l.push_back(
        {Key::CurrentHoverboard,
         [](const P& p) { return std::optional<std::string>(engine::EnumName(p.currentHelmet_)); },
         [](const KeyTable& t, const Clocks&) -> Apply {
           // Written by name but read by name or number, so a save that holds the number still
           // loads. A helmet that is not known becomes normal.
           Helm v = t.Enum(Key::CurrentHoverboard, Helm::normal);
           return [v](P& p) { p.currentHelmet_ = v; };
         },
         [](P& p, const Clocks&) { p.currentHelmet_ = Helm::normal; }});
    l.push_back(Map(Key::HasCharacterBeenSeen, &P::_hasCharacterBeenSeen,
                    &G::convertEnumBoolDictionaryToString<Type>,
                    &G::convertStringToEnumBoolDictionary<Type>));
    // Order 3 makes this the last of the four balances, still ahead of the members without a
    // setter order, despite its place far down the list.
    l.push_back(Balance(Key::AmountOfKeys, &P::amountOfKeys_, &P::amountOfKeys, 5, 5, 3));
    l.push_back(Map(Key::CharacterThemesUnlocked, &P::_characterThemesUnlocked,
                    &G::convertEnumIntArrayDictionaryToString<Type>,
                    &G::convertStringToEnumIntArrayDictionary<Type>));
    l.push_back(Map(Key::CharacterLastSelectedThemes, &P::_lastSelectedThemes,
                    &G::convertEnumIntDictionaryToString<Type>,
                    &G::convertStringToEnumIntDictionary<Type>));
    l.push_back(Map(Key::CharacterThemesSeen, &P::_characterThemesSeen,
                    &G::convertEnumIntArrayDictionaryToString<Type>,
                    &G::convertStringToEnumIntArrayDictionary<Type>));
    l.push_back(Map(Key::WallWalkTutorialCount, &P::_wallWalkTutorialCount,
                    &G::convertEnumIntDictionaryToString<EnvType>,
                    &G::convertStringToEnumIntDictionary<EnvType>));
    l.push_back({Key::PendingRewards,
                 [](const P& p) {
                   return std::optional<std::string>(P::GetStringFromRewards(p.pendingRewards_));
                 },
                 [](const KeyTable& t, const Clocks&) -> Apply {
                   // Bad pieces are dropped inside GetRewardsFromString, so this entry does not
                   // throw ParseFailure as the lists and the statistics do.
                   auto v = P::GetRewardsFromString(t.String(Key::PendingRewards, ""));
                   return [v = std::move(v)](P& p) { p.pendingRewards_ = v; };
                 },
                 [](P& p, const Clocks&) { p.pendingRewards_.clear(); }});
    l.push_back(Value(Key::GameOverDoubleConfirnNoRemind, &P::gameOverDoubleConfirmNoRemind_, false,
                      false));
    l.push_back(Value(Key::NumberOfRuns, &P::numberOfRuns_, 0, 0));
    // A statistics text that does not parse fails the payload.
    l.push_back({Key::Stats,
                 [](const P& p) { return std::optional<std::string>(p.stats_.ToString()); },
                 [](const KeyTable& t, const Clocks&) -> Apply {
                   // Starts out holding default statistics, so a save without the key still has a
                   // value to move out below. The optional is empty only after a failed parse, and
                   // that throws at once.
                   std::optional<Statistics> v = Statistics();
                   if (const std::string* s = t.Find(Key::Stats)) {
                     v = Statistics::Parse(*s);
                     if (!v) throw ParseFailure{"the statistics do not parse"};
                   }
                   return [v = std::move(*v)](P& p) { p.stats_ = v; };
                 },
                 [](P& p, const Clocks&) { p.stats_ = Statistics(); }});
    l.push_back(Value(Key::AmountOfGameChestesOpened, &P::amountOfGameChestesOpened_, 0, 0));
    return l;
  }();
  return list;
}

// Lays out the marker, the key table, the upgrade amounts and the upgrade tiers. ReadPayload reads
// the same parts in the same order, so the two must be changed together. An entry that writes
// nothing gets no key in the table.
std::string PlayerInfo::BuildPayload() const {
  OrderedMap<Key, std::string> t;
  for (const auto& e : SavedKeyList::Get())
    if (auto text = e.write(*this)) t[e.key] = std::move(*text);

  BinaryWriter w(8192);
  w.WriteInt32(kFormatMarker);
  FileUtil::WriteEnumStringDictionary(w, t);
  // The upgrade maps are kept outside the key list and follow it as two dictionaries of their own.
  FileUtil::WriteEnumIntDictionary(w, _upgradeAmounts);
  FileUtil::WriteEnumIntDictionary(w, _upgradeTiers);
  return w.Take();
}

// Failures are logged and not reported to the caller. The payload is complete before anything on
// disk is touched, so an error while building it leaves the files as they were.
void PlayerInfo::Save() {
  if (SavingHeld()) {
    // While saving is held, each call returns without writing, and the flag limits the message to
    // one. Load resets it.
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
    // Reached only when nothing above threw. After a failed save the profile stays dirty, so the
    // unsaved changes are still marked.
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
  // Gives nothing for a file that cannot be read within the slot size limit. The same reader
  // serves the source and the copies already kept, so both are compared by their full bytes.
  auto read = [](const std::string& f) {
    auto r = engine::Files::ReadRegular(f, FileUtil::kMaxSlotBytes);
    return r.Ok() ? std::optional<std::string>(std::move(r.bytes)) : std::nullopt;
  };
  for (const auto& file : files) {
    std::string name = file.substr(file.find_last_of('/') + 1);
    auto bytes = read(file);
    if (!bytes) continue;  // not a slot that was read: nothing of the player's to keep
    // What follows the base name is carried over: with the base "playerdata", ten letters long, a
    // file "playerdata.2" has the suffix ".2" and is copied to "playerdata.bad.2". The min keeps
    // substr from throwing on a name shorter than the base.
    std::string suffix = name.substr(std::min(name.size(), FileNameLength(path)));
    std::string target = path + ".bad" + suffix;
    bool same = false;
    // Walks past copies with other contents: if "playerdata.bad.2" is taken, "playerdata.bad.2-1"
    // is tried, then "-2". It stops at a free name or at a copy with the same bytes, so loading
    // the same bad file again at each start does not pile up copies.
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
  // Reported after the loop, so one call logs at most one message for the copies made and one for
  // those that failed.
  if (!kept.empty())
    engine::Log::Error(std::string("PlayerInfo.Load: ") + why + "; kept copies:" + kept);
  if (!failed.empty())
    engine::Log::Error(std::string("PlayerInfo.Load: ") + why +
                       "; copies could not be kept of:" + failed);
}

// Temporary files of saves that a killed process left behind (the folder is the game's alone
// while it runs).
void RemoveStaleTemporaries(const std::string& path) {
  std::string dir = path.substr(0, path.find_last_of('/'));
  std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp.";
  std::string own = FileUtil::TemporaryPath(path);
  for (const auto& name : engine::Files::List(dir)) {
    // rfind with position 0 can match only at the start of the name, so this is a prefix test.
    if (name.rfind(prefix, 0) != 0) continue;
    std::string pid = name.substr(prefix.size());
    // Only a plain number may follow the prefix: "playerdata.tmp.4711" is removed, while
    // "playerdata.tmp." and "playerdata.tmp.old" are left alone.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string full = engine::Files::Join(dir, name);
    // The name this process uses for its own temporary file is spared.
    if (full != own) engine::Files::Remove(full);
  }
}

}  // namespace

// Ends in one of three ways: a profile was read; files exist but could not be read, so new values
// are used and saving is held; or nothing usable was found, so the files are copied aside and a
// new profile starts.
void PlayerInfo::Load() {
  loading_ = true;
  std::string path = GetSavePath();
  // Listed before loading, for the case in which no file yields a profile and all of them have to
  // be kept aside.
  auto candidates = FileUtil::GetFilesForPath(path, false);
  std::vector<std::string> unparsed;    // sealed whole, but not a profile
  std::vector<std::string> unreadable;  // could not be read at all
  bool loaded = false;
  try {
    // The callback decides whether a file counts: true accepts it, false turns it down. A refused
    // file is remembered in unparsed, and its reason is logged together with the file name.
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
    // Reached only if Load returned normally. A missing save file leaves loaded false without a
    // message, as on a first start; other exceptions add a warning.
    loaded = true;
  } catch (const FileUtil::FileNotFoundError&) {
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("PlayerInfo.Load: ") + e.what());
  }
  // Drops a hold left by an earlier Load, so that this one decides afresh whether saving is
  // allowed.
  heldBy_.clear();
  heldLogged_ = false;
  if (loaded) {
    // Refused files are copied before later saves can overwrite them, even though another file did
    // load.
    KeepAside(path, unparsed, "a newer save file could not be read");
    // The balance setters mark the profile dirty while the payload is applied, but at this point
    // it matches what was read.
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
    // This marks the profile dirty, yet Save writes nothing as long as the hold stands, so the
    // unreadable files are not replaced by new-player values.
    InitNew();
  } else {
    // Copies come first, because the new profile is dirty and the next save writes to the same
    // path.
    KeepAside(path, candidates, "no save file could be read");
    InitNew();
  }
  // Skipped while saving is held, so the folder is left as it was found.
  if (!SavingHeld()) RemoveStaleTemporaries(path);
  loading_ = false;
}

// Works in two phases: read everything, then apply it. A payload that fails in the first phase
// returns false and leaves the profile unchanged, so Load can offer another file to the same
// object. With why set, the reason goes to the caller; without it, it is logged here.
bool PlayerInfo::ReadPayload(const std::string& payload, std::string* why) {
  try {
    BinaryReader r(payload);
    r.ReadInt32();
    KeyTable t(FileUtil::ReadEnumStringDictionary<Key>(r));
    // Both upgrade maps are read before anything is applied, so a payload that breaks off in its
    // last part is still rejected as a whole.
    auto amounts = FileUtil::ReadEnumIntDictionary<PropType>(r);
    auto tiers = FileUtil::ReadEnumIntDictionary<PropType>(r);

    // Everything that can fail the payload, before anything is changed.
    const SavedKeyList::Clocks clocks{Clock::UtcNow(), Clock::Now().Date()};
    const auto& list = SavedKeyList::Get();
    // Runs parallel to the list: apply[i] belongs to list[i]. The loops below depend on this, so
    // each entry must add exactly one closure.
    std::vector<SavedKeyList::Apply> apply;
    apply.reserve(list.size());
    for (const auto& e : list) apply.push_back(e.read(t, clocks));
    // The balances first, through their setters, in their order; then every other member.
    for (int order = 0; order < 4; ++order)
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].setterOrder == order) apply[i](*this);
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].setterOrder < 0) apply[i](*this);

    // Amounts are set for every type in the file, adding those the profile lacks. Tiers are set
    // only for types the profile already has, and others are ignored. In both maps a type that is
    // absent from the file keeps its current value.
    for (const auto& [type, count] : amounts) _upgradeAmounts[type] = count;
    for (const auto& [type, tier] : tiers)
      if (int* slot = _upgradeTiers.Find(type)) *slot = tier;
    return true;
  } catch (const ParseFailure& f) {
    // ParseFailure does not derive from std::exception, hence its own handler. The next one covers
    // std::runtime_error; exceptions of other types pass on to the caller.
    if (why)
      *why = f.what;
    else
      engine::Log::Warning("PlayerInfo.Load: a save slot was skipped: " + f.what);
  } catch (const std::runtime_error& e) {
    if (why)
      *why = std::string("the payload does not parse: ") + e.what();
    else
      engine::Log::Warning(std::string("PlayerInfo.Load: a save slot was skipped: ") + e.what());
  }
  return false;
}

// Runs the full read on a throwaway profile, so the answer follows the same rules as a real load
// and no live profile changes. It passes no place for the reason, so a refusal is logged as a
// warning.
bool PlayerInfo::ReadsAsProfile(const std::string& payload) {
  PlayerInfo probe;
  return probe.ReadPayload(payload);
}

void PlayerInfo::InitNew() {
  engine::Log::Info("PlayerInfo.InitNew");
  const SavedKeyList::Clocks clocks{Clock::UtcNow(), Clock::Now().Date()};
  const auto& list = SavedKeyList::Get();
  // The same order as in ReadPayload: balances 0 to 3 through their setters, then the rest. If the
  // order changes in one place, it must change in the other.
  for (int order = 0; order < 4; ++order)
    for (const auto& e : list)
      if (e.setterOrder == order) e.fresh(*this, clocks);
  for (const auto& e : list)
    if (e.setterOrder < 0) e.fresh(*this, clocks);
  // Upgrade amounts are not part of the key list, so the three starting helmets are set here.
  _upgradeAmounts[PropType::helmet] = 3;
  // Marks the new profile as unsaved. Load does not clear the mark on this path, unlike after a
  // successful read.
  MarkDirty();
}
