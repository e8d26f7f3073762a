/*
 * Takes a set piece from activation through entry to clean-up, with a separate path for robbers.
 * Activation and deactivation arrive through the TrackObject relay, and the trigger callbacks
 * bound in Awake drive the rest. An ordinary piece is posed and armed in OnActivate;
 * OnEnterCollider then hooks up the effect handlers, plays the clip and drops the handlers after
 * its playing time. A robber borrows its model first, since anim, events and animClip come from
 * it, and gives it back on deactivation.
 */
#include "src/track/AnimationAndEventTrigger.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/track/RobberHooks.h"
#include "src/track/RobberModel.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackObject.h"

ENGINE_DEFINE_COMPONENT(AnimationEvents)
ENGINE_DEFINE_COMPONENT(AnimationAndEventTrigger)
using engine::Vector3;

// Clip events call these methods by name, so the strings must match the names OnActivate writes
// into the clip.
void AnimationEvents::Methods(engine::MethodTable<AnimationEvents>& m) {
  m.Add("PlaySound", &AnimationEvents::PlaySound);
  m.Add("Shake", &AnimationEvents::Shake);
  m.Add("PlayParticles", &AnimationEvents::PlayParticles);
}

void AnimationAndEventTrigger::Awake() {
  TrackObject* relay = GetComponent<TrackObject>();
  if (!relay) relay = gameObject()->AddComponent<TrackObject>();
  // The callbacks hold a reference, not a bare pointer, so once this component is destroyed they
  // find null and do nothing.
  engine::Ref<AnimationAndEventTrigger> self(this);
  relay->OnActivate += [self] {
    if (auto* t = self.Get()) t->OnActivate();
  };
  relay->OnDeactivate += [self] {
    if (auto* t = self.Get()) t->OnDeactivate();
  };
  trackObject = relay;
  if (OnTriggerObject* t = triggerObject.Get())
    t->OnEnter += [self](engine::Collider& c) {
      if (auto* a = self.Get()) a->OnEnterCollider(c);
    };
  if (OnTriggerObject* t = triggerObject_robber.Get())
    t->OnEnter += [self](engine::Collider& c) {
      if (auto* a = self.Get()) a->OnEnterRobberOver(c);
    };
  if (OnTriggerObject* t = triggerObject_robberAlter.Get())
    t->OnEnter += [self](engine::Collider& c) {
      if (auto* a = self.Get()) a->OnEnterRobberAlter(c);
    };
  if (OnEnter(this)) SetColliders(false);
  if (engine::Animation* a = anim.Get(); a && a->clip) animClip = a->clip->name;
  temp = relay;
}

void AnimationAndEventTrigger::SetColliders(bool on) {
  for (const auto& c : colliders)
    if (engine::Collider* col = c.Get()) col->SetEnabled(on);
}

void AnimationAndEventTrigger::OnActivate() {
  knocked_ = false;
  // Must come before the state lookup below, because SetRobberModel replaces both anim and
  // animClip.
  if (IsRobber) SetRobberModel();
  engine::Animation* a = anim.Get();
  engine::AnimationState* s = a ? a->State(animClip) : nullptr;
  if (s) {
    // The first frame, standing still.
    a->Play(animClip);
    s->enabled = true;
    s->time = 0;
    a->Sample();
    s->enabled = false;
    engine::AnimationClip* clip = s->clip();
    // Authored frames become seconds at the clip's own rate, or at 30 when it has none: frame 15
    // at rate 30 fires at 0.5 s.
    float rate = clip->frameRate > 0 ? clip->frameRate : 30;
    std::vector<engine::AnimationEvent> ev(3);
    const char* names[] = {"PlaySound", "Shake", "PlayParticles"};
    int frames[] = {soundFrames, shakeFrames, particlesFrames};
    for (int i = 0; i < 3; ++i) {
      ev[i].functionName = names[i];
      ev[i].time = static_cast<float>(frames[i]) / rate;
      ev[i].messageOptions = engine::SendMessageOptions::DontRequireReceiver;
    }
    clip->SetEvents(std::move(ev));
    // Read once here, so the trigger distances below fit the speed at activation and do not follow
    // later changes.
    float v = TrackHooks::Instance().CurrentSpeed();
    if (IsRobber) {
      engine::AnimationClip* alert = a->GetClip("alert");
      // A missing alert clip counts as zero length and leaves only the delay. At speed 30, a 1 s
      // clip and a delay of 0.5 put the trigger at 30 + 15 = 45.
      if (OnTriggerObject* t = triggerObject_robberAlter.Get())
        t->transform()->SetLocalPosition(
            Vector3(0, 0, (alert ? alert->length() : 0) * v + v * delay));
      SetColliders(true);
    } else {
      if (!NoMovePosition)
        if (OnTriggerObject* t = triggerObject.Get()) {
          Vector3 p = t->transform()->LocalPosition();
          // Only z is rewritten, and its authored side is kept: with a 2 s clip, speed 20 and a
          // delay of 0.5, a trigger at z -8 moves to -(40 + 10) = -50.
          float sign = p.z < 0 ? -1.0f : 1.0f;
          t->transform()->SetLocalPosition(
              Vector3(p.x, p.y, sign * (clip->length() * v + v * delay)));
        }
      SetColliders(false);
    }
    if (IsRobber) {
      // Stopping first keeps a repeated activation from running two idle loops.
      StopCoroutine("playIdleRandom");
      if (gameObject()->ActiveInHierarchy()) StartCoroutine("playIdleRandom", playIdleRandom());
      if (engine::Transform* r = Robbernew.Get()) r->SetLocalPosition(Vector3());
      // Switched on again here because OnEnterRobberAlter turns the box off after one alert.
      SetAlertBox(true);
    } else if (idleAnimate && !defaultAnim.empty()) {
      a->Play(defaultAnim);
    }
  }
  float x = transform()->LocalPosition().x;
  // The bounds are exclusive: an x of exactly 10 is still lane 1, and exactly -10 is lane 0.
  curRoad = x > 10 ? 2 : (x > -10 ? 1 : 0);
}

// GetRobber also calls this in the middle of an activation, when no model is held, so the steps
// must cope with having nothing to undo.
void AnimationAndEventTrigger::OnDeactivate() {
  if (IsRobber) SetRobberOver();
  StopAllCoroutines();
  if (engine::Animation* a = anim.Get()) a->Stop();
  if (AnimationEvents* e = events.Get()) e->Clear();
  registered_ = false;
  SetColliders(false);
}

// In robber mode this plays nothing: it passes the lane to the hooks and returns true, though the
// check for a usable clip still comes first.
bool AnimationAndEventTrigger::OnEnter(AnimationAndEventTrigger*) {
  engine::Animation* a = anim.Get();
  if (!a || animClip.empty() || !a->GetClip(animClip)) return false;
  if (IsRobber) {
    RobberHooks& hooks = RobberHooks::Instance();
    if (hooks.setInAttackField) hooks.setInAttackField(true);
    hooks.AddLane(curRoad);
    return true;
  }
  if (engine::AnimationState* s = a->State(animClip)) s->speed = TrackHooks::Instance().NormalizedGameSpeed();
  a->Play(animClip);
  return true;
}

void AnimationAndEventTrigger::OnEnterCollider(engine::Collider& c) {
  if (c.gameObject()->Tag() != "Player") return;
  // The handlers go in before the clip starts, so that an event at frame 0 already finds them.
  Register();
  if (OnEnter(this)) {
    SetColliders(true);
    if (!IsRobber) ++played;
  }
  engine::Animation* a = anim.Get();
  if (!a) return;
  engine::AnimationState* s = a->State(animClip);
  // Playing time shrinks with speed: a 2 s clip at speed 1.25 lasts 1.6 s. The floor of 0.01
  // prevents a division by zero, and without a state the wait is zero.
  float len = s ? s->length() / std::max(s->speed, 0.01f) : 0;
  StartCoroutine("WaitClipEnd", WaitClipEnd(len));
}

engine::Routine AnimationAndEventTrigger::WaitClipEnd(float seconds) {
  while (seconds > 0) {
    seconds -= engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  UnRegister();
}

// Assigns the handlers instead of adding to them, so a second entry replaces the first set and no
// effect runs twice.
void AnimationAndEventTrigger::Register() {
  if (IsRobber) return;
  AnimationEvents* e = events.Get();
  if (!e) return;
  engine::Ref<AnimationAndEventTrigger> self(this);
  e->OnPlaySound = [self] {
    if (auto* t = self.Get()) t->OnPlaySound();
  };
  e->OnShake = [self] {
    if (auto* t = self.Get()) t->OnShake();
  };
  e->OnPlayParticles = [self] {
    if (auto* t = self.Get()) t->OnPlayParticles();
  };
  registered_ = true;
}

void AnimationAndEventTrigger::UnRegister() {
  if (IsRobber) return;
  if (AnimationEvents* e = events.Get()) e->Clear();
  registered_ = false;
}

void AnimationAndEventTrigger::OnPlaySound() { TrackHooks::Instance().PlaySound(sound, false); }

void AnimationAndEventTrigger::OnShake() {
  TrackHooks& hooks = TrackHooks::Instance();
  if (shake && hooks.shakeCamera) hooks.shakeCamera(intensity, shakeDuration, 1);
}

void AnimationAndEventTrigger::OnPlayParticles() {
  for (const auto& p : pses)
    if (engine::ParticleSystem* ps = p.Get()) ps->Play();
}

// ---------------------------------------------------------------- robber mode

void AnimationAndEventTrigger::SetAlertBox(bool on) {
  if (OnTriggerObject* t = triggerObject_robberAlter.Get())
    if (auto* box = t->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

RobberModel* AnimationAndEventTrigger::GetRobber() {
  RobberHooks& hooks = RobberHooks::Instance();
  std::vector<engine::Ref<RobberModel>>* pool = hooks.pool ? hooks.pool() : nullptr;
  if (!pool) {
    OnDeactivate();
    return nullptr;
  }
  for (engine::Ref<RobberModel>& ref : *pool) {
    RobberModel* m = ref.Get();
    if (!m) {
      gameObject()->SetActive(false);
      continue;
    }
    if (m->isUseFul) continue;
    m->isUseFul = true;
    return m;
  }
  // Every model is lent: this one shares the first.
  OnDeactivate();
  return pool->empty() ? nullptr : (*pool)[0].Get();
}

void AnimationAndEventTrigger::SetRobberModel() {
  if (RobberModel* held = tempRobber.Get()) {
    held->ResetModel();
    tempRobber = nullptr;
  }
  RobberModel* m = GetRobber();
  if (!m) return;
  tempRobber = m;
  m->transform()->SetParent(transform(), false);
  m->transform()->SetLocalPositionAndRotation(Vector3(), engine::Quaternion::Identity());
  events = m->events;
  anim = m->anim;
  engine::Animation* a = anim.Get();
  animClip = a && a->clip ? a->clip->name : "";
  Robbernew = m->transform();
  m->ShowModel();
}

// Clearing tempRobber also makes the alert and knock-down handlers ignore later contacts, since
// both require a model.
void AnimationAndEventTrigger::SetRobberOver() {
  if (RobberModel* m = tempRobber.Get()) m->ResetModel();
  tempRobber = nullptr;
}

// Checks once a frame and draws another idle when nothing is playing. The loop has no end of its
// own, so it has to be stopped by name or with the other coroutines.
engine::Routine AnimationAndEventTrigger::playIdleRandom() {
  for (;;) {
    engine::Animation* a = anim.Get();
    if (a && !a->isPlaying())
      a->Play("idle" + std::to_string(RobberHooks::Instance().random.Range(1, 4)));
    co_await engine::NextFrame();
  }
}

void AnimationAndEventTrigger::OnEnterRobberAlter(engine::Collider& other) {
  if (!IsRobber || other.gameObject()->Tag() != "Player" || !tempRobber) return;
  // The idle loop must stop first, or it could start an idle clip whenever it found the animation
  // not playing.
  StopCoroutine("playIdleRandom");
  if (engine::Animation* a = anim.Get()) {
    a->Stop();
    if (engine::AnimationState* s = a->State("alert")) {
      s->speed = 1;
      s->SetNormalizedTime(0);
    }
    a->Play("alert");
  }
  SetAlertBox(false);
}

void AnimationAndEventTrigger::OnEnterRobberOver(engine::Collider& other) {
  if (other.gameObject()->Tag() != "Player") return;
  RobberOver(true);
}

void AnimationAndEventTrigger::RobberOver(bool IsOver) {
  StopCoroutine("playIdleRandom");
  RobberHooks::Instance().PassRobber(curRoad, IsOver);
}

void AnimationAndEventTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!IsRobber || other.gameObject()->Tag() != "Player" || !tempRobber) return;
  // Once knocked flying, a second contact does nothing.
  if (knocked_) return;
  knocked_ = true;
  StartCoroutine(RobberFly());
  if (OnTriggerObject* t = triggerObject.Get()) t->SetEnabled(false);
}

// Ends the threat at once, waits 0.04 s before the effects and the Death clip, then moves the
// model every frame until allmoveTime is used up and deactivates the piece.
engine::Routine AnimationAndEventTrigger::RobberFly() {
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  RobberOver(false);
  RobberHooks& hooks = RobberHooks::Instance();
  ++hooks.knockedAway;
  if (hooks.showHit) hooks.showHit();
  co_await engine::WaitForSeconds(0.04f);
  TrackHooks& track = TrackHooks::Instance();
  if (hooks.playHitEffect) hooks.playHitEffect(hooks.IsRolling());
  if (engine::Animation* a = anim.Get()) a->Play("Death");
  if (track.shakeCamera) track.shakeCamera(intensity, shakeDuration, 0.1f);
  track.PlaySound("robber_dea", true);
  float t = 0, remaining = allmoveTime;
  while (remaining > 0) {
    float dt = engine::Time::DeltaTime();
    float d = track.CurrentSpeed() * dt;
    // The curve is read at the elapsed fraction of allmoveTime. With speed 50 and a frame of 0.02
    // s, d is 1; direction 1 and a curve value of 2 then give a step of (-0.2, 0.2, -2).
    float k = robberflySpeedSet.Evaluate(std::clamp(t / std::max(allmoveTime, 1e-4f), 0.0f, 1.0f));
    if (engine::Transform* r = Robbernew.Get())
      r->Translate(
          Vector3(static_cast<float>(hooks.RobberMoveDir()) * 0.2f * -d, 0.2f * d, k * -d));
    remaining -= dt;
    t += dt;
    co_await engine::NextFrame();
  }
  // Taken before the relay is deactivated, since OnDeactivate gives the model back and the death
  // effect needs the place where the flight ended.
  Vector3 at = Robbernew ? Robbernew->Position() : transform()->Position();
  if (TrackObject* relay = temp.Get()) relay->Deactivate();
  if (hooks.playDeathEffect) hooks.playDeathEffect(at);
  if (hooks.setRobberMoveDir) hooks.setRobberMoveDir(0);
}
