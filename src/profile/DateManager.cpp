/*
 * Converts between server stamps and dates and measures the time to the next day, week or Saturday
 * noon. The overloads that take a stamp turn it into a DateTime and pass it to the date version,
 * so the calendar rules live in one place. Weekdays count from Sunday as 0, and Monday-first weeks
 * are obtained by shifting that number.
 */
#include "src/profile/DateManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Time.h"
#include "src/profile/Strings.h"

DateTime DateManager::TranslateServeTimeStampToDateTime(int64_t timeStamp) {
  return DateTime::FromUnixSeconds(timeStamp);
}

int DateManager::TranslateDateTimeToTimeStamp(DateTime time) {
  int64_t s = static_cast<int64_t>((time - DateTime::FromUnixSeconds(0)).TotalSeconds());
  // Dates outside the int range of seconds stick to the nearest limit instead of wrapping.
  return static_cast<int>(std::clamp<int64_t>(s, INT_MIN, INT_MAX));
}

TimeSpan DateManager::CalcRemainTimeToWeekend(DateTime date, bool fremdness) {
  int weekday = date.DayOfWeek();
  // Without fremdness Monday becomes 0 and Sunday 6. Wednesday 15:00 has weekday 3 and index 2, so
  // five days are added to its midnight and the span to Monday is 4 days 9 hours.
  int index = fremdness ? weekday : (weekday + 6) % 7;
  return date.Date().AddDays(7 - index) - date;
}

TimeSpan DateManager::CalcRemainTimeToWeekend(int64_t ticks, float time) {
  // The stamp ages by the real time passed since it was taken, so the countdown needs no new
  // stamp.
  double elapsed = engine::Time::RealtimeSinceStartup() - static_cast<double>(time);
  DateTime now = TranslateServeTimeStampToDateTime(ticks).AddSeconds(elapsed);
  return CalcRemainTimeToWeekend(now, false);
}

std::string DateManager::TopRunRemainTimeToString(int64_t ticks, float time) {
  TimeSpan span = CalcRemainTimeToWeekend(ticks, time);
  if (span.Seconds() < 0 || span.Minutes() < 0 || span.Hours() < 0 || span.Days() < 0) return "";
  return std::to_string(span.Days() * 24 + span.Hours()) + ":" + FormatD2(span.Minutes()) + ":" +
         FormatD2(span.Seconds()) + " " + Strings::Get(LanguageKey::UI_SCREEN_RANK_LEFT);
}

int DateManager::CalcWeekOfYear(DateTime date, bool fremdness) {
  int jan1 = DateTime::FromCivil(date.Year(), 1, 1).DayOfWeek();
  int index = fremdness ? jan1 : (jan1 + 6) % 7;
  int v = date.DayOfYear() + index;
  // Rounds up to whole weeks. When 1 January is a Sunday the Monday-first offset is 6: that day
  // gives 7 and week 1, 2 January gives 8 and week 2.
  return v / 7 + (v % 7 > 0 ? 1 : 0);
}

std::string DateManager::CalcWeekRankString(DateTime now) {
  DateTime last = DateTime::FromCivil(now.Year(), 12, 31);
  int d = (last - now.Date()).Days();
  // 31 December 2024 is a Tuesday, weekday 2, so the 30th at distance 1 already yields "202501",
  // while the 29th at distance 2 yields "202452". A year ending on Sunday hands over no days.
  if (d < last.DayOfWeek()) return std::to_string(now.Year() + 1) + "01";
  return std::to_string(now.Year()) + FormatD2(CalcWeekOfYear(now, false));
}

std::string DateManager::CalcWeekRankString(int64_t time) {
  return CalcWeekRankString(TranslateServeTimeStampToDateTime(time));
}

int DateManager::TheDayAfterTomorrow() {
  DateTime now = Clock::UtcNow();
  // Runs to midnight UTC two dates ahead, so the result lies above 24 hours and reaches 48 hours
  // exactly at midnight.
  return static_cast<int>((now.Date().AddDays(2) - now).TotalSeconds());
}

int DateManager::NextSaturday() {
  DateTime now = Clock::UtcNow();
  int weekday = now.DayOfWeek();
  int days = (6 - weekday + 7) % 7;
  // From 12:00 on a Saturday the target moves a week on. At 11:59 it is still 12:30 the same day,
  // 31 minutes away.
  if (weekday == 6 && now.Hour() >= 12) days = 7;
  DateTime target = now.Date().AddDays(days) + TimeSpan::FromHours(12) + TimeSpan::FromMinutes(30);
  return static_cast<int>((target - now).TotalSeconds());
}

double DateManager::CalcDeltaTime(DateTime now) {
  // Midnight itself gives a full 86400 seconds, not 0.
  return (now.Date().AddDays(1) - now).TotalSeconds();
}

double DateManager::CalcDeltaTime(int64_t timeL) {
  return CalcDeltaTime(TranslateServeTimeStampToDateTime(timeL));
}
