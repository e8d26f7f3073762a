#include "src/track/AnimationAndEventTrigger.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackObject.h"

ENGINE_DEFINE_COMPONENT(AnimationEvents)
ENGINE_DEFINE_COMPONENT(AnimationAndEventTrigger)
using engine::Vector3;

void AnimationEvents::Methods(engine::MethodTable<AnimationEvents>& m) {
  m.Add("PlaySound", &AnimationEvents::PlaySound);
  m.Add("Shake", &AnimationEvents::Shake);
  m.Add("PlayParticles", &AnimationEvents::PlayParticles);
}

void AnimationAndEventTrigger::Awake() {
  TrackObject* relay = GetComponent<TrackObject>();
  if (!relay) relay = gameObject()->AddComponent<TrackObject>();
  engine::Ref<AnimationAndEventTrigger> self(this);
  relay->OnActivate += [self] {
    if (auto* t = self.Get()) t->OnActivate();
  };
  relay->OnDeactivate += [self] {
    if (auto* t = self.Get()) t->OnDeactivate();
  };
  if (OnTriggerObject* t = triggerObject.Get())
    t->OnEnter += [self](engine::Collider& c) {
      if (auto* a = self.Get()) a->OnEnterCollider(c);
    };
  if (OnEnter(this)) SetColliders(false);
  if (engine::Animation* a = anim.Get(); a && a->clip) animClip = a->clip->name;
}

void AnimationAndEventTrigger::SetColliders(bool on) {
  for (const auto& c : colliders)
    if (engine::Collider* col = c.Get()) col->SetEnabled(on);
}

void AnimationAndEventTrigger::OnActivate() {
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
    float v = TrackHooks::Instance().CurrentSpeed();
    if (!NoMovePosition)
      if (OnTriggerObject* t = triggerObject.Get()) {
        Vector3 p = t->transform()->LocalPosition();
        float sign = p.z < 0 ? -1.0f : 1.0f;
        t->transform()->SetLocalPosition(Vector3(p.x, p.y, sign * (clip->length() * v + v * delay)));
      }
    SetColliders(false);
    if (idleAnimate && !defaultAnim.empty()) a->Play(defaultAnim);
  }
  float x = transform()->LocalPosition().x;
  curRoad = x > 10 ? 2 : (x > -10 ? 1 : 0);
}

void AnimationAndEventTrigger::OnDeactivate() {
  StopAllCoroutines();
  if (engine::Animation* a = anim.Get()) a->Stop();
  if (AnimationEvents* e = events.Get()) e->Clear();
  registered_ = false;
  SetColliders(false);
}

bool AnimationAndEventTrigger::OnEnter(AnimationAndEventTrigger*) {
  engine::Animation* a = anim.Get();
  if (!a || animClip.empty() || !a->GetClip(animClip)) return false;
  if (engine::AnimationState* s = a->State(animClip)) s->speed = TrackHooks::Instance().NormalizedGameSpeed();
  a->Play(animClip);
  return true;
}

void AnimationAndEventTrigger::OnEnterCollider(engine::Collider& c) {
  if (c.gameObject()->Tag() != "Player") return;
  Register();
  if (OnEnter(this)) {
    SetColliders(true);
    ++played;
  }
  engine::Animation* a = anim.Get();
  if (!a) return;
  engine::AnimationState* s = a->State(animClip);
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
