/*
 * Runs coroutines in steps and resumes them frame by frame. A RoutineRunner keeps a stack of
 * coroutine frames, innermost on top; an awaited wait object records through detail::SetWait what
 * the runner waits for, and Resume then returns to its caller. RoutineScheduler::RunPhase compares
 * that record with the world's clock and frame count and resumes the routines that are due.
 * Stopping a routine only marks its entry finished; Cleanup removes it once depth_ is back to 0,
 * so a stop does not shrink the list under a running loop.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Invariant.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The rethrow only sorts the exception by type. As nothing leaves this method, the coroutine goes
// on to its final suspend point and counts as done, so a parent awaiting it continues as after a
// normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine ended with an error: ") + e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown error");
  }
}

Routine::Routine(Routine&& o) noexcept : handle_(o.handle_), runner_(std::move(o.runner_)) {
  o.handle_ = {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
    runner_ = std::move(o.runner_);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::Step() {
  if (!runner_) {
    if (!handle_) return false;
    // Release hands the frame to the runner, so handle_ is empty from here on and the destructor
    // does not destroy the frame twice.
    runner_ = std::make_unique<RoutineRunner>(Release());
  }
  return runner_->Resume();
}

bool Routine::Done() const {
  if (runner_) return runner_->Finished();
  return !handle_ || handle_.done();
}

// Returning true leaves the parent suspended, and the Immediate mark makes the Resume loop now
// running go straight on with the child on top. Returning false lets the parent continue at once.
bool Routine::Awaiter::await_suspend(Handle parent) {
  RoutineRunner* r = parent.promise().runner;
  if (!r) {
    // Not driven by a runner: run the child to completion, ignoring its waits.
    RoutineRunner local(child);
    while (local.Resume()) {
    }
    return false;
  }
  r->Push(child);
  r->wait.kind = WaitKind::Immediate;
  return true;
}

RoutineRunner::RoutineRunner(Routine::Handle root) {
  if (root) Push(root);
}

RoutineRunner::~RoutineRunner() {
  Destroy();
}

void RoutineRunner::Push(Routine::Handle child) {
  child.promise().runner = this;
  frames_.push_back(child);
}

void RoutineRunner::Destroy() {
  stopRequested_ = true;
  // Innermost first, since a nested routine may hold references into the frame that awaits it.
  while (!frames_.empty()) {
    frames_.back().destroy();
    frames_.pop_back();
  }
}

bool RoutineRunner::Resume() {
  while (!frames_.empty()) {
    if (stopRequested_) return false;
    Routine::Handle top = frames_.back();
    // Cleared before each resume so that an old wait cannot pass for a new one. A routine that
    // suspends without setting a wait shows up below as None and is held until the next frame.
    wait = RoutineWait{};
    running_ = true;
    top.resume();
    running_ = false;
    // A routine that stopped itself still runs to its next suspension and arrives here; its frames
    // are left for the caller to Destroy.
    if (stopRequested_) return false;
    if (top.done()) {
      top.destroy();
      frames_.pop_back();
      continue;  // the parent goes on past its co_await in this same step
    }
    if (wait.kind == WaitKind::Immediate) continue;
    if (wait.kind == WaitKind::None) {
      wait.kind = WaitKind::NextFrame;
      wait.frame = detail::FrameNow();
    }
    return true;
  }
  return false;
}

namespace detail {
void SetWait(Routine::Handle h, RoutineWait w) {
  if (RoutineRunner* r = h.promise().runner) r->wait = std::move(w);
}
double GameTimeNow() {
  World* w = World::TryCurrent();
  return w ? w->gameTime : 0.0;
}
double RealTimeNow() {
  World* w = World::TryCurrent();
  return w ? w->RealtimeSinceStartup() : 0.0;
}
long FrameNow() {
  World* w = World::TryCurrent();
  return w ? w->FrameCount() : 0;
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineWait w;
  w.kind = WaitKind::Seconds;
  w.until = detail::GameTimeNow() + seconds_;
  w.frame = detail::FrameNow();
  detail::SetWait(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineWait w;
  w.kind = WaitKind::Realtime;
  w.until = detail::RealTimeNow() + seconds_;
  w.frame = detail::FrameNow();
  detail::SetWait(h, std::move(w));
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineWait w;
  w.kind = WaitKind::NextFrame;
  w.frame = detail::FrameNow();
  detail::SetWait(h, std::move(w));
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineWait w;
  w.kind = WaitKind::EndOfFrame;
  w.frame = detail::FrameNow();
  detail::SetWait(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineWait w;
  w.kind = WaitKind::Until;
  w.frame = detail::FrameNow();
  w.predicate = predicate_;
  detail::SetWait(h, std::move(w));
}

bool Coroutine::IsRunning() const {
  World* w = World::TryCurrent();
  return w && id_ != 0 && w->Routines().IsRunning(id_);
}

// ---------------------------------------------------------------- scheduler

struct RoutineScheduler::Entry {
  uint64_t id = 0;
  Component* host = nullptr;
  ObjectHandle hostHandle;  // the host's, to tell a host that has gone
  std::string name;
  std::unique_ptr<RoutineRunner> runner;
  bool finished = false;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
  Clear();
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) {
    if (!e->finished && e->host) e->host->routineCount_--;
    e->finished = true;
    if (!e->runner->Running()) e->runner->Destroy();
  }
  entries_.clear();
  byId_.clear();
}

size_t RoutineScheduler::Count() const {
  return byId_.size();
}

Coroutine RoutineScheduler::Start(Component* host, std::string name, Routine routine) {
  if (!host || !host->gameObject() || !host->gameObject()->ActiveInHierarchy() ||
      host->IsBeingDestroyed()) {
    Log::Warning("A routine was not started because its host object is inactive or gone", host);
    return {};
  }
  // Empty for a default-made routine, and also for one already stepped by hand, whose frame has
  // moved to its own runner.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->host = host;
  e->hostHandle = host->Handle();
  e->name = std::move(name);
  e->runner = std::make_unique<RoutineRunner>(h);
  host->routineCount_++;
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  byId_[raw->id] = raw;
  // Copied because Cleanup may free the entry. A Start nested in the first step takes depth_ to 2
  // and back to 1, so only the outermost call cleans up.
  uint64_t id = raw->id;
  ++depth_;
  bool alive = raw->runner->Resume();
  --depth_;
  if (!alive || raw->finished) {
    Finish(*raw);
    // Needed for a routine that stopped itself: Finish has returned early, with the frames still
    // in place.
    raw->runner->Destroy();
  }
  if (depth_ == 0) Cleanup();
  return Coroutine(id);
}

void RoutineScheduler::Finish(Entry& e) {
  if (e.finished) return;
  e.finished = true;
  if (e.host) e.host->routineCount_--;
  byId_.erase(e.id);
  // A routine stopping itself is still on the call stack: its frames go when it returns.
  if (!e.runner->Running())
    e.runner->Destroy();
  else
    e.runner->RequestStop();
}

void RoutineScheduler::Stop(uint64_t id) {
  auto it = byId_.find(id);
  if (it != byId_.end()) Finish(*it->second);
}

void RoutineScheduler::StopNamed(Component* host, std::string_view name) {
  if (!host || host->routineCount_ == 0) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.finished && e.host == host && e.name == name) Finish(e);
  }
}

void RoutineScheduler::StopAll(Component* host) {
  if (!host || host->routineCount_ == 0) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.finished && e.host == host) Finish(e);
  }
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  return byId_.count(id) != 0;
}

void RoutineScheduler::RunPhase(bool endOfFrame) {
  World& w = World::Current();
  long frame = w.FrameCount();
  ++depth_;
  // Routines started during this phase took their first step in Start; they are appended past n
  // and wait for a later phase.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->finished) continue;
    const RoutineWait& wt = e->runner->wait;
    bool ready = false;
    if (endOfFrame) {
      // No frame test: a wait begun earlier in this frame ends in the same frame. Each entry is
      // visited once per phase, so awaiting EndOfFrame again from here holds until the next such
      // phase.
      ready = wt.kind == WaitKind::EndOfFrame;
    } else {
      switch (wt.kind) {
        case WaitKind::EndOfFrame:
          ready = false;
          break;
        case WaitKind::Seconds:
          // A wait of 0.5 s begun at game time 10.0 in frame 100 has until = 10.5 and ends in the
          // first later frame at or past that time. The frame test makes even a wait of 0 s last
          // until the next frame.
          ready = wt.frame < frame && w.gameTime >= wt.until;
          break;
        case WaitKind::Realtime:
          ready = wt.frame < frame && w.RealtimeSinceStartup() >= wt.until;
          break;
        case WaitKind::Until:
          ready = wt.frame < frame && (!wt.predicate || wt.predicate());
          break;
        default:
          ready = wt.frame < frame;
          break;
      }
    }
    // The predicate may have stopped this very routine, hence the second look at finished.
    if (!ready || e->finished) continue;
    if (e->host && !ENGINE_INVARIANT(Object::Resolve(e->hostHandle) == e->host,
                                     "A routine was to resume after its host has gone", nullptr)) {
      e->host = nullptr;  // nothing to count down on a host that is gone
      Finish(*e);
      e->runner->Destroy();
      continue;
    }
    bool alive = e->runner->Resume();
    if (!alive || e->finished) {
      Finish(*e);
      e->runner->Destroy();
    }
  }
  --depth_;
  if (depth_ == 0) Cleanup();
}

// Closes the gaps but keeps the start order, in which RunPhase resumes: with the second of four
// entries finished, the others end up in slots 0, 1 and 2 and resize drops the last slot.
void RoutineScheduler::Cleanup() {
  size_t j = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->finished && !entries_[i]->runner->Running()) {
      entries_[i]->runner->Destroy();
      continue;
    }
    if (i != j) entries_[j] = std::move(entries_[i]);
    ++j;
  }
  entries_.resize(j);
}

}  // namespace engine
