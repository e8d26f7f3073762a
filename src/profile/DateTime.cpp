/*
 * Implements dates as a count of ticks since 0001-01-01, together with their text forms and a
 * clock that can be stopped. Date fields go through day counts relative to 1970: DaysFromCivil
 * builds them, CivilFromDays takes them apart, and kUnixEpochDays shifts between the two starting
 * points. Parsing ends in FromCivil, which holds the range checks. The clock asks the current
 * world for a fixed time first and falls back to the system clock.
 */
#include "src/profile/DateTime.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/core/World.h"

namespace {

constexpr int64_t kUnixEpochDays = 719162;  // 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so January and February belong to the year before and the
  // leap day falls at the very end.
  y -= m <= 2;
  // Subtracting 399 makes the division round down for negative years; plain integer division would
  // round towards zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March is month 0 and February month 11. The term (153 * month + 2) / 5 gives the days before a
  // month: April is 1, and 155 / 5 is 31, the length of March.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // One era is 400 years or 146097 days. For 1 January 1970 the year becomes 1969, era 4 and year
  // 369 of it; 584388 plus 135080 is 719468, so the result is 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int y;
  unsigned m, d;
};

// The inverse of DaysFromCivil, built on the same eras and March-based years.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The divisions take the leap days out of the day count, so that dividing by 365 gives the year
  // within the era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February move back to the calendar year that follows their March-based one.
  return {static_cast<int>(y + (m <= 2)), m, d};
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be in 1 to 12, as it indexes the array.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

Civil CivilOf(int64_t ticks) {
  return CivilFromDays(ticks / TimeSpan::TicksPerDay - kUnixEpochDays);
}

// Reads 1..maxDigits decimal digits.
bool ReadNumber(std::string_view& s, int minDigits, int maxDigits, int& out) {
  int n = 0, v = 0;
  while (n < maxDigits && n < static_cast<int>(s.size()) &&
         std::isdigit(static_cast<unsigned char>(s[n]))) {
    v = v * 10 + (s[n] - '0');
    ++n;
  }
  if (n < minDigits) return false;
  s.remove_prefix(n);
  out = v;
  return true;
}

bool Expect(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// No remaining text means midnight. Otherwise white space must come first, seconds may be missing
// and nothing may follow: " 12:30" is accepted, " 12:30Z" is not. Ranges are left to FromCivil.
bool ReadTime(std::string_view& s, int& h, int& mi, int& sec) {
  h = mi = sec = 0;
  if (s.empty()) return true;
  if (!std::isspace(static_cast<unsigned char>(s.front()))) return false;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  if (!ReadNumber(s, 1, 2, h) || !Expect(s, ':') || !ReadNumber(s, 1, 2, mi)) return false;
  if (!s.empty() && s.front() == ':') {
    s.remove_prefix(1);
    if (!ReadNumber(s, 1, 2, sec)) return false;
  }
  return s.empty();
}

struct ClockState {
  bool fixed = false;
  DateTime utc;
  int offsetMinutes = 0;
};

// Null stands for the system clock, whether there is no world, no stored state or a state that is
// switched off.
ClockState* FixedClock() {
  engine::World* w = engine::World::TryCurrent();
  if (!w) return nullptr;
  ClockState* s = w->FindService<ClockState>();
  return s && s->fixed ? s : nullptr;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  // The month is tested before DaysInMonth is called, and the order of the conditions keeps a bad
  // month away from its array.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    throw std::invalid_argument("date fields out of range");
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                 kUnixEpochDays;
  return {days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond};
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  return {(kUnixEpochDays * TimeSpan::TicksPerDay) + seconds * TimeSpan::TicksPerSecond};
}

int64_t DateTime::UnixSeconds() const {
  int64_t t = ticks - kUnixEpochDays * TimeSpan::TicksPerDay;
  // Rounds down rather than towards zero: one tick before 1970 is second -1, not 0.
  return t / TimeSpan::TicksPerSecond - (t % TimeSpan::TicksPerSecond < 0 ? 1 : 0);
}

int DateTime::Year() const {
  return CivilOf(ticks).y;
}
int DateTime::Month() const {
  return static_cast<int>(CivilOf(ticks).m);
}
int DateTime::Day() const {
  return static_cast<int>(CivilOf(ticks).d);
}

int DateTime::DayOfYear() const {
  Civil c = CivilOf(ticks);
  int64_t jan1 = DaysFromCivil(c.y, 1, 1);
  // Both day counts start at 1970, and the added 1 makes 1 January day 1.
  return static_cast<int>(ticks / TimeSpan::TicksPerDay - kUnixEpochDays - jan1) + 1;
}

// The result runs from 0 for Sunday to 6 for Saturday, which the week calculations in DateManager
// rely on.
int DateTime::DayOfWeek() const {
  // 1 January of year 1 was a Monday.
  return static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

// Month first, in a form Parse reads back; parts of a second are dropped.
std::string DateTime::ToInvariantString() const {
  Civil c = CivilOf(ticks);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", c.m, c.d, c.y, Hour(), Minute(),
                Second());
  return buf;
}

std::string DateTime::ToIsoString() const {
  Civil c = CivilOf(ticks);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", c.y, c.m, c.d, Hour(), Minute(),
                Second());
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  std::string_view s = TrimSpace(text);
  int y = 0, m = 0, d = 0, h = 0, mi = 0, sec = 0;
  // The ISO attempt works on a copy, so if it fails at the year or the first dash, the slash form
  // still starts from the whole text. Once that dash has matched, there is no second attempt.
  std::string_view iso = s;
  if (ReadNumber(iso, 4, 4, y) && Expect(iso, '-')) {
    if (!ReadNumber(iso, 1, 2, m) || !Expect(iso, '-') || !ReadNumber(iso, 1, 2, d) ||
        !ReadTime(iso, h, mi, sec))
      return std::nullopt;
  } else {
    if (!ReadNumber(s, 1, 2, m) || !Expect(s, '/') || !ReadNumber(s, 1, 2, d) || !Expect(s, '/') ||
        !ReadNumber(s, 4, 4, y) || !ReadTime(s, h, mi, sec))
      return std::nullopt;
  }
  // Range errors come as an exception from FromCivil and end as no value, as for 2023-02-29.
  try {
    return FromCivil(y, m, d, h, mi, sec);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::string FormatD2(int value) {
  char buf[16];
  // The sign is written apart so that the digits keep their width: -5 gives "-05", where a plain
  // %02d would give "-5".
  if (value < 0)
    std::snprintf(buf, sizeof buf, "-%02d", -value);
  else
    std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

DateTime Clock::UtcNow() {
  if (ClockState* s = FixedClock()) return s->utc;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 nanoseconds.
  int64_t t = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return {kUnixEpochDays * TimeSpan::TicksPerDay + t};
}

DateTime Clock::Now() {
  if (ClockState* s = FixedClock()) return s->utc + TimeSpan::FromMinutes(s->offsetMinutes);
  DateTime utc = UtcNow();
  std::time_t secs = static_cast<std::time_t>(utc.UnixSeconds());
  std::tm local{};
  // The system's offset is looked up for this very moment, so daylight saving time is included. A
  // fixed clock uses its stored minutes instead.
  localtime_r(&secs, &local);
  return utc + TimeSpan{static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond};
}

// Needs a current world, where the state is kept. Now and UtcNow then stand still until Advance or
// UseSystem is called.
void Clock::SetFixed(DateTime utc, int localOffsetMinutes) {
  auto& s = engine::World::Current().Service<ClockState>();
  s.fixed = true;
  s.utc = utc;
  s.offsetMinutes = localOffsetMinutes;
}

void Clock::Advance(TimeSpan span) {
  // Has no effect while the system clock is in use.
  if (ClockState* s = FixedClock()) s->utc = s->utc + span;
}

void Clock::UseSystem() {
  if (engine::World* w = engine::World::TryCurrent())
    if (auto* s = w->FindService<ClockState>()) s->fixed = false;
}
