/*
 * Carries the whole ride in one coroutine: approach, boarding, riding and dismount. Each wait
 * tests stop_, so a stop request never leaves the routine early; control falls through the
 * remaining phases, which is what gives back the pause, the colliders and the cart. Others learn
 * of the phases through the enter and exit events and isActive.
 */
#include "src/run/Tramcar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/Game.h"

Tramcar& Tramcar::Instance() {
  return engine::World::Current().Service<Tramcar>();
}

engine::Transform* Tramcar::MakeProp(CharacterModel& model) {
  return model.AddTramcarModel();
}

engine::Routine Tramcar::Begain() {
  Bind();
  Character* c = character.Get();
  if (c && c->IsStumbling) c->StopStumble();
  Paused(false);
  stop_ = StopFlag::DONT_STOP;
  if (Game* g = Game::Instance()) g->HandlePause(true);

  // To the middle lane, one half-second lane change at a time.
  while (c && character && !c->isCharacterInMidTrack() && stop_ == StopFlag::DONT_STOP) {
    // The lane change is stepped by hand so that a stop cuts it short in mid-move; awaiting it
    // whole would hold the stop back until the lane was reached.
    engine::Routine lane = c->ChangeTrackForCar(0.5f);
    while (stop_ == StopFlag::DONT_STOP && lane.Step()) co_await engine::NextFrame();
  }
  // Up to the cart: within two frames of it.
  while (stop_ == StopFlag::DONT_STOP && currentTramcar && DistanceToRunner() > TwoFrames())
    co_await engine::NextFrame();

  isActive = true;
  if (stop_ == StopFlag::DONT_STOP) {
    // The listener answers how many game seconds boarding takes: 0.5 at game time 10 mounts at
    // 10.5, while zero or less mounts at once.
    float delay = OnEnterTramcar.Invoke(Prop(), canLean);
    if (delay > 0) {
      double end = engine::Time::GameTime() + delay;
      while (stop_ == StopFlag::DONT_STOP && engine::Time::GameTime() < end)
        co_await engine::NextFrame();
    }
  }

  // Mount.
  c = character.Get();
  if (Game* g = Game::Instance()) g->HandlePause(false);
  CharacterModel* model = characterModel.Get();
  waiting = false;
  if (engine::Transform* cart = currentTramcar.Get(); cart && model) {
    cart->SetParent(model->BoneTramcar(), false);
    cart->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
  }
  if (c) {
    // The two colliders swap roles here and swap back at the dismount; keep both places in step.
    if (c->characterCollider) c->characterCollider->SetEnabled(false);
    if (c->tramcarCapsuleCollider) c->tramcarCapsuleCollider->SetEnabled(true);
  }

  while (stop_ == StopFlag::DONT_STOP) co_await engine::NextFrame();

  // Dismount.
  c = character.Get();
  if (c && c->characterRoot) c->characterRoot->SetLocalRotation(engine::Quaternion::Identity());
  if (engine::Transform* cart = currentTramcar.Get()) {
    // Detached first, so that the parking height of 1000 no longer depends on the runner's bone.
    cart->SetParent(nullptr, true);
    cart->SetPosition(engine::Vector3(0, 1000, 0));
  }
  waiting = false;
  if (c) {
    if (c->tramcarCapsuleCollider) c->tramcarCapsuleCollider->SetEnabled(false);
    if (c->characterCollider) c->characterCollider->SetEnabled(true);
  }
  isActive = false;
  bool noEnding = stop_ == StopFlag::STOP_NO_ENDING;
  if (noEnding) SetTramcarDeActive();
  OnExitTramcar.Invoke(noEnding);
}
