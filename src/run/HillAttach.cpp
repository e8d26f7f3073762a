/*
 * Runs the hill ride's routine: it waits frame by frame until the runner is near the ride model,
 * then announces the entry and, if hill mode is off by then, the exit as well.
 */
#include "src/run/HillAttach.h"

#include "engine/core/World.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/Game.h"

HillAttach& HillAttach::Instance() {
  return engine::World::Current().Service<HillAttach>();
}

engine::Transform* HillAttach::MakeProp(CharacterModel& model) {
  return model.AddHillModel();
}

void HillAttach::HillOver(bool restart) {
  if (OnExitTramcar) OnExitTramcar.Invoke(restart);
}

engine::Routine HillAttach::Begain() {
  Bind();
  Character* c = character.Get();
  if (c && c->IsStumbling) c->StopStumble();
  Paused(false);
  stop_ = StopFlag::DONT_STOP;
  if (Game* g = Game::Instance()) g->HandlePause(true);
  while (stop_ == StopFlag::DONT_STOP && currentTramcar && DistanceToRunner() > TwoFrames())
    co_await engine::NextFrame();
  waiting = false;
  stop_ = StopFlag::STOP;
  isActive = true;
  c = character.Get();
  bool inHill = c && c->InHill;
  OnEnterTramcar.Invoke(Prop(), inHill);
  if (Game* g = Game::Instance()) g->HandlePause(false);
  isActive = false;
  c = character.Get();
  // InHill is already false when an exit marker started this run, so the same routine also ends
  // hill mode.
  if (!(c && c->InHill)) HillOver(false);
}
