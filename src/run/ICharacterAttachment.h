#pragma once
// A run modifier (a timed power-up or a ride) stepped once a frame by the modifier list. Its
// routine ends by itself when its time is over or when it sees a stop request.

#include "engine/core/Enum.h"
#include "engine/core/Routine.h"

ENGINE_ENUM(StopFlag, int, DONT_STOP, STOP, STOP_NO_ENDING)

class ICharacterAttachment {
 public:
  virtual ~ICharacterAttachment() = default;

  // A fresh per-frame routine of the modifier.
  virtual engine::Routine Begain() = 0;
  // Back to the start, when the modifier is added again while listed.
  virtual void Reset() = 0;
  virtual bool ShouldPauseInFlypack() const = 0;

  engine::Routine& Current() { return current_; }
  void Current(engine::Routine r) { current_ = std::move(r); }
  bool Paused() const { return paused_; }
  void Paused(bool p) { paused_ = p; }
  virtual void Pause() { paused_ = true; }
  virtual void Resume() { paused_ = false; }
  virtual StopFlag Stop() const { return stop_; }
  virtual void Stop(StopFlag flag) { stop_ = flag; }

 protected:
  StopFlag stop_ = StopFlag::DONT_STOP;

 private:
  engine::Routine current_;
  bool paused_ = false;
};
