/*
 * Movers join a per-world list on activation and leave it on deactivation or destruction. In
 * between, Step places the child at local z = Distance() * Speed(), so the body follows from where
 * the runner is and not from elapsed time. The animal holds Step back until the body can leave its
 * authored spot without a jump, and the crocodile adds one attack per activation. Once autoPilot
 * is set, Step does nothing until the next activation clears it.
 */
#include "src/track/MovingO.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "src/track/TrackHooks.h"

ENGINE_DEFINE_COMPONENT(MovingO)
ENGINE_DEFINE_COMPONENT(MovingAnimal)
ENGINE_DEFINE_COMPONENT(MovingOCrocodile)
using engine::Vector3;

namespace {

const Vector3 kParked(0, -200, 0);

// Plays a clip by name; a missing one is logged and the mover goes on without it.
void PlayClip(engine::Animation* anim, const std::string& clip, const engine::GameObject* owner) {
  if (!anim || clip.empty()) return;
  if (!anim->Play(clip))
    engine::Log::Warning("Mover '" + owner->Name() + "' has no clip '" + clip + "'");
}

}  // namespace

std::vector<engine::Ref<MovingO>>& MovingO::activeMovings() {
  // One list per world, so tests never share it.
  struct List {
    std::vector<engine::Ref<MovingO>> items;
  };
  return engine::World::Current().Service<List>().items;
}

void MovingO::ActivateAutoPilot() {
  float runnerZ = TrackHooks::Instance().RunnerPosition().z;
  for (const auto& ref : activeMovings()) {
    MovingO* m = ref.Get();
    if (!m) continue;
    engine::BoxCollider* box = m->Collider.Get();
    // Measured along the mover's axis, as the movers measure their own distance.
    float front;
    if (box) {
      engine::Bounds b = box->Bounds();
      Vector3 fwd = m->transform()->Forward();
      Vector3 toRunner = TrackHooks::Instance().RunnerPosition();
      float lo = 1e30f;
      for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick max or min for x, y and z, so 0 to 7 cover the eight corners;
        // i = 5 gives max x, min y, max z.
        Vector3 c((i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                  (i & 4) ? b.Max().z : b.Min().z);
        lo = std::min(lo, Vector3::Dot(c - toRunner, fwd));
      }
      front = lo;
    } else {
      front = m->transform()->Position().z - runnerZ;
    }
    // A mover already behind the runner has a negative front and is frozen as well.
    if (front < autoPilotActivationDistance) m->autoPilot = true;
  }
}

void MovingO::Awake() {
  if (transform()->ChildCount() == 0)
    engine::Log::Error("No train child", this);
  else
    child = transform()->GetChild(0);
  Collider = GetComponent<engine::BoxCollider>();
  // Update stays off until OnActivate switches it on.
  SetEnabled(false);
  BaseO::Awake();
}

// OnDeactivate calls this too, as its unlisting step, so it must stay harmless when run again:
// with no match, nothing is erased.
void MovingO::OnDestroy() {
  auto& list = activeMovings();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const engine::Ref<MovingO>& r) { return r.Get() == this; }),
             list.end());
}

float MovingO::ForwardDistance() const {
  Vector3 v = transform()->Position() - TrackHooks::Instance().RunnerPosition();
  return Vector3::Dot(v, transform()->Forward());
}

void MovingO::OnActivate() {
  SetEnabled(true);
  auto& list = activeMovings();
  // A second activation without a deactivation between must not list the mover twice.
  if (std::none_of(list.begin(), list.end(),
                   [this](const engine::Ref<MovingO>& r) { return r.Get() == this; }))
    list.emplace_back(this);
  autoPilot = false;
  // Placed at once, so the body does not stay at the parked spot until the first Update.
  if (engine::Transform* c = child.Get()) c->SetLocalPosition(Vector3(0, 0, Distance() * speed));
}

void MovingO::OnDeactivate() {
  OnDestroy();
  SetEnabled(false);
  if (engine::Transform* c = child.Get()) c->SetLocalPosition(kParked);
}

void MovingO::Update() { Step(); }

void MovingO::Step() {
  if (!TrackHooks::Instance().RunReady() || autoPilot) return;
  // With the runner 50 short of the origin and speed 1.5 the body is at local z 75; at distance 0
  // it is at the origin, and after that it goes on to negative z.
  position = Vector3(0, 0, Distance() * Speed());
  if (engine::Transform* c = child.Get()) c->SetLocalPosition(position);
}

// ---------------------------------------------------------------- animal

void MovingAnimal::Awake() {
  MovingO::Awake();
  // Read after the base Awake has found the child and before an activation moves it; this z is
  // both the waiting spot and the start threshold.
  if (engine::Transform* c = child.Get()) originLPosZForChild = c->LocalPosition().z;
}

void MovingAnimal::OnActivate() {
  MovingO::OnActivate();
  // The base activation has just placed the body by distance, so it is put back to wait.
  if (engine::Transform* c = child.Get()) c->SetLocalPosition(Vector3(0, 0, originLPosZForChild));
  moveFirstUpdate = true;
}

// With authored z 60 and speed 2 it waits while the distance is above 30; at 30 Step places the
// body at 60, exactly where it stood.
void MovingAnimal::Update() {
  // It stands at its authored spot until the runner is near enough to be met at the origin.
  if (originLPosZForChild < Distance() * Speed()) return;
  if (moveFirstUpdate) {
    PlayClip(anim.Get(), runClip, gameObject());
    moveFirstUpdate = false;
  }
  Step();
}

void MovingAnimal::OnDeactivate() {
  MovingO::OnDeactivate();
  if (engine::Animation* a = anim.Get()) a->Stop();
  // Replaces the parked position that the base call has just set.
  if (engine::Transform* c = child.Get()) c->SetLocalPosition(Vector3(0, 0, originLPosZForChild));
}

// ---------------------------------------------------------------- lunge from the water

void MovingOCrocodile::Awake() {
  MovingO::Awake();
  if (engine::Animation* a = anim.Get())
    if (engine::AnimationState* s = a->State(attackClip)) {
      // The attack drives only the neck's branch, in its own layer, so it can play over the run
      // clip.
      if (engine::Transform* n = neck.Get()) s->AddMixingTransform(n);
      s->layer = 2;
    }
  firstPlayAttackClip = false;
}

void MovingOCrocodile::OnActivate() {
  MovingO::OnActivate();
  PlayClip(anim.Get(), runClip, gameObject());
  if (engine::Animation* a = anim.Get())
    if (engine::AnimationState* s = a->State(attackClip)) s->enabled = false;
  firstPlayAttackClip = true;
  attacks = 0;
}

void MovingOCrocodile::Update() {
  Step();
  temp = Distance();
  // The flag is armed by activation and cleared below, so the attack does not repeat while the
  // distance stays under trigger. Sound and count follow even without an animation.
  if (temp < trigger && firstPlayAttackClip) {
    if (engine::Animation* a = anim.Get()) {
      if (engine::AnimationState* s = a->State(attackClip)) s->enabled = true;
      // The run clip goes on in its own layer.
      if (!a->Play(attackClip, engine::PlayMode::StopSameLayer))
        engine::Log::Warning("Mover '" + gameObject()->Name() + "' has no clip '" + attackClip + "'");
    }
    TrackHooks::Instance().PlaySound(audioClip, true);
    firstPlayAttackClip = false;
    ++attacks;
  }
}

void MovingOCrocodile::OnDeactivate() {
  MovingO::OnDeactivate();
  if (engine::Animation* a = anim.Get()) a->Stop();
}
