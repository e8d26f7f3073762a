#pragma once
// Keeps a frame loop without vertical sync to a fixed cadence: each frame is due one period
// after the previous frame was due, not one period after the previous sleep ended, so a sleep
// that wakes late does not push every later frame back and the loop runs at the target rate
// rather than a little under it. A late frame is followed by a shorter wait that catches up;
// a frame later than a whole period starts the cadence again from now, so a stall never turns
// into a burst of frames.

namespace engine {

class FramePacer {
 public:
  // Called as a frame ends: the seconds to sleep from now (seconds on any steady clock) until
  // the next frame is due, for frames a period apart; 0 when it is already due and on the
  // first call.
  double WaitBeforeNext(double now, double period);
  // Forgets the cadence: the next call counts from its own time.
  void Reset() { due_ = 0; }

 private:
  double due_ = 0;  // when the frame now beginning is due; 0 before the first call
};

}  // namespace engine
