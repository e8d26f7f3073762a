#pragma once
// Resumable routines on C++20 coroutines.
//
//   engine::Routine Blink(float t) {
//     co_await engine::WaitForSeconds(t);      // scaled game time; holds while time scale is 0
//     co_await engine::WaitForSecondsRealtime(t);
//     co_await engine::NextFrame();
//     co_await engine::EndOfFrame();
//     co_await OtherRoutine();                 // nested: runs inside this one
//   }
//   host->StartCoroutine(Blink(0.5f));         // the first step runs at once
//
// A Routine can also be stepped by hand (Step), one step per call with waits ignored.
// g++ 12: name lambdas and aggregates before awaiting them; coroutine lambdas take no captures.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class RoutineRunner;

class Routine {
 public:
  struct promise_type {
    RoutineRunner* runner = nullptr;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept;
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool Valid() const { return handle_ || runner_; }
  // Hand stepping: runs to the next wait, whatever it is; false once the routine has ended.
  bool Step();
  bool Done() const;

  // Awaiting a routine runs it nested in the awaiting one.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && noexcept { return Awaiter{Release()}; }

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
  std::unique_ptr<RoutineRunner> runner_;  // made by the first Step
};

enum class WaitKind { None, Immediate, NextFrame, Seconds, Realtime, EndOfFrame, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;  // game or real time
  long frame = 0;    // frame in which the wait began
  std::function<bool()> predicate;
};

// The frames of one running routine (nested routines stack up) and what it waits for.
class RoutineRunner {
 public:
  explicit RoutineRunner(Routine::Handle root);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs until the routine waits or ends; true while it has not ended.
  bool Resume();
  bool Finished() const { return frames_.empty(); }
  bool Running() const { return running_; }
  void RequestStop() { stopRequested_ = true; }
  void Destroy();
  void Push(Routine::Handle child);

  RoutineWait wait;

 private:
  std::vector<Routine::Handle> frames_;
  bool running_ = false;
  bool stopRequested_ = false;
};

namespace detail {
// Waits are set on the runner of the awaiting frame.
void SetWait(Routine::Handle h, RoutineWait w);
double GameTimeNow();
double RealTimeNow();
long FrameNow();
}  // namespace detail

class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  float seconds_;
};

class WaitForSecondsRealtime {
 public:
  explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  float seconds_;
};

class NextFrame {
 public:
  NextFrame() {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

class EndOfFrame {
 public:
  EndOfFrame() {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame in which the predicate holds (checked after the updates).
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() const { return predicate_ && predicate_(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  std::function<bool()> predicate_;
};

// Identifies a routine started on a host; empty when none was started.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  bool IsEmpty() const { return id_ == 0; }
  explicit operator bool() const { return id_ != 0; }
  // True while the routine has neither ended nor been stopped.
  bool IsRunning() const;
  bool operator==(const Coroutine&) const = default;

 private:
  uint64_t id_ = 0;
};

}  // namespace engine
