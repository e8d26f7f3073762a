/*
 * Keeps a server time together with the device time at which it was taken, and works out the
 * current server time from what has elapsed since. SetServerTime stores both and builds the
 * year-and-week text through GetWeekIndex. Step separately counts frames over growing intervals.
 */
#include "src/server/ServeTimeUpdate.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/server/NetworkRequest.h"

ServeTimeUpdate& ServeTimeUpdate::Instance() {
  return engine::World::Current().Service<ServeTimeUpdate>();
}

ServeTimeUpdate::Clock::time_point ServeTimeUpdate::ServerDateTime() const {
  // Taken as 1000 when the device read 990, the server time is 1060 once the device reads 1050.
  // Check ServerTimeValid first, since -1 is no real time.
  return Clock::time_point(std::chrono::seconds(_serverTime)) + (utcNow() - _utcServerTime);
}

bool ServeTimeUpdate::ChechCanRequestDatas() {
  // Besides answering, this records whether the caller was turned away and the data is still to be
  // requested.
  _requestDatasAfter = _serverTime == -1;
  return _serverTime != -1;
}

bool ServeTimeUpdate::CheckForNewCalc() const {
  return engine::Time::RealtimeSinceStartup() > _time + _deltaTime;
}

void ServeTimeUpdate::RequestServerTime() {
  NetworkRequest::Instance().Request(NetworkConnect::RequestCommand::GetServerTime, nullptr,
                                     [](const std::string& text) {
                                       engine::Log::Info("GetServerTimeListener:" + text);
                                     });
}

void ServeTimeUpdate::SetServerTime(int64_t seconds) {
  _serverTime = seconds;
  _utcServerTime = utcNow();
  _time = static_cast<float>(engine::Time::RealtimeSinceStartup());
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  int week = ConvertDateTime::ConvertDate::GetWeekIndex(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  char buf[16];
  // The week is padded to two digits: 15 March 2024 gives "202411".
  std::snprintf(buf, sizeof buf, "%04d%02d", tm.tm_year + 1900, week);
  RankWeekString = buf;
  Date = buf;
}

void ServeTimeUpdate::Step() {
  if (_factor < _interval) {
    _factor += 1;
    return;
  }
  _factor = 0;
  // The wait doubles from 60 frames to 120, 240 and so on, and ends up staying at _max_interval.
  _interval = _interval < _max_interval ? _interval * 2 : _max_interval;
  if (!IsActive) {
    IsActive = true;
    return;
  }
  // A later point: the moment a due server time may be asked (nothing answers here).
  (void)CheckForNewCalc();
}

namespace ConvertDateTime::ConvertDate {

namespace {

// Days since 1970-01-01 of a civil date.
int64_t DaysFromCivil(int y, int m, int d) {
  // January and February count as months 10 and 11 of the year before, which puts the leap day at
  // the end of the counted year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Monday 1 ... Sunday 7.
int Weekday(int64_t days) {
  int64_t w = (days + 3) % 7;  // 1970-01-01 was a Thursday
  // The remainder is negative for days before 1970, so it is moved back into 0 to 6.
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

}  // namespace

int GetWeekIndex(int year, int month, int day) {
  int64_t days = DaysFromCivil(year, month, day);
  int64_t jan1 = DaysFromCivil(year, 1, 1);
  int j = Weekday(jan1);
  int64_t n = days - jan1 + 1;
  // The Monday of the date's week lies in an earlier year than its Sunday: week 1.
  int64_t monday = days - (Weekday(days) - 1);
  int64_t sunday = monday + 6;
  auto yearOf = [](int64_t d) {
    // Walk from an estimate; dates here are near the given year.
    int y = static_cast<int>(1970 + d / 365);
    while (DaysFromCivil(y, 1, 1) > d) --y;
    while (DaysFromCivil(y + 1, 1, 1) <= d) ++y;
    return y;
  };
  if (yearOf(monday) < yearOf(sunday)) return 1;
  // Adding 6 rounds the division up. In 2025, 1 January is a Wednesday, so j is 3: 5 January gives
  // 13 / 7 = 1 and Monday 6 January gives 14 / 7 = 2.
  return static_cast<int>((j + n - 1 + 6) / 7);
}

int GetWeekIndex(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  return GetWeekIndex(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace ConvertDateTime::ConvertDate
