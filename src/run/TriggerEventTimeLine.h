#pragma once
// The mine-cart entrance of a track piece: when the runner's collider (tagged "Player") enters
// a trigger of type ToMineStart, the mine-cart ride is added to the run's attachments unless it
// is running, the runner is marked as in the mine and in its cut-scene, and the entrance's
// cut-scene (the piece's own director) starts. The other types do nothing.

#include "engine/anim/PlayableDirector.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"

ENGINE_ENUM(TimeLinetriggerEvent, int, NONE, ToMineStart, ToMineTrackStart)

class TriggerEventTimeLine : public engine::Component {
  ENGINE_COMPONENT(TriggerEventTimeLine)

 public:
  TimeLinetriggerEvent triggertype = TimeLinetriggerEvent::NONE;
  // The scene's own cut-scene of this entrance (none: the ride starts without one).
  engine::Ref<engine::PlayableDirector> director;

  template <class A>
  void Fields(A& a) {
    a("triggertype", triggertype);
    a("director", director);
  }

  void OnTriggerEnter(engine::Collider& other) override;
};
