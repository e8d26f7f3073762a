/*
 * Plays named clips on an object by giving each clip a state with its own time, weight and layer,
 * and blending the enabled states into one pose. Tick sets the order: fade weights, advance times
 * and collect events, start queued copies, sample, stop what ended, and only then send the events.
 * Queued plays run on a copy of the named state, which is thrown away when it stops. States are
 * first flagged as removed and freed later by Sweep, so pointers to them hold while a tick is
 * working. The queue and the collected events name states by id, since the state may be gone by
 * the time it is looked up.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Animation)

namespace detail {
// Points at the event being delivered while its receiver runs; Tick sets it and then puts the
// earlier value back.
extern const AnimationEvent* gDispatching;
}

namespace {
// Stop, IsPlaying and RemoveClip rebuild this name to find the copies of a clip, so it must match
// what Enqueue appends.
constexpr const char* kCloneSuffix = " - Queued Clone";
// A frame that jumps over more passes than this fires the events of the last ones only.
constexpr double kMaxPassesPerFrame = 1000;

bool IsLooping(WrapMode m) {
  return m == WrapMode::Loop || m == WrapMode::PingPong;
}
}  // namespace

// ---- AnimationState ----

float AnimationState::normalizedTime() const {
  float len = length();
  return len > 0 ? time / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) {
  // Without a clip, or with one of zero length, any value puts the time at 0.
  time = t * length();
}

float AnimationState::normalizedSpeed() const {
  float len = length();
  return len > 0 ? speed / len : 0.0f;
}

void AnimationState::SetNormalizedSpeed(float s) {
  speed = s * length();
}

WrapMode AnimationState::EffectiveWrapMode() const {
  // The result is never Default, so callers need no case for it.
  if (wrapMode != WrapMode::Default) return wrapMode;
  if (clip_ && clip_->wrapMode != WrapMode::Default) return clip_->wrapMode;
  if (owner_ && owner_->wrapMode != WrapMode::Default) return owner_->wrapMode;
  return WrapMode::Once;
}

void AnimationState::AddMixingTransform(Transform* mix, bool recursive) {
  if (!mix) return;
  // A transform already in the mask only has its recursive flag changed; it is never listed twice.
  for (auto& [ref, rec] : mask_.entries)
    if (ref.Get() == mix) {
      rec = recursive;
      return;
    }
  mask_.entries.emplace_back(Ref<Transform>(mix), recursive);
}

bool AnimationState::AddMixingTransform(std::string_view path, bool recursive) {
  Transform* root = owner_ ? owner_->transform() : nullptr;
  Transform* t = !root ? nullptr : (path.empty() ? root : root->Find(path));
  if (!t) {
    Log::Warning("Animation state '" + name_ + "': no mixing transform at '" + std::string(path) +
                 "'");
    return false;
  }
  AddMixingTransform(t, recursive);
  return true;
}

void AnimationState::RemoveMixingTransform(Transform* mix) {
  // When the last entry goes, SamplePose passes no mask and the state drives all its curves again.
  std::erase_if(mask_.entries, [mix](const auto& e) { return e.first.Get() == mix; });
}

// ---- Animation ----

Animation::Animation() = default;
Animation::~Animation() = default;

AnimationState* Animation::FindById(uint64_t id) const {
  // Ids are never reused, so the id of a freed state finds nothing rather than some other state.
  for (const auto& s : states_)
    if (s->id_ == id && !s->removed_) return s.get();
  return nullptr;
}

AnimationState* Animation::MakeState(std::shared_ptr<AnimationClip> c, std::string name,
                                     bool clone) {
  // Each state is allocated on its own, so pointers handed out stay valid when the vector grows.
  auto s = std::make_unique<AnimationState>();
  s->name_ = std::move(name);
  s->clip_ = std::move(c);
  s->owner_ = this;
  s->id_ = nextId_++;
  s->clone_ = clone;
  s->bound_ = detail::BoundClip(s->clip_, transform());
  states_.push_back(std::move(s));
  return states_.back().get();
}

AnimationState* Animation::AddClip(std::shared_ptr<AnimationClip> c, std::string_view name) {
  if (!c) {
    Log::Error("Animation.AddClip was given no clip for '" + std::string(name) + "'", this);
    return nullptr;
  }
  // The state object is kept with its time, weight and enabled flag; only clip and binding change.
  // Copies already queued keep the old clip.
  if (AnimationState* s = State(name)) {
    s->clip_ = std::move(c);
    s->bound_ = detail::BoundClip(s->clip_, transform());
    return s;
  }
  return MakeState(std::move(c), std::string(name), false);
}

AnimationState* Animation::AddClip(std::shared_ptr<AnimationClip> c) {
  if (!c) return AddClip(nullptr, "");
  std::string name = c->name;
  return AddClip(std::move(c), name);
}

// Takes the queued and playing copies along with the original. During a tick the states are only
// flagged, and a later Sweep frees them.
void Animation::RemoveClip(std::string_view name) {
  for (auto& s : states_) {
    if (s->removed_) continue;
    bool match = s->clone_ ? s->name_ == std::string(name) + kCloneSuffix : s->name_ == name;
    if (!match) continue;
    s->enabled = false;
    s->removed_ = true;
  }
  std::erase_if(queue_, [this](const Queued& q) { return !FindById(q.state); });
  Sweep();
}

void Animation::RemoveClip(const AnimationClip* c) {
  // The names are copied out first because RemoveClip(name) can free the states this loop walks
  // over.
  std::vector<std::string> names;
  for (const auto& s : states_)
    if (!s->clone_ && !s->removed_ && s->clip_.get() == c) names.push_back(s->name_);
  for (const auto& n : names) RemoveClip(n);
}

AnimationClip* Animation::GetClip(std::string_view name) const {
  AnimationState* s = State(name);
  return s ? s->clip() : nullptr;
}

int Animation::GetClipCount() const {
  int n = 0;
  for (const auto& s : states_)
    if (!s->clone_ && !s->removed_) ++n;
  return n;
}

AnimationState* Animation::State(std::string_view name) const {
  for (const auto& s : states_)
    if (!s->clone_ && !s->removed_ && s->name_ == name) return s.get();
  return nullptr;
}

std::vector<AnimationState*> Animation::States() const {
  std::vector<AnimationState*> out;
  for (const auto& s : states_)
    if (!s->removed_) out.push_back(s.get());
  return out;
}

// Weight is left as it was: Play sets it to 1 and CrossFade starts a stopped state from 0. An
// original is rewound and kept, a copy is flagged for removal.
void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.time = 0;
  s.fading_ = false;
  s.stopWhenFaded_ = false;
  if (s.clone_) s.removed_ = true;
}

void Animation::StartFade(AnimationState& s, float target, float fadeLength, bool stopWhenFaded) {
  s.fading_ = true;
  s.fadeTarget_ = target;
  // Covers whatever distance is left in fadeLength seconds: from 0.4 to 1 in 0.3 s gives 2 per
  // second. Callers make sure fadeLength is above zero, as it is the divisor.
  s.fadeSpeed_ = std::fabs(target - s.weight) / fadeLength;
  s.stopWhenFaded_ = stopWhenFaded;
}

void Animation::StopOthers(const AnimationState& keep, PlayMode mode, float fadeLength, bool fade) {
  for (auto& o : states_) {
    if (o.get() == &keep || o->removed_ || !o->enabled) continue;
    if (mode != PlayMode::StopAll && o->layer != keep.layer) continue;
    // A state already fading out starts a new fade from its present weight. One at weight 0 has
    // nothing to fade and stops at once.
    if (fade && fadeLength > 0 && o->weight > 0)
      StartFade(*o, 0, fadeLength, true);
    else
      StopState(*o);
  }
}

void Animation::DropQueued(int layer, bool allLayers) {
  std::erase_if(queue_, [&](const Queued& q) {
    AnimationState* s = FindById(q.state);
    if (!s) return true;
    if (!allLayers && s->layer != layer) return false;
    // The copy is only flagged here; Sweep frees it, at the latest when the next tick begins.
    s->removed_ = true;
    return true;
  });
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* s = State(name);
  if (!s) return false;
  DropQueued(s->layer, mode == PlayMode::StopAll);
  StopOthers(*s, mode, 0, false);
  // Time is not reset: a state that was stopped has already been rewound, and one still playing
  // carries on from where it is.
  s->enabled = true;
  s->weight = 1;
  s->fading_ = false;
  s->stopWhenFaded_ = false;
  s->bound_.Rebind();
  return true;
}

bool Animation::Play(PlayMode mode) {
  if (!clip) return false;
  // Searched by clip rather than by name, so a default clip added under another name is found and
  // not added again.
  for (const auto& s : states_)
    if (!s->clone_ && !s->removed_ && s->clip_ == clip) return Play(s->name_, mode);
  AnimationState* s = AddClip(clip);
  return s && Play(s->name_, mode);
}

bool Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  AnimationState* s = State(name);
  if (!s) return false;
  // The negated test sends zero, negative and NaN lengths to Play, so StartFade never divides by
  // zero.
  if (!(fadeLength > 0)) return Play(name, mode);
  DropQueued(s->layer, mode == PlayMode::StopAll);
  // A state that is still enabled, even one on its way out, fades up from its present weight; only
  // a stopped one begins at 0.
  if (!s->enabled) {
    s->enabled = true;
    s->weight = 0;
  }
  StartFade(*s, 1, fadeLength, false);
  StopOthers(*s, mode, fadeLength, true);
  s->bound_.Rebind();
  return true;
}

AnimationState* Animation::Enqueue(std::string_view name, float fadeLength, QueueMode queue,
                                   PlayMode mode, bool crossFade) {
  AnimationState* orig = State(name);
  if (!orig) return nullptr;
  // The copy takes the original's settings as they are now; later changes to the original do not
  // reach it. It stays disabled, and so neither advances nor blends, until StartQueued.
  AnimationState* c = MakeState(orig->clip_, orig->name_ + kCloneSuffix, true);
  c->speed = orig->speed;
  c->layer = orig->layer;
  c->wrapMode = orig->wrapMode;
  c->blendMode = orig->blendMode;
  c->mask_ = orig->mask_;
  c->weight = 0;
  Queued q{c->id_, fadeLength, queue, mode, crossFade};
  if (queue == QueueMode::PlayNow)
    StartQueued(*c, q);
  else
    queue_.push_back(q);
  return c;
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue,
                                           PlayMode mode) {
  return Enqueue(name, fadeLength, queue, mode, true);
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
  return Enqueue(name, 0, queue, mode, false);
}

// Copies still waiting in the queue are not enabled, so StopOthers passes over them and they keep
// their turn.
void Animation::StartQueued(AnimationState& s, const Queued& q) {
  s.enabled = true;
  s.time = 0;
  if (q.crossFade && q.fadeLength > 0) {
    s.weight = 0;
    StartFade(s, 1, q.fadeLength, false);
    StopOthers(s, q.mode, q.fadeLength, true);
  } else {
    s.weight = 1;
    StopOthers(s, q.mode, 0, false);
  }
  s.bound_.Rebind();
}

bool Animation::Blocks(const AnimationState& o, const std::vector<uint64_t>& completedLoops) const {
  if (o.fading_ && o.stopWhenFaded_) return false;  // already on its way out
  // A looping state has no end of its own, so it gives way only in a tick in which it crossed a
  // pass boundary.
  if (IsLooping(o.EffectiveWrapMode()) && o.length() > 0)
    return std::find(completedLoops.begin(), completedLoops.end(), o.id_) == completedLoops.end();
  // The end depends on direction: the length going forward, 0 going backward. A ClampForever state
  // resting at its end no longer blocks, while one paused at 0.4 of a 1 s clip blocks until it is
  // moved or stopped.
  return o.speed >= 0 ? o.time < o.length() : o.time > 0;
}

void Animation::ProcessQueue(const std::vector<uint64_t>& completedLoops) {
  std::vector<int> waitingLayers;
  for (size_t i = 0; i < queue_.size();) {
    Queued q = queue_[i];
    AnimationState* s = FindById(q.state);
    if (!s) {
      // The next entry slides into this slot, so i stays where it is.
      queue_.erase(queue_.begin() + static_cast<long>(i));
      continue;
    }
    // One layer's queue plays in order.
    bool waiting =
        std::find(waitingLayers.begin(), waitingLayers.end(), s->layer) != waitingLayers.end();
    if (!waiting && q.queue == QueueMode::CompleteOthers) {
      for (const auto& o : states_) {
        if (o.get() == s || o->removed_ || !o->enabled || o->layer != s->layer) continue;
        if (Blocks(*o, completedLoops)) {
          waiting = true;
          break;
        }
      }
    }
    if (waiting) {
      waitingLayers.push_back(s->layer);
      ++i;
      continue;
    }
    // Taken off the queue before it starts, since from here on it is an ordinary playing state.
    queue_.erase(queue_.begin() + static_cast<long>(i));
    StartQueued(*s, q);
    // The copy just started holds back the rest of its layer. With two copies waiting on layer 0,
    // the second has to wait for the first to complete, even though both were free to go in this
    // call.
    waitingLayers.push_back(s->layer);
  }
}

void Animation::Stop() {
  for (auto& s : states_)
    if (!s->removed_) StopState(*s);
  for (const Queued& q : queue_)
    if (AnimationState* s = FindById(q.state)) s->removed_ = true;
  queue_.clear();
  Sweep();
}

void Animation::Stop(std::string_view name) {
  std::string clone = std::string(name) + kCloneSuffix;
  // The original is rewound and kept; its copies are flagged, which also makes their queue entries
  // drop out below.
  for (auto& s : states_)
    if (!s->removed_ && (s->clone_ ? s->name_ == clone : s->name_ == name)) StopState(*s);
  std::erase_if(queue_, [this](const Queued& q) { return !FindById(q.state); });
  Sweep();
}

bool Animation::IsPlaying(std::string_view name) const {
  std::string clone = std::string(name) + kCloneSuffix;
  // A copy waiting in the queue does not count as playing, but a ClampForever state holding its
  // last pose does.
  for (const auto& s : states_)
    if (!s->removed_ && s->enabled && (s->clone_ ? s->name_ == clone : s->name_ == name))
      return true;
  return false;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (!s->removed_ && s->enabled) return true;
  return false;
}

void Animation::Sweep() {
  // Tick and Sample raise the count while they work on raw state pointers, so nothing may be freed
  // then. It is back at 0 when events are sent, so a receiver that calls Stop frees copies
  // immediately.
  if (ticking_) return;
  std::erase_if(states_, [](const std::unique_ptr<AnimationState>& s) { return s->removed_; });
}

void Animation::CollectEvents(AnimationState& s, float t0, float t1, bool ended) {
  const AnimationClip* c = s.clip();
  if (!c || c->Events().empty() || t0 == t1) return;
  const auto& events = c->Events();
  float len = c->length();
  WrapMode wrap = s.EffectiveWrapMode();
  bool forward = t1 > t0;
  struct Hit {
    double at;
    size_t index;
  };
  std::vector<Hit> hits;
  // The start counts and the end does not, so an event at 1.0 is left out of a step from 0.9 to
  // 1.0 and fires in the step from 1.0 to 1.1. A state that ends has no next step, so everything
  // from t0 onward fires.
  auto inside = [&](double at) {
    if (forward) return at >= t0 && (at < t1 || ended);
    return at <= t0 && (at > t1 || ended);
  };
  if (IsLooping(wrap) && len > 0) {
    // Numbers of the passes touched. With length 2, a step from 3.9 to 4.1 gives lo 1 and hi 2.
    double lo = std::floor(std::min(t0, t1) / len), hi = std::floor(std::max(t0, t1) / len);
    if (hi - lo > kMaxPassesPerFrame) {
      // The passes reached last are the highest numbered going forward and the lowest going
      // backward.
      if (forward)
        lo = hi - kMaxPassesPerFrame;
      else
        hi = lo + kMaxPassesPerFrame;
    }
    // One pass either side, for events on a pass boundary; played forward from 0 there is no
    // pass before the first.
    double first = lo - 1;
    if (forward && t0 >= 0) first = std::max(first, 0.0);
    for (double k = first; k <= hi + 1; ++k) {
      // Odd passes of a ping-pong run backward. The fabs is needed because fmod of a negative odd
      // number gives -1.
      bool mirrored = wrap == WrapMode::PingPong && std::fmod(std::fabs(k), 2.0) == 1.0;
      for (size_t i = 0; i < events.size(); ++i) {
        double et = std::clamp(events[i].time, 0.0f, len);
        // Where a ping-pong turns, the two passes meet: the event there fires once.
        if (wrap == WrapMode::PingPong && (mirrored ? et == len : (k != 0 && et == 0))) continue;
        // Places the event on the state's unwrapped time line. With length 2, an event at 0.5
        // falls at 0.5 in pass 0 and, mirrored, at 2 + 1.5 = 3.5 in pass 1.
        double at = k * len + (mirrored ? len - et : et);
        if (inside(at)) hits.push_back({at, i});
      }
    }
  } else {
    for (size_t i = 0; i < events.size(); ++i)
      if (inside(events[i].time)) hits.push_back({events[i].time, i});
  }
  // Events fire in the order the time passes them; the stable sort keeps those at the same moment
  // in the clip's own order.
  std::stable_sort(hits.begin(), hits.end(), [forward](const Hit& a, const Hit& b) {
    return forward ? a.at < b.at : a.at > b.at;
  });
  for (const Hit& h : hits) fired_.push_back({events[h.index], s.id_});
}

void Animation::SamplePose() {
  std::vector<AnimationState*> live;
  for (const auto& s : states_)
    if (!s->removed_ && s->enabled && s->weight > 0 && s->clip_) live.push_back(s.get());
  // With nothing to blend the mixer is not applied, and the objects stay as they are.
  if (live.empty()) return;
  // Highest layer first, which is the order the mixer is given them in; states within a layer keep
  // the order they were added.
  std::stable_sort(live.begin(), live.end(), [](const AnimationState* a, const AnimationState* b) {
    return a->layer > b->layer;
  });
  mixer_.Reset();
  int layer = live.front()->layer;
  for (AnimationState* s : live) {
    if (s->layer != layer) {
      mixer_.BeginLayer();
      layer = s->layer;
    }
    float len = s->length();
    // Only this local value is wrapped. For length 2 and time 3.5, Loop samples at 1.5 and
    // PingPong at 0.5.
    float t = s->time;
    switch (s->EffectiveWrapMode()) {
      case WrapMode::Loop:
        t = len > 0 ? Mathf::Repeat(t, len) : 0.0f;
        break;
      case WrapMode::PingPong:
        t = len > 0 ? Mathf::PingPong(t, len) : 0.0f;
        break;
      default:
        // A state that ran past its end in this tick is sampled exactly at the end, so its last
        // pose is shown before it stops.
        t = std::clamp(t, 0.0f, len);
    }
    mixer_.AddClip(s->bound_, t, s->weight, s->blendMode == AnimationBlendMode::Additive,
                   s->mask_.Empty() ? nullptr : &s->mask_);
  }
  mixer_.Apply();
}

void Animation::Rebind() {
  for (auto& s : states_) s->bound_.Rebind();
}

void Animation::Sample() {
  ++ticking_;
  SamplePose();
  --ticking_;
}

void Animation::Tick(float dt) {
  // Play and CrossFade flag queued copies without sweeping, so these are freed here.
  Sweep();
  ++ticking_;
  fired_.clear();
  // Weights first, so a clip that has faded out neither fires nor blends.
  for (auto& s : states_) {
    if (s->removed_ || !s->enabled || !s->fading_) continue;
    // MoveTowards lands exactly on the target, which makes the equality test below dependable.
    s->weight = Mathf::MoveTowards(s->weight, s->fadeTarget_, s->fadeSpeed_ * dt);
    if (s->weight == s->fadeTarget_) {
      s->fading_ = false;
      if (s->stopWhenFaded_ && s->fadeTarget_ <= 0) StopState(*s);
    }
  }
  // States that end are only noted in the loop: they must still be there for ProcessQueue and
  // SamplePose, and are stopped after both.
  std::vector<uint64_t> completedLoops, ended;
  for (auto& s : states_) {
    if (s->removed_ || !s->enabled) continue;
    float len = s->length();
    WrapMode wrap = s->EffectiveWrapMode();
    float t0 = s->time, t1 = t0 + dt * s->speed;
    s->time = t1;
    if (IsLooping(wrap) && len > 0) {
      // True when a pass boundary was crossed in either direction: a 1 s clip going from 0.9 to
      // 1.05 changes from pass 0 to pass 1.
      if (std::floor(t1 / len) != std::floor(t0 / len)) completedLoops.push_back(s->id_);
    }
    bool endsNow = false;
    if (!IsLooping(wrap) && wrap != WrapMode::ClampForever) {
      // A state played backward from time 0 ends on its first tick, so its time has to be set
      // beforehand. A zero-length clip also ends at once, unless its speed is 0.
      endsNow =
          (s->speed > 0 && t1 >= len) || (s->speed < 0 && t1 <= 0) || (len <= 0 && s->speed != 0);
    }
    // A state at weight 0 still advances, but fires nothing.
    if (s->weight > 0) CollectEvents(*s, t0, t1, endsNow);
    if (endsNow) ended.push_back(s->id_);
  }
  // Runs before sampling, so a copy started now is part of this frame's pose and leaves no gap
  // after the clip it follows.
  ProcessQueue(completedLoops);
  SamplePose();
  for (uint64_t id : ended)
    if (AnimationState* s = FindById(id)) StopState(*s);
  --ticking_;
  if (fired_.empty()) {
    Sweep();
    return;
  }

  // Receivers run last: they may play, stop or remove clips, or switch the object off.
  std::vector<Fired> fired;
  // Moved to a local list, since a receiver that causes another Tick would clear fired_ during the
  // loop.
  fired.swap(fired_);
  Ref<Animation> self(this);
  for (Fired& f : fired) {
    // If a receiver destroyed or disabled this component, the remaining events are dropped.
    if (!self || !IsActiveAndEnabled()) break;
    AnimationEvent e = f.event;
    // A copy that ended this frame is still there to be named.
    e.animationState = nullptr;
    // Looked up anew for each event, because an earlier receiver may have freed the state; the
    // pointer then stays null.
    for (const auto& st : states_)
      if (st->id_ == f.state) e.animationState = st.get();
    // Copied now, as the receiver may free the state before the error below needs its name.
    std::string stateName = e.animationState ? e.animationState->name() : std::string("?");
    const AnimationEvent* outer = detail::gDispatching;
    detail::gDispatching = &e;
    bool received = gameObject()->SendMessage(e.functionName, e.stringParameter);
    // Restored rather than cleared, so a dispatch nested inside another leaves the outer event
    // current.
    detail::gDispatching = outer;
    if (!received && e.messageOptions == SendMessageOptions::RequireReceiver && self) {
      Log::Error("AnimationEvent '" + e.functionName + "' of '" + stateName + "' has no receiver",
                 this);
    }
  }
  if (self) Sweep();
}

void Animation::OnEnable() {
  AnimationSystem::Get().Add(this);
  // Happens on every enable, not just the first.
  if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
  if (AnimationSystem* sys = AnimationSystem::Find()) sys->Remove(this);
}

// ---- data ----

Json Animation::ClipsToJson() const {
  Json out = Json::array();
  auto& assets = AnimationAssets::Current();
  for (const auto& s : states_) {
    if (s->clone_ || s->removed_ || !s->clip_) continue;
    std::string key = assets.KeyFor(s->clip_);
    // ClipsFromJson falls back to the clip's own name, so a name is written only where it differs.
    if (s->name_ == s->clip_->name)
      out.push_back(key);
    else
      out.push_back(Json{{"clip", key}, {"name", s->name_}});
  }
  return out;
}

void Animation::ClipsFromJson(const Json& j) {
  if (!j.is_array()) {
    Log::Error("Animation on '" + gameObject()->Name() + "': \"clips\" is not a list", this);
    return;
  }
  auto& assets = AnimationAssets::Current();
  // Existing states are kept: each entry adds a state or gives a new clip to the one of that name.
  for (const Json& e : j) {
    std::string path, name;
    if (e.is_string()) {
      path = e.get<std::string>();
    } else if (e.is_object() && e.contains("clip") && e["clip"].is_string()) {
      path = e["clip"].get<std::string>();
      if (e.contains("name") && e["name"].is_string()) name = e["name"].get<std::string>();
    } else {
      Log::Error("Animation on '" + gameObject()->Name() + "': a clip entry is not a path", this);
      continue;
    }
    auto c = assets.Clip(path);
    if (!c) continue;  // reported by the loader; the other clips still play
    if (name.empty()) name = c->name;
    AddClip(std::move(c), name);
  }
}

void Animation::FieldsImpl(Archive& a) {
  Json clips;
  if (a.IsWriting()) clips = ClipsToJson();
  a("clips", clips);
  a("clip", clip);
  a("playAutomatically", playAutomatically);
  a("wrapMode", wrapMode);
  if (!a.IsReading()) return;
  if (!clips.is_null()) ClipsFromJson(clips);
  if (!clip) return;
  // The default clip is added only if the list did not already bring it in, under whatever name.
  for (const auto& s : states_)
    if (!s->clone_ && !s->removed_ && s->clip_ == clip) return;
  AddClip(clip);
}

}  // namespace engine
