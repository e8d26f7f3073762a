/*
 * Sets obstacles off when the runner enters a trigger volume placed ahead of them. Awake
 * subscribes TriggerOnEnter to the volume's OnEnter, and each OnActivate repositions the volume
 * for the current speed and resets the count. The subclasses' TriggerOnEnter starts a clip; the
 * crocodile's also enables Update, which ties the body's offset to the distance the runner still
 * has to cover.
 */
#include "src/track/TriggerO.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "src/common/Layers.h"
#include "src/track/OnTriggerObject.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(TriggerO)
ENGINE_DEFINE_COMPONENT(TriggerOAnimation)
ENGINE_DEFINE_COMPONENT(TriggerOMoveOCrocodile)
using engine::Vector3;

bool TriggerO::IsRunner(engine::Collider& c) {
  // The runner's controller is on the Character layer; its body trigger is tagged "Player".
  return c.gameObject()->Layer() == Layers::Instance().Character ||
         c.gameObject()->Tag() == "Player";
}

void TriggerO::Awake() {
  if (OnTriggerObject* t = onTrigger.Get()) {
    // The handler checks a Ref instead of capturing this, so it does nothing once the Ref no
    // longer resolves.
    engine::Ref<TriggerO> self(this);
    t->OnEnter += [self](engine::Collider& c) {
      if (TriggerO* o = self.Get()) o->TriggerOnEnter(c);
    };
  }
  BaseO::Awake();
  OnDeactivate();
}

void TriggerO::OnActivate() {
  OnTriggerObject* t = onTrigger.Get();
  if (!t) return;
  triggered = 0;
  TrackHooks& hooks = TrackHooks::Instance();
  float s = hooks.CurrentSpeed();
  // A speed of zero would put the volume on the obstacle itself, so the minimum speed stands in.
  // At speed 10 and interval 1.5 the volume sits at local z -15.
  if (s <= 0) s = hooks.MinSpeed();
  // The distance the runner covers in interval seconds before it reaches the obstacle.
  t->transform()->SetLocalPosition(Vector3(0, 0, -(s * interval)));
  engine::Animation* a = anim.Get();
  if (a && !idleClip.empty() && a->GetClip(idleClip)) {
    a->SetEnabled(true);
    a->Play(idleClip);
  }
}

void TriggerO::OnDeactivate() {
  if (!onTrigger) return;
  if (engine::Animation* a = anim.Get()) {
    a->Stop();
    a->SetEnabled(false);
  }
}

void TriggerOAnimation::TriggerOnEnter(engine::Collider& other) {
  if (!IsRunner(other)) return;
  engine::Animation* a = anim.Get();
  if (triggerClip.empty() || !a || !a->GetClip(triggerClip))
    engine::Log::Error("triggerClip is null Or " + gameObject()->Name() +
                           "'s animation has not triggerClip.",
                       this);
  ++triggered;
  if (a) {
    a->SetEnabled(true);
    a->CrossFade(triggerClip, 0.2f);
  }
}

void TriggerOMoveOCrocodile::Awake() {
  TriggerO::Awake();
  if (transform()->ChildCount() > 0) {
    child = transform()->GetChild(0);
    originLPosZForChild = child->LocalPosition().z;
  }
  SetEnabled(false);
}

void TriggerOMoveOCrocodile::OnActivate() {
  TriggerO::OnActivate();
  if (engine::Transform* c = child.Get()) c->SetLocalPosition(Vector3(0, 0, originLPosZForChild));
}

void TriggerOMoveOCrocodile::OnDeactivate() {
  TriggerO::OnDeactivate();
  SetEnabled(false);
}

void TriggerOMoveOCrocodile::TriggerOnEnter(engine::Collider& other) {
  if (!IsRunner(other)) return;
  engine::Animation* a = anim.Get();
  if (a) a->SetEnabled(true);
  if (a && !transitionClip.empty() && a->GetClip(transitionClip)) {
    a->CrossFade(transitionClip, 0.1f);
    a->CrossFadeQueued(triggerClip, 0.1f);
    // Update holds the body still for this long, so the lunge begins as the transition clip gives
    // way to the queued one.
    delayTime = a->GetClip(transitionClip)->length();
  } else {
    if (a) a->CrossFade(triggerClip, 0.1f);
    delayTime = 0;
  }
  ++triggered;
  time = 0;
  moveFirstUpdate = true;
  SetEnabled(true);
}

float TriggerOMoveOCrocodile::RunDistance() const {
  TrackPiece* piece = GetComponentInParent<TrackPiece>();
  if (!piece) return transform()->Position().z;
  float local = piece->transform()->InverseTransformPoint(transform()->Position()).z;
  // Local z 0 maps to lastZ - EstimateLength: with lastZ 500, length 60 and local z 20 the result
  // is 460.
  return local + piece->lastZ - piece->EstimateLength;
}

void TriggerOMoveOCrocodile::Update() {
  if (time < delayTime) {
    time += engine::Time::DeltaTime();
    return;
  }
  float ahead = RunDistance() - TrackHooks::Instance().CharacterZ();
  if (moveFirstUpdate) {
    moveFirstUpdate = false;
    if (ahead <= 0) {
      engine::Log::Error("Character has already exceeded this Object.", this);
      SetEnabled(false);
      return;
    }
    // Taken once, after the delay, so the body starts from its authored offset and reaches 0
    // together with ahead. An offset of 12 with 30 ahead gives 0.4, so at 10 ahead the body is at
    // 4. The check above keeps the divisor positive.
    rate = originLPosZForChild / ahead;
  }
  if (engine::Transform* c = child.Get()) c->SetLocalPosition(Vector3(0, 0, ahead * rate));
}
