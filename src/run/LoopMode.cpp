/*
 * Brackets the base class's idle animation with the loop clip: added before the start, removed
 * before the stop.
 */
#include "src/run/LoopMode.h"

ENGINE_DEFINE_COMPONENT(LoopMode)

void LoopMode::StartPlayIdleRummagesAnimation() {
  AddMissing({loopClip});
  StageMenuSequence::StartPlayIdleRummagesAnimation();
}

void LoopMode::StopPlayIdleRummagesAnimation() {
  RemovePresent({loopClip});
  StageMenuSequence::StopPlayIdleRummagesAnimation();
}
