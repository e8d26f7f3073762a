#pragma once
// Calendar time as the profile and the cool-downs keep it: 100-nanosecond ticks since
// 1 January of year 1, with no time zone attached (the caller knows whether a value is UTC or
// local). The text form is the invariant general date and time, "MM/dd/yyyy HH:mm:ss".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TimeSpan {
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  int64_t ticks = 0;

  static constexpr TimeSpan FromSeconds(double s) {
    return {static_cast<int64_t>(s * static_cast<double>(TicksPerSecond))};
  }
  static constexpr TimeSpan FromMinutes(int64_t m) { return {m * TicksPerMinute}; }
  static constexpr TimeSpan FromHours(int64_t h) { return {h * TicksPerHour}; }
  static constexpr TimeSpan FromDays(int64_t d) { return {d * TicksPerDay}; }

  // Components, each truncated toward zero, so a negative span has negative parts.
  int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
  int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
  int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator-() const { return {-ticks}; }
  constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
};

struct DateTime {
  int64_t ticks = 0;

  // Fields out of range are an argument error (std::invalid_argument).
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
  static DateTime FromUnixSeconds(int64_t seconds);
  static constexpr DateTime MinValue() { return {0}; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
  // 1 for 1 January.
  int DayOfYear() const;
  // Sunday 0 to Saturday 6.
  int DayOfWeek() const;
  // Midnight of the same day.
  DateTime Date() const { return {ticks - ticks % TimeSpan::TicksPerDay}; }
  int64_t UnixSeconds() const;

  DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }
  DateTime AddDays(int64_t d) const { return *this + TimeSpan::FromDays(d); }

  constexpr auto operator<=>(const DateTime&) const = default;
  constexpr DateTime operator+(TimeSpan s) const { return {ticks + s.ticks}; }
  constexpr DateTime operator-(TimeSpan s) const { return {ticks - s.ticks}; }
  constexpr TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }

  // "MM/dd/yyyy HH:mm:ss", the form every stored date uses.
  std::string ToInvariantString() const;
  // "yyyy-MM-dd HH:mm:ss".
  std::string ToIsoString() const;
  // Reads the invariant form (one- or two-digit month, day and time fields; the time may be
  // left out) and the ISO form; anything else is nothing.
  static std::optional<DateTime> Parse(std::string_view text);
};

// Two digits, with the sign in front of a negative value ("-05"), as the timer texts show it.
std::string FormatD2(int value);

// The wall clock. Tests fix it (and its local offset) so that day and year boundaries can be
// crossed without waiting; the fixed clock lives in the current world and goes with it.
class Clock {
 public:
  static DateTime UtcNow();
  static DateTime Now();  // local time
  static void SetFixed(DateTime utc, int localOffsetMinutes = 0);
  static void Advance(TimeSpan span);
  static void UseSystem();
};
