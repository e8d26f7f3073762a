#include "src/run/TriggerEventTimeLine.h"

#include "engine/physics/Collider.h"
#include "src/run/Character.h"
#include "src/run/RunHooks.h"
#include "src/run/TimeLineCtl.h"

ENGINE_DEFINE_COMPONENT(TriggerEventTimeLine)

void TriggerEventTimeLine::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || triggertype != TimeLinetriggerEvent::ToMineStart) return;
  RunHooks& hooks = RunHooks::Instance();
  if (!hooks.TramcarActive() && hooks.startTramcar) hooks.startTramcar();
  if (Character* c = Character::Instance()) {
    c->InMine = true;
    c->InMineTimeline = true;
  }
  if (TimeLineCtl* ctl = TimeLineCtl::Instance()) ctl->Director_MineInto_start();
  if (engine::PlayableDirector* d = director.Get()) d->Play();
}
