#pragma once
// A named wait whose end moment lives in a stored preference, so that it survives restarts.
// The end moment is stored in the invariant date form; a text that cannot be read back means
// the wait is over.

#include <string>

#include "src/profile/DateTime.h"

class TimeCoolDown {
 public:
  // The end moment is the stored one, or now (UTC) when nothing is stored.
  TimeCoolDown(std::string key, int interval);

  bool IsCoolingDownOver() const;
  // " mm:ss" (leading blank) of the time left.
  std::string GetCoolingDownTime2() const;
  // "hh:mm:ss" of the time left; whole days are not shown.
  std::string GetCoolingDownTime3() const;
  void SetFreeTime();
  void ForceCoolingDownOver();

  std::string NextFreeTimeStr() const;
  void NextFreeTimeStr(const std::string& text);

  const std::string& prefsKey() const { return prefsKey_; }
  int interval() const { return interval_; }
  DateTime NextFreeDTime;

 private:
  void Store();
  std::string prefsKey_;
  int interval_;
};
