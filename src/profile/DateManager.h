#pragma once
// Server time stamps (whole seconds since 1970-01-01 00:00) and dates, the weekly board's
// time-left text and week numbers.

#include <cstdint>
#include <string>

#include "src/profile/DateTime.h"

class DateManager {
 public:
  static DateTime TranslateServeTimeStampToDateTime(int64_t timeStamp);
  static int TranslateDateTimeToTimeStamp(DateTime time);
  // To 00:00 of the first day of the next week: Sunday-first weeks with fremdness, Monday-first
  // without.
  static TimeSpan CalcRemainTimeToWeekend(DateTime date, bool fremdness);
  // From a server stamp taken when the real-time clock read `time`, to next Monday 00:00.
  static TimeSpan CalcRemainTimeToWeekend(int64_t ticks, float time);
  // "hours:mm:ss <left text>", hours including whole days; empty once the span is negative.
  static std::string TopRunRemainTimeToString(int64_t ticks, float time);
  static int CalcWeekOfYear(DateTime date, bool fremdness);
  // Year followed by the two-digit week; the last days of a year that belong to the next
  // year's first week give next year and "01".
  static std::string CalcWeekRankString(DateTime now);
  static std::string CalcWeekRankString(int64_t time);
  static int TheDayAfterTomorrow();
  static int NextSaturday();
  static double CalcDeltaTime(DateTime now);
  static double CalcDeltaTime(int64_t timeL);
};
