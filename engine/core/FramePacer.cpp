#include "engine/core/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::WaitBeforeNext(double now, double period) {
  period = std::max(period, 0.0);
  if (due_ <= 0) {
    due_ = now;
    return 0;
  }
  due_ += period;
  // Behind by more than a period: the frames missed are gone, not made up in a rush.
  if (due_ < now - period) due_ = now;
  return std::max(0.0, due_ - now);
}

}  // namespace engine
