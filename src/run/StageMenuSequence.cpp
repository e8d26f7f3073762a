/*
 * Plays idle clips in turn through a coroutine stepped by hand: the start makes the routine and
 * takes its first step, and OnUpdate takes one more per call. Stopping is cooperative: it clears
 * isPlay and animationTime, and Cycle notices at its next step, calls OnCycleEnded and returns.
 */
#include "src/run/StageMenuSequence.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Time.h"

ENGINE_DEFINE_COMPONENT(StageMenuSequence)

void StageMenuSequence::StartPlayIdleRummagesAnimation() {
  animationRoutine = Play();
  animationRoutine.Step();
}

engine::Routine StageMenuSequence::Play() {
  co_await engine::NextFrame();
}

void StageMenuSequence::StopPlayIdleRummagesAnimation() {
  isPlay = false;
  animationTime = 0;
}

void StageMenuSequence::OnUpdate() {
  if (!animationRoutine.Valid()) return;
  // A finished routine is replaced by an empty one, which is what HasRoutine and the test above
  // look for.
  if (!animationRoutine.Step() || animationRoutine.Done()) animationRoutine = engine::Routine();
}

void StageMenuSequence::OnNewGameStart() {
  isPlay = false;
  animationTime = 0;
}

engine::Routine StageMenuSequence::Cycle() {
  isPlay = true;
  for (;;) {
    if (!isPlay) {
      OnCycleEnded();
      co_return;
    }
    const Clip* clip = ChooseClip();
    animationTime = 0;
    if (clip && *clip) {
      if (engine::Animation* a = anim.Get()) a->Play((*clip)->name);
      animationTime = (*clip)->length();
    }
    // At least one frame passes per clip, so a null clip or one of zero length cannot spin the
    // loop without end.
    co_await engine::NextFrame();
    while (animationTime > 0) {
      animationTime -= engine::Time::DeltaTime();
      co_await engine::NextFrame();
    }
  }
}

void StageMenuSequence::AddMissing(const std::vector<Clip>& clips) {
  engine::Animation* a = anim.Get();
  if (!a) return;
  for (const Clip& c : clips)
    if (c && !a->GetClip(c->name)) {
      a->AddClip(c, c->name);
      // RemovePresent goes by these names to tell added clips from the figure's own.
      added_.push_back(c->name);
    }
}

void StageMenuSequence::RemovePresent(const std::vector<Clip>& clips) {
  engine::Animation* a = anim.Get();
  if (!a) return;
  // Only what the sequence added: the figure's own clips of the same names stay.
  for (const Clip& c : clips) {
    if (!c) continue;
    auto it = std::find(added_.begin(), added_.end(), c->name);
    if (it == added_.end()) continue;
    added_.erase(it);
    if (a->GetClip(c->name)) a->RemoveClip(c->name);
  }
}
