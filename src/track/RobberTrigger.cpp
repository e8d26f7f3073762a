/*
 * Runs one robber encounter from the laying of its piece to the robber's flight. Activation
 * borrows a model from the shared pool, places it in the encounter and starts an idle clip; the
 * alert volume then plays the alert, the approach volume makes the robber the runner's target, and
 * the over volume ends the targeting. Contact by the runner or a hit by another robber starts
 * moveRobber, which flings the model away and deactivates the relay. OnDeactivate returns the
 * model, so a borrowed one is held in tempRobber until then.
 */
#include "src/track/RobberTrigger.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/track/RobberHooks.h"
#include "src/track/RobberModel.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackObject.h"

ENGINE_DEFINE_COMPONENT(RobberTrigger)
using engine::Vector3;

namespace {
// Where the model stands in the encounter's frame.
const Vector3 kModelAt(0, 0, -12);
// Units of alert volume lead per second of the "alert" clip.
constexpr float kAlertLead = 120;
}  // namespace

void RobberTrigger::Awake() {
  // The relay brings the piece's activation and deactivation; one is added when the object has
  // none.
  TrackObject* relay = GetComponent<TrackObject>();
  if (!relay) relay = gameObject()->AddComponent<TrackObject>();
  trackObject = relay;
  // The handlers capture a reference instead of this, so they do nothing once the encounter is
  // gone.
  engine::Ref<RobberTrigger> self(this);
  relay->OnActivate += [self] {
    if (RobberTrigger* t = self.Get()) t->OnActivate();
  };
  relay->OnDeactivate += [self] {
    if (RobberTrigger* t = self.Get()) t->OnDeactivate();
  };
  // Hooks one volume's entry and exit to a pair of member functions; a volume that is not assigned
  // is passed over.
  auto listen = [&self](OnTriggerObject* v, void (RobberTrigger::*enter)(engine::Collider&),
                        void (RobberTrigger::*exit)(engine::Collider&)) {
    if (!v) return;
    v->OnEnter += [self, enter](engine::Collider& c) {
      if (RobberTrigger* t = self.Get()) (t->*enter)(c);
    };
    v->OnExit += [self, exit](engine::Collider& c) {
      if (RobberTrigger* t = self.Get()) (t->*exit)(c);
    };
  };
  listen(triggerObject.Get(), &RobberTrigger::OnEnter, &RobberTrigger::OnExit);
  listen(triggerObject_robber.Get(), &RobberTrigger::OnEnterRobberOver,
         &RobberTrigger::OnExitRobberOver);
  listen(triggerObject_robberAlter.Get(), &RobberTrigger::OnEnterRobberAlter,
         &RobberTrigger::OnExitRobberAlter);
  SetColliders(false);
  if (engine::Animation* a = anim.Get(); a && a->clip) animClip = a->clip->name;
  temp = relay;
}

void RobberTrigger::SetColliders(bool on) {
  for (const auto& c : colliders)
    if (engine::Collider* col = c.Get()) col->SetEnabled(on);
}

void RobberTrigger::SetAlertBox(bool on) {
  if (OnTriggerObject* t = triggerObject_robberAlter.Get())
    if (auto* box = t->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

// Needs an animation, a clip name and a clip under that name; OnActivate skips its set-up and
// OnEnter ignores the runner without them.
bool RobberTrigger::HasDefaultClip() const {
  engine::Animation* a = anim.Get();
  return a && !animClip.empty() && a->GetClip(animClip);
}

RobberModel* RobberTrigger::GetRobber() {
  RobberHooks& hooks = RobberHooks::Instance();
  std::vector<engine::Ref<RobberModel>>* pool = hooks.pool ? hooks.pool() : nullptr;
  if (pool) {
    for (engine::Ref<RobberModel>& ref : *pool) {
      RobberModel* m = ref.Get();
      if (!m) {
        // An entry that no longer exists: skipped, and this encounter's object goes off.
        gameObject()->SetActive(false);
        continue;
      }
      if (m->isUseFul) continue;
      // Claimed at once, so the next encounter to search the pool passes over it.
      m->isUseFul = true;
      return m;
    }
  }
  // Reached when there is no pool or no free model: the encounter shuts itself down, and the null
  // result stops OnActivate.
  OnDeactivate();
  return nullptr;
}

bool RobberTrigger::SetRobberModel() {
  // A model still held goes back first, so it is free again for the search below.
  if (RobberModel* held = tempRobber.Get()) {
    held->ResetModel();
    tempRobber = nullptr;
  }
  RobberModel* m = GetRobber();
  if (!m) return false;
  tempRobber = m;
  m->transform()->SetParent(transform(), false);
  m->transform()->SetLocalPositionAndRotation(kModelAt, engine::Quaternion::Identity());
  // From here the encounter plays the borrowed model's animation and events, and animClip follows
  // that model's default clip.
  events = m->events;
  anim = m->anim;
  engine::Animation* a = anim.Get();
  animClip = a && a->clip ? a->clip->name : "";
  Robbernew = m->transform();
  m->ShowModel();
  // Lets the model's hit volume report back to this encounter through HitRobber.
  m->robbertrgger = this;
  return true;
}

void RobberTrigger::SetRobberOver() {
  if (RobberModel* m = tempRobber.Get()) m->ResetModel();
  tempRobber = nullptr;
}

void RobberTrigger::OnActivate() {
  knocked_ = false;
  if (!SetRobberModel()) return;
  if (HasDefaultClip()) {
    OnRewind();
    OnResetEvent();
    engine::Animation* a = anim.Get();
    engine::AnimationClip* alert = a->GetClip("alert");
    // Puts the alert volume further along z the longer the clip is: 0.5 seconds gives 0.5 * 120 =
    // 60 units, and no clip gives 0.
    if (OnTriggerObject* t = triggerObject_robberAlter.Get())
      t->transform()->SetLocalPosition(Vector3(0, 0, (alert ? alert->length() : 0) * kAlertLead));
    SetColliders(true);
    // Stopped by name first, so a repeated activation does not leave two idle routines.
    StopCoroutine("playIdleRandom");
    // (An encounter switched off by a vanished pool entry has no routine to run.)
    if (gameObject()->ActiveInHierarchy()) StartCoroutine("playIdleRandom", playIdleRandom());
    if (engine::Transform* r = Robbernew.Get()) r->SetLocalPosition(kModelAt);
    SetAlertBox(true);
  }
  float x = transform()->LocalPosition().x;
  // Lane from the local x: above 10 is 2, above -10 up to 10 is 1, and -10 or less is 0. OnEnter
  // and PassRobber must use the same number to add and free the lane.
  curRoad = x > 10 ? 2 : (x > -10 ? 1 : 0);
}

void RobberTrigger::OnRewind() {
  engine::Animation* a = anim.Get();
  engine::AnimationState* s = a ? a->State(animClip) : nullptr;
  if (!s) return;
  a->Play(animClip);
  // The state has to be enabled for Sample to apply it; switching it off afterwards leaves the
  // model in the first frame's pose without playing on.
  s->enabled = true;
  s->time = 0;
  a->Sample();
  s->enabled = false;
}

void RobberTrigger::OnResetEvent() {
  engine::Animation* a = anim.Get();
  engine::AnimationClip* clip = a ? a->GetClip(animClip) : nullptr;
  if (!clip) return;
  // Turns frame numbers into seconds, taking 30 frames per second when the clip gives no rate:
  // frame 15 then falls at 0.5 seconds.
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
}

engine::Routine RobberTrigger::playIdleRandom() {
  engine::Animation* a = anim.Get();
  if (!a) co_return;
  // Drawn from the encounters' own source, so the seeded track layouts stay the same.
  int which = RobberHooks::Instance().random.Range(1, 3);
  a->Play("idle" + std::to_string(which));
  co_return;
}

void RobberTrigger::OnEnterRobberAlter(engine::Collider& other) {
  if (other.gameObject()->Tag() != "Player" || !tempRobber) return;
  StopCoroutine("playIdleRandom");
  if (engine::Animation* a = anim.Get()) {
    a->Stop();
    if (engine::AnimationState* s = a->State("alert")) {
      s->speed = 1;
      // Rewound so that the alert starts from its beginning each time.
      s->SetNormalizedTime(0);
    }
    a->Play("alert");
  }
  // One alert per activation; OnActivate switches the box on again.
  SetAlertBox(false);
}

void RobberTrigger::OnEnter(engine::Collider& other) {
  if (other.gameObject()->Tag() != "Player") return;
  if (!HasDefaultClip()) return;
  RobberHooks& hooks = RobberHooks::Instance();
  // Sets the attack state, the aim and the lane that RobberOver later undoes through PassRobber.
  if (hooks.setInAttackField) hooks.setInAttackField(true);
  if (hooks.setAimRobber) hooks.setAimRobber(transform());
  hooks.AddLane(curRoad);
  if (RobberModel* m = tempRobber.Get()) m->SetRobberAim(true);
  SetColliders(true);
}

void RobberTrigger::OnEnterRobberOver(engine::Collider& other) {
  if (other.gameObject()->Tag() != "Player") return;
  RobberOver(true);
}

// Shared end of targeting: true when the runner passes by the over volume, false when the robber
// is knocked away.
void RobberTrigger::RobberOver(bool IsOver) {
  StopCoroutine("playIdleRandom");
  RobberHooks::Instance().PassRobber(curRoad, IsOver);
}

// True while the model stands within CheckDis of the encounter's origin, measured in world space;
// false without a model.
bool RobberTrigger::CheckRobberAndCollider() const {
  RobberModel* m = tempRobber.Get();
  if (!m) return false;
  return Vector3::Distance(m->transform()->Position(), transform()->Position()) <= CheckDis;
}

void RobberTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->Tag() != "Player") return;
  // Once knocked away, a second contact (the collider is already off) does nothing.
  if (knocked_ || !CheckRobberAndCollider()) return;
  if (RobberModel* m = tempRobber.Get()) m->SetRobberAim(false);
  // Set before the routine starts, so neither this method nor HitRobber can start a second flight.
  knocked_ = true;
  StartCoroutine(moveRobber(true));
  if (OnTriggerObject* t = triggerObject.Get()) t->SetEnabled(false);
}

void RobberTrigger::HitRobber() {
  RobberModel* m = tempRobber.Get();
  OnTriggerObject* approach = triggerObject.Get();
  // Ignored unless the model is lent, the approach volume is still on and the robber has not been
  // knocked away yet.
  if (!m || !approach || !approach->enabled() || !m->isUseFul || knocked_) return;
  knocked_ = true;
  StartCoroutine(moveRobber(false));
  approach->SetEnabled(false);
}

// The knock itself. IsByChar tells the runner's contact from another robber's hit: only the
// runner's brings the hit and death effects, the camera shake and the reset of the move direction.
engine::Routine RobberTrigger::moveRobber(bool IsByChar) {
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  float t = allmoveTime;
  // Ends the targeting before the first wait, so the lane is free as soon as the robber is hit.
  RobberOver(false);
  RobberHooks& hooks = RobberHooks::Instance();
  ++hooks.knockedAway;
  if (hooks.showHit) hooks.showHit();
  co_await engine::WaitForSeconds(0.04f);
  TrackHooks& track = TrackHooks::Instance();
  if (IsByChar && hooks.playHitEffect) hooks.playHitEffect(hooks.IsRolling());
  if (engine::Animation* a = anim.Get()) a->Play("Death");
  if (IsByChar && track.shakeCamera) track.shakeCamera(intensity, shakeDuration, 0.1f);
  track.PlaySound("robber_dea", true);
  float f = 0;
  while (t > 0) {
    float dt = engine::Time::DeltaTime();
    float s = track.CurrentSpeed() * dt;
    // The curve is read at the elapsed share of the flight, held to 1 at most: 0.25 of 0.5 seconds
    // reads it at 0.5. The small lower bound avoids a division by zero.
    float k = robberflySpeedSet.Evaluate(std::min(f / std::max(allmoveTime, 1e-4f), 1.0f));
    if (engine::Transform* r = Robbernew.Get())
      r->Translate(
          Vector3(-0.2f * s * static_cast<float>(hooks.RobberMoveDir()), 0.2f * s, -k * s));
    t -= dt;
    f += dt;
    co_await engine::NextFrame();
  }
  // Read before the relay is deactivated, because OnDeactivate gives the model back to the pool;
  // the death effect needs the place where the flight ended.
  Vector3 at = Robbernew ? Robbernew->Position() : transform()->Position();
  if (TrackObject* relay = temp.Get()) relay->Deactivate();
  if (IsByChar) {
    if (hooks.playDeathEffect) hooks.playDeathEffect(at);
    if (hooks.setRobberMoveDir) hooks.setRobberMoveDir(0);
  }
}

// Also called by GetRobber when no model is free, so each step copes with a missing model,
// animation or events.
void RobberTrigger::OnDeactivate() {
  SetRobberOver();
  StopAllCoroutines();
  if (engine::Animation* a = anim.Get()) a->Stop();
  if (AnimationEvents* e = events.Get()) e->Clear();
  SetColliders(false);
}
