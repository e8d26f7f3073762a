#pragma once
// Readers shared by the season and the campaign packs: the reply values, the event windows and
// the reset of the event values that the run statistics and the panels keep.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"

namespace event_reply {

struct ReplyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The event values live in stored preferences under the run statistics' keys and the weekly
// and season panels' keys.
inline void ResetWeeklyEvent(const std::string& title) {
  engine::Prefs::SetString("WeekLocalKey", title);
  engine::Prefs::SetInt("CurCollectionNum", 0);
  engine::Prefs::SetInt("WeekCollectRewardGet", 0);
  engine::Prefs::SetInt("LastCollectNums", 0);
}

inline void ResetSeason(const std::string& season) {
  engine::Prefs::SetString("BattlePassLocalKey", season);
  engine::Prefs::SetInt("ActiveMeters", 0);
  engine::Prefs::SetInt("GlobalRewardIdx", 0);
  engine::Prefs::SetInt("LastGlobalIDX", 0);
}

inline std::optional<long long> WholeNumber(const std::string& s) {
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A JSON string holding a decimal integer.
inline int StringInt(const engine::Json& obj, const char* key, int fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_string()) throw ReplyError(std::string(key) + ": expected a text");
  auto v = WholeNumber(it->get<std::string>());
  if (!v || *v < INT32_MIN || *v > INT32_MAX)
    throw ReplyError(std::string(key) + ": not a whole number");
  return static_cast<int>(*v);
}

// Any JSON value whose text is a decimal integer.
inline std::optional<int> AnyInt(const engine::Json& v) {
  if (v.is_number_integer()) {
    long long n = v.get<long long>();
    if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
    return std::nullopt;
  }
  if (v.is_string()) {
    auto n = WholeNumber(v.get<std::string>());
    if (n && *n >= INT32_MIN && *n <= INT32_MAX) return static_cast<int>(*n);
  }
  return std::nullopt;
}

// Milliseconds since 1970 given as any JSON value whose text is a decimal number.
inline DateTime MillisecondsDate(const engine::Json& v, const char* key) {
  double ms = 0;
  if (v.is_number_integer()) {
    long long whole = v.get<long long>();
    if (whole > 200000000000000LL || whole < -200000000000000LL)
      throw ReplyError(std::string(key) + ": out of range");
    return DateTime::FromUnixSeconds(0) + TimeSpan{whole * 10000};
  }
  if (v.is_number()) {
    ms = v.get<double>();
  } else if (v.is_string()) {
    const std::string s = v.get<std::string>();
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), ms);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
      throw ReplyError(std::string(key) + ": not a number");
  } else {
    throw ReplyError(std::string(key) + ": not a number");
  }
  if (!std::isfinite(ms) || std::fabs(ms) > 2.0e14)
    throw ReplyError(std::string(key) + ": out of range");
  return DateTime::FromUnixSeconds(0) + TimeSpan{static_cast<int64_t>(ms * 10000.0)};
}

inline bool WindowOpen(DateTime last, DateTime start, DateTime end) {
  DateTime now = Clock::UtcNow();
  return last < now && now > start && end > now;
}

inline bool RequestDue(float& packTime, bool fromServer) {
  PlayerInfo& profile = PlayerInfo::Instance();
  float now = static_cast<float>(engine::Time::GameTime());
  if (profile.tutorialStep() < 5 || fromServer || now < packTime) return false;
  packTime = now + 30;
  return true;
}

}  // namespace event_reply
