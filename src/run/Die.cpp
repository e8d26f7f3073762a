/*
 * Runs the steps between a fatal hit and the menu. Game steps Begin(), which lets the body settle,
 * queues the popup and then waits frame by frame until skipRevive is set from outside.
 * DelayGameOverScreen() then spreads the ad, the game-over hook and the return to the menu over
 * separate frames.
 */
#include "src/run/Die.h"

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "src/app/AdStrategy.h"
#include "src/run/Character.h"
#include "src/run/Game.h"
#include "src/run/RunHooks.h"
#include "src/run/SceneInstance.h"

ENGINE_DEFINE_COMPONENT(Die)

Die* Die::Instance() {
  return SceneInstance<Die>();
}

void Die::Awake() {
  SetSceneInstance(this);
}

engine::Routine Die::Begin() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) co_return;
  float timer = 0;
  auto wait = [&timer] { timer += engine::Time::DeltaTime(); };
  // Cleared on entry, or a refusal from an earlier death would end the wait at once.
  skipRevive = false;
  engine::CharacterController* cc = c->characterController.Get();
  if (game->type == Character::CriticalHitType::Fall) {
    while (timer < 0.5f) {
      co_await engine::NextFrame();
      wait();
    }
  } else if (cc && cc->enabled()) {
    // The limit of 1 second ends the wait when the runner does not reach the ground.
    while (!cc->isGrounded && timer < 1) {
      c->MoveWithGravity();
      co_await engine::NextFrame();
      wait();
    }
  } else {
    while (!c->SlopDown() && timer < 1) {
      co_await engine::NextFrame();
      wait();
    }
  }
  timer = 0;
  while (timer < 0.5f) {
    co_await engine::NextFrame();
    wait();
  }
  if (const RunHooks& h = RunHooks::Instance(); h.queuePopup) h.queuePopup("SaveMePopup");
  while (!skipRevive) co_await engine::NextFrame();
  StartCoroutine("DelayGameOverScreen", DelayGameOverScreen());
}

engine::Routine Die::DelayGameOverScreen() {
  // Only a stored 1 becomes 2; other values stay.
  if (engine::Prefs::GetInt("IsNewPlayerStatus", 0) == 1)
    engine::Prefs::SetInt("IsNewPlayerStatus", 2);
  if (AdStrategy* ads = AdStrategy::Instance()) ads->ShowGameOverFullAd();
  co_await engine::NextFrame();
  if (const RunHooks& h = RunHooks::Instance(); h.gameOverTriggered) h.gameOverTriggered();
  co_await engine::NextFrame();
  if (Game* game = Game::Instance()) game->StartTopMenu();
}
