/*
 * Turns game events into calls on a StageMenuSequence: showing the menu sets pending_, the next
 * Update turns that into a start, and later Updates pump the sequence. An intro run clears
 * pending_ too, so a start still waiting is dropped.
 */
#include "src/run/StageMenuDriver.h"

#include "src/run/Game.h"

ENGINE_DEFINE_COMPONENT(StageMenuDriver)

void StageMenuDriver::Start() {
  Game* g = Game::Instance();
  if (!g) return;
  // The start waits for the next frame, after the menu's other listeners have run.
  shownId_ = g->OnMenuScreenShown.Add(engine::WhileAlive(this, [this] { pending_ = true; }));
  introId_ = g->OnIntroRun.Add(engine::WhileAlive(this, [this] {
    pending_ = false;
    if (StageMenuSequence* s = sequence.Get()) {
      s->StopPlayIdleRummagesAnimation();
      s->OnNewGameStart();
    }
  }));
  // Covers a menu that was already up before the listener was added.
  if (g->IsInTopMenu.Value()) pending_ = true;
}

void StageMenuDriver::Update() {
  StageMenuSequence* s = sequence.Get();
  if (!s) return;
  if (pending_) {
    pending_ = false;
    if (s->HasRoutine()) s->StopPlayIdleRummagesAnimation();
    s->StartPlayIdleRummagesAnimation();
    // The start takes the routine's first step itself, so there is no second one this frame.
    return;
  }
  s->OnUpdate();
}

void StageMenuDriver::OnDestroy() {
  if (Game* g = Game::Instance()) {
    if (shownId_) g->OnMenuScreenShown.Remove(shownId_);
    if (introId_) g->OnIntroRun.Remove(introId_);
  }
}
