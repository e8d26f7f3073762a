/*
 * Turns the runner's entry into a mine trigger into a ride start, the character's mine flags and
 * the opening cut-scene, in that order.
 */
#include "src/run/TriggerEventTimeLine.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/run/Character.h"
#include "src/run/RunHooks.h"

ENGINE_DEFINE_COMPONENT(TriggerEventTimeLine)

void TriggerEventTimeLine::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->CompareTag("Player")) return;
  if (triggertype != TimeLinetriggerEvent::ToMineStart) return;
  RunHooks& hooks = RunHooks::Instance();
  // A ride already active is not started again, yet the flags and cut-scene still follow.
  if (!hooks.TramcarActive() && hooks.startTramcar) hooks.startTramcar();
  if (Character* c = Character::Instance()) {
    c->InMine = true;
    c->InMineTimeline = true;
  }
  hooks.PlayCutScene("Director_MineInto_start");
}
