#pragma once
// The server's clock and its frame-counted re-check schedule, and the week-number helper. No
// server-time answer arrives with the game's transport, so the server time stays -1.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class ServeTimeUpdate {
 public:
  using Clock = std::chrono::system_clock;
  // One per world; stepped once a frame by the request host (NetworkRequestHost).
  static ServeTimeUpdate& Instance();

  int _interval = 60;
  int _max_interval = 60000;
  int _factor = 0;
  double _deltaTime = 60;
  float _time = -1;
  int64_t _serverTime = -1;
  bool _requestDatasAfter = false;
  Clock::time_point _utcServerTime{};
  std::string RankWeekString;
  std::string Date;
  bool IsActive = false;
  // The device's UTC clock; tests put their own in place.
  std::function<Clock::time_point()> utcNow = [] { return Clock::now(); };

  bool ServerTimeValid() const { return _serverTime != -1; }
  Clock::time_point ServerDateTime() const;
  bool ChechCanRequestDatas();
  bool CheckForNewCalc() const;
  void RequestServerTime();
  // A server time taken now (an answer, or a test): fills the date and week texts.
  void SetServerTime(int64_t seconds);
  // One frame of the re-check schedule.
  void Step();
  int64_t ServerTime() const { return _serverTime; }
};

namespace ConvertDateTime::ConvertDate {
// Weeks run Monday to Sunday; week 1 holds 1 January, and a week that starts in the year
// before is week 1.
int GetWeekIndex(int year, int month, int day);
int GetWeekIndex(std::chrono::system_clock::time_point t);
}  // namespace ConvertDateTime::ConvertDate
