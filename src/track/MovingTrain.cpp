/*
 * Places a train's body each frame from the runner's distance along the train's forward or right
 * axis, or drives it by the run speed once autoPilot is set. Awake shapes the collider, prepares
 * the sound and hooks the relay, whose activation lists the train, subscribes to pause changes and
 * enables Update. Deactivation and destruction both undo the listing and the subscription, with
 * listening_ keeping the latter paired.
 */
#include "src/track/MovingTrain.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackObject.h"

ENGINE_DEFINE_COMPONENT(MovingTrain)
using engine::Vector3;

std::vector<engine::Ref<MovingTrain>>& MovingTrain::activeTrains() {
  struct List {
    std::vector<engine::Ref<MovingTrain>> items;
  };
  return engine::World::Current().Service<List>().items;
}

void MovingTrain::ActivateAutoPilot() {
  Vector3 runner = TrackHooks::Instance().RunnerPosition();
  for (const auto& ref : activeTrains()) {
    MovingTrain* t = ref.Get();
    engine::BoxCollider* box = t ? t->trainCollider.Get() : nullptr;
    // A train without a box collider is passed over and keeps following the runner's distance.
    if (!box) continue;
    engine::Bounds b = box->Bounds();
    Vector3 fwd = t->transform()->Forward();
    float lo = 1e30f;
    for (int i = 0; i < 8; ++i) {
      Vector3 c((i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                (i & 4) ? b.Max().z : b.Min().z);
      // The smallest projection belongs to the corner nearest the runner along the train's forward
      // axis, which is used for crossing trains too.
      lo = std::min(lo, Vector3::Dot(c - runner, fwd));
    }
    if (lo < autoPilotActivationDistance) t->autoPilot = true;
  }
}

void MovingTrain::Awake() {
  SetEnabled(false);
  if (transform()->ChildCount() == 0) {
    engine::Log::Error("No train child", this);
  } else {
    train = transform()->GetChild(0);
    train->SetLocalPosition(Vector3(0, -200, 0));
  }
  trainCollider = GetComponent<engine::BoxCollider>();
  // Shields keep their authored box; only the train type is reshaped.
  if (engine::BoxCollider* box = trainCollider.Get(); box && trainType == TrainType::train) {
    Vector3 size = box->Size(), centre = box->Center();
    if (direction == Direction::acrossLTR || direction == Direction::acrossRTL) {
      // At speed 5 the box gets 1.5 times as wide and its centre moves to x = -8, the cap; at
      // speed 1 it is 1.1 times and -2.
      box->SetSize(Vector3(size.x * (0.1f * speed + 1), size.y, size.z));
      box->SetCenter(Vector3(-std::min(8.0f, 2 * speed), centre.y, centre.z));
    } else {
      // The body closes in at speed + 1 times the runner's own pace, while this box stands still.
      // A depth of 60 at speed 2 therefore becomes 20, which the runner crosses in the same time.
      // The centre at depth / 2 makes the box start at the train's origin.
      float depth = size.z / (speed + 1);
      box->SetSize(Vector3(size.x, size.y, depth));
      box->SetCenter(Vector3(0, centre.y, depth / 2));
    }
  }
  anim = GetComponentInChildren<engine::Animation>();
  TrackObject* relay = GetComponent<TrackObject>();
  if (!relay) {
    engine::Log::Error("Moving train '" + gameObject()->Name() + "' has no TrackObject", this);
  } else {
    engine::Ref<MovingTrain> self(this);
    relay->OnActivate += [self] {
      if (MovingTrain* t = self.Get()) t->OnActivate();
    };
    relay->OnDeactivate += [self] {
      if (MovingTrain* t = self.Get()) t->OnDeactivate();
    };
  }
  // A source set in the scene is kept with its own clip; one is added only when there is a clip to
  // play.
  if (!trainPassSource && trianPassClip) {
    engine::AudioSource* s = gameObject()->AddComponent<engine::AudioSource>();
    s->minDistance = 0;
    s->maxDistance = 200;
    s->clip = trianPassClip;
    trainPassSource = s;
  }
  if (engine::AudioSource* s = trainPassSource.Get()) {
    // The sound is started by OnActivate, not by loading the piece.
    s->playOnAwake = false;
    s->loop = true;
  }
}

void MovingTrain::OnDestroy() {
  auto& list = activeTrains();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const engine::Ref<MovingTrain>& r) { return r.Get() == this; }),
             list.end());
  if (listening_) TrackHooks::Instance().OnPauseChange.Remove(pauseId_);
  listening_ = false;
}

bool MovingTrain::Distance(float& out) const {
  Vector3 v = transform()->Position() - TrackHooks::Instance().RunnerPosition();
  float d;
  switch (direction) {
    case Direction::vertical:
      d = Vector3::Dot(v, transform()->Forward());
      break;
    case Direction::acrossLTR:
      d = Vector3::Dot(v, transform()->Right());
      break;
    case Direction::acrossRTL:
      // The negation makes the distance positive while the right axis points back toward the
      // runner.
      d = -Vector3::Dot(v, transform()->Right());
      break;
    default:
      return false;
  }
  // Moves the zero point, so that the halt comes stopDistance before the origin.
  if (willStop) d -= stopDistance;
  out = d;
  return true;
}

void MovingTrain::OnActivate() {
  auto& list = activeTrains();
  if (std::none_of(list.begin(), list.end(),
                   [this](const engine::Ref<MovingTrain>& r) { return r.Get() == this; }))
    list.emplace_back(this);
  autoPilot = false;
  stopped = false;
  isPaused = false;
  if (engine::Animation* a = anim.Get()) a->Play();
  // A second subscription would overwrite pauseId_, and the first could then not be removed.
  if (!listening_) {
    engine::Ref<MovingTrain> self(this);
    pauseId_ = TrackHooks::Instance().OnPauseChange.Add([self](bool p) {
      if (MovingTrain* t = self.Get()) t->HandleOnPauseChange(p);
    });
    listening_ = true;
  }
  // Distance leaves its argument alone for an unknown direction, so an old value from an earlier
  // run is cleared first.
  dis = 0;
  Distance(dis);
  if (engine::Transform* t = train.Get()) t->SetLocalPosition(Vector3(0, 0, dis * speed));
  if (engine::AudioSource* s = trainPassSource.Get(); s && s->clip) {
    s->pitch = engine::Random::Range(0.8f, 1.1f);
    s->volume = engine::Random::Range(0.1f, 0.5f);
    s->SetTimeSamples(static_cast<int>(engine::Random::Range(0.0f, float(s->timeSamples()))));
    s->spatialBlend = 1;
    s->rolloffMode = engine::AudioRolloffMode::Linear;
    // An unset soundWorld hook counts as sound on.
    if (TrackHooks::Instance().soundWorld ? TrackHooks::Instance().soundWorld() : true) s->Play();
  }
  SetEnabled(true);
}

void MovingTrain::Update() {
  engine::Transform* t = train.Get();
  // On autopilot the runner's position is no longer read and the halt test below is skipped. The
  // body goes on from its present place: at run speed 20 and speed 2, a frame of 0.02 s moves it
  // 0.8 down its local z.
  if (autoPilot) {
    // It drives on by itself at the run's pace.
    if (t)
      t->SetLocalPosition(t->LocalPosition() - Vector3(0, 0, 1) * engine::Time::DeltaTime() *
                                                   TrackHooks::Instance().CurrentSpeed() * speed);
    return;
  }
  Distance(dis);
  if (dis <= 0 && willStop) {
    Stop();
    return;
  }
  position = Vector3(0, 0, dis * speed);
  if (t) t->SetLocalPosition(position);
}

// The body stays where it was last placed, and the train stays listed and subscribed until
// OnDeactivate or OnDestroy.
void MovingTrain::Stop() {
  if (engine::AudioSource* s = trainPassSource.Get()) s->Stop();
  stopped = true;
  SetEnabled(false);
}

void MovingTrain::OnDeactivate() {
  if (listening_) TrackHooks::Instance().OnPauseChange.Remove(pauseId_);
  listening_ = false;
  if (engine::AudioSource* s = trainPassSource.Get()) s->Stop();
  auto& list = activeTrains();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const engine::Ref<MovingTrain>& r) { return r.Get() == this; }),
             list.end());
  SetEnabled(false);
  if (engine::Transform* t = train.Get()) t->SetLocalPosition(Vector3(0, -100, 0));
}

void MovingTrain::HandleOnPauseChange(bool paused) {
  engine::AudioSource* s = trainPassSource.Get();
  if (paused) {
    if (s && s->isPlaying()) s->Pause();
    // Set even when no sound was playing; a resume acts only after a recorded pause.
    isPaused = true;
  } else if (isPaused) {
    if (s) s->UnPause();
    isPaused = false;
  }
}
