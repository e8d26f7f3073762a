/*
 * Holds the end moment of a wait in NextFreeDTime and copies it as text to the preference
 * prefsKey_. Construction reads that text once; from then on the checks and the countdown texts go
 * by the member. Starting or ending the wait sets the member first and then writes it through
 * Store.
 */
#include "src/profile/TimeCoolDown.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

TimeCoolDown::TimeCoolDown(std::string key, int interval)
    : prefsKey_(std::move(key)), interval_(interval) {
  DateTime now = Clock::UtcNow();
  // Nothing is written on first use; the wait counts as over as soon as the clock passes this
  // moment.
  if (!engine::Prefs::HasKey(prefsKey_)) {
    NextFreeDTime = now;
    return;
  }
  if (auto d = DateTime::Parse(NextFreeTimeStr())) {
    NextFreeDTime = *d;
  } else {
    engine::Log::Warning("Cool-down " + prefsKey_ + " does not read as a date; it is over");
    NextFreeDTime = now - TimeSpan::FromSeconds(1);
  }
}

bool TimeCoolDown::IsCoolingDownOver() const {
  return Clock::UtcNow() > NextFreeDTime;
}

std::string TimeCoolDown::GetCoolingDownTime2() const {
  TimeSpan left = NextFreeDTime - Clock::UtcNow();
  return " " + FormatD2(left.Minutes()) + ":" + FormatD2(left.Seconds());
}

std::string TimeCoolDown::GetCoolingDownTime3() const {
  TimeSpan left = NextFreeDTime - Clock::UtcNow();
  return FormatD2(left.Hours()) + ":" + FormatD2(left.Minutes()) + ":" + FormatD2(left.Seconds());
}

void TimeCoolDown::SetFreeTime() {
  NextFreeDTime = Clock::UtcNow() + TimeSpan::FromSeconds(interval_);
  Store();
}

void TimeCoolDown::ForceCoolingDownOver() {
  // One second back, because IsCoolingDownOver compares strictly and an end equal to now would
  // still count as waiting.
  NextFreeDTime = Clock::UtcNow() - TimeSpan::FromSeconds(1);
  Store();
}

std::string TimeCoolDown::NextFreeTimeStr() const {
  return engine::Prefs::GetString(prefsKey_, Clock::UtcNow().ToInvariantString());
}

// Changes the stored text alone; NextFreeDTime keeps its value.
void TimeCoolDown::NextFreeTimeStr(const std::string& text) {
  engine::Prefs::SetString(prefsKey_, text);
}

void TimeCoolDown::Store() {
  NextFreeTimeStr(NextFreeDTime.ToInvariantString());
}
