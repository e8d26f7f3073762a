#pragma once
// A robber figure of the start-up's shared pool. An encounter borrows it while its piece is
// laid (RobberTrigger, or the robber mode of AnimationAndEventTrigger) and returns it with
// ResetModel; while it is in the pool it is hidden, with its hit collider off, under the
// start-up object.

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "src/track/AnimationAndEventTrigger.h"
#include "src/track/OnTriggerObject.h"

class RobberTrigger;

class RobberModel : public engine::Component {
  ENGINE_COMPONENT(RobberModel)

 public:
  // Lent to an encounter.
  bool isUseFul = false;
  engine::Ref<AnimationEvents> events;
  engine::Ref<engine::Animation> anim;
  std::vector<engine::Ref<engine::Renderer>> robbermesh;
  // The model's hit volume.
  engine::Ref<OnTriggerObject> triggerOtherObject;
  engine::Ref<RobberTrigger> robbertrgger;
  engine::Ref<engine::BoxCollider> robberhitCollider;
  // Shown while the runner targets this robber.
  engine::Ref<engine::GameObject> aimobj;

  template <class A>
  void Fields(A& a) {
    a("events", events);
    a("anim", anim);
    a("robbermesh", robbermesh);
    a("triggerOtherObject", triggerOtherObject);
    a("robberhitCollider", robberhitCollider);
    a("aimobj", aimobj);
  }

  void Awake() override;
  void ShowModel();
  // Back to the pool: hit collider off, free, aim marker off, hidden under the start-up
  // object, animation stopped.
  void ResetModel();
  void SetRobberAim(bool on);
  void OnEnterRobberHit(engine::Collider& other);

 private:
  void ShowRenderers(bool on);
};
