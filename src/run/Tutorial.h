#pragma once
// The tutorial's hold on the run. While TutorialOutCtl is set the running and sprint states
// ignore every swipe; while NoPause is set the time scale stays 0 even when a pause ends. An
// active lesson (the runner's Curturorial) may block swipe directions.

#include "src/common/RunTypes.h"

class Tutorial {
 public:
  virtual ~Tutorial() = default;
  static bool& TutorialOutCtl();
  static bool& NoPause();
  // True when the lesson blocks the direction.
  virtual bool ControlSwipeDir(SwipeDir dir) { return false; }
};
