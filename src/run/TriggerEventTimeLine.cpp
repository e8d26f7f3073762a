#include "src/run/TriggerEventTimeLine.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/run/Character.h"
#include "src/run/CharacterAttachmentCollection.h"
#include "src/run/Game.h"
#include "src/run/RunHooks.h"
#include "src/run/Tramcar.h"

ENGINE_DEFINE_COMPONENT(TriggerEventTimeLine)

void TriggerEventTimeLine::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->CompareTag("Player")) return;
  if (triggertype != TimeLinetriggerEvent::ToMineStart) return;
  Tramcar& ride = Tramcar::Instance();
  Game* g = Game::Instance();
  if (!ride.IsActive() && g && g->attachment) g->attachment->Add(&ride);
  if (Character* c = Character::Instance()) {
    c->InMine = true;
    c->InMineTimeline = true;
  }
  RunHooks::Instance().PlayCutScene("Director_MineInto_start");
}
