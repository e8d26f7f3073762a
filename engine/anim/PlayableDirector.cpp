/*
 * Plays a timeline on scene objects by running a private graph made from the asset. Play copies
 * the tracks, finds their targets and builds the behaviours; Tick moves the time, decides what
 * happens at the end and hands each move to Advance, which applies it to tracks and behaviours.
 * EndGraph tears the graph down and rewinds. A callback may stop or restart the director, so
 * Advance checks Alive after calling out and gives up when it returns false.
 */
#include "engine/anim/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(PlayableDirector)

namespace {
// Caps the full passes a Loop timeline plays in one tick, so a very short timeline and a long
// frame don't stall here.
constexpr int kMaxLoopsPerFrame = 1000;
}

struct PlayableDirector::Graph {
  struct Behaviour {
    std::unique_ptr<PlayableBehaviour> behaviour;
    Playable playable;
    bool active = false;
  };
  std::shared_ptr<TimelineAsset> asset;
  std::vector<TimelineTrack> tracks;  // a copy: the asset may change while this plays
  std::vector<Behaviour> behaviours;
  std::vector<std::vector<detail::BoundClip>> animation;  // per track, per clip
  std::vector<Ref<GameObject>> targets;                   // per track, found when play starts
  std::vector<int> activeBefore;                          // per track: -1 unknown, 0, 1
  // Also rebinds during play. Bound clips are added in clip order, so animation[track][k] belongs
  // to clips[k]; the list stays empty for a null target or another track type.
  void Bind(size_t track, GameObject* target) {
    targets[track] = target;
    animation[track].clear();
    if (!target || tracks[track].type != TimelineTrackType::Animation) return;
    for (const auto& c : tracks[track].clips)
      animation[track].emplace_back(c.animationClip, target->transform());
  }
  detail::PoseMixer mixer;
  // Makes EndGraph skip OnBehaviourPause, which Pause sends itself.
  bool paused = false;
};

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
  if (asset == asset_) return;
  Stop();
  asset_ = std::move(asset);
}

void PlayableDirector::SetGenericBinding(std::string_view trackName, GameObject* target) {
  auto it = std::find_if(bindings.begin(), bindings.end(),
                         [&](const TrackBinding& b) { return b.track == trackName; });
  if (it != bindings.end())
    it->target = target;
  else
    bindings.push_back({std::string(trackName), Ref<GameObject>(target)});
  if (graph_)
    for (size_t i = 0; i < graph_->tracks.size(); ++i)
      if (graph_->tracks[i].name == trackName) graph_->Bind(i, target);
}

GameObject* PlayableDirector::GetGenericBinding(std::string_view trackName) const {
  for (const auto& b : bindings)
    if (b.track == trackName) return b.target.Get();
  return nullptr;
}

GameObject* PlayableDirector::TrackTarget(int index) const {
  if (!graph_ || index < 0 || index >= static_cast<int>(graph_->targets.size())) return nullptr;
  return graph_->targets[index].Get();
}

GameObject* PlayableDirector::ResolveTrack(int index) const {
  if (!asset_ || index < 0 || index >= static_cast<int>(asset_->tracks.size())) return nullptr;
  const TimelineTrack& t = asset_->tracks[index];
  // The first entry with the track's name decides, even when its target is null; the path is tried
  // only without one, first from this transform, then by GameObject::Find.
  for (const auto& b : bindings)
    if (b.track == t.name) return b.target.Get();
  if (t.binding.empty()) return nullptr;
  if (Transform* found = transform()->Find(t.binding)) return found->gameObject();
  return GameObject::Find(t.binding);
}

// Comparing the graph as well as the state catches a callback that stopped and started again: the
// state is Playing, but with another graph. Paused still counts as alive.
bool PlayableDirector::Alive(const std::shared_ptr<Graph>& g) const {
  return graph_ == g && state_ != PlayState::Stopped;
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
  SetPlayableAsset(std::move(asset));
  Play();
}

void PlayableDirector::Play() {
  if (state_ == PlayState::Paused) {
    Resume();
    return;
  }
  if (state_ == PlayState::Playing || !asset_) return;
  auto g = std::make_shared<Graph>();
  g->asset = asset_;
  g->tracks = asset_->tracks;
  // Set before OnGraphStart is called, so behaviours can already reach their binding there.
  graph_ = g;
  state_ = PlayState::Playing;
  g->targets.resize(g->tracks.size());
  g->animation.resize(g->tracks.size());
  for (size_t i = 0; i < g->tracks.size(); ++i) {
    const TimelineTrack& t = g->tracks[i];
    GameObject* target = ResolveTrack(static_cast<int>(i));
    g->activeBefore.push_back(target ? (target->ActiveSelf() ? 1 : 0) : -1);
    g->Bind(i, target);
    if (t.muted) continue;
    if (t.type == TimelineTrackType::Playable) {
      for (const auto& c : t.clips) {
        if (!c.factory) continue;
        Graph::Behaviour b;
        b.behaviour = c.factory();
        if (!b.behaviour) continue;
        b.playable.director_ = this;
        // Points into the graph's own copy of the tracks, which must not be resized or reordered
        // while behaviours exist.
        b.playable.clip_ = &c;
        b.playable.track_ = static_cast<int>(i);
        g->behaviours.push_back(std::move(b));
      }
    }
  }
  time = std::clamp(time, 0.0, duration());
  for (auto& b : g->behaviours) {
    b.behaviour->OnGraphStart(b.playable);
    if (!Alive(g)) return;
  }
  // A move of no length applies the first frame at once, so clips under the playhead start now,
  // not at the next tick.
  if (!Advance(g, time, time, 0, false)) return;
  played.Invoke(*this);
}

void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  std::shared_ptr<Graph> g = graph_;
  state_ = PlayState::Paused;
  g->paused = true;
  FrameData fd;
  for (auto& b : g->behaviours) {
    if (!b.active) continue;
    b.behaviour->OnBehaviourPause(b.playable, fd);
    // Alive would accept a callback that resumed; here the state must still be Paused, or the rest
    // would hear a pause while playing.
    if (graph_ != g || state_ != PlayState::Paused) return;
  }
  paused.Invoke(*this);
}

void PlayableDirector::Resume() {
  if (state_ != PlayState::Paused) return;
  std::shared_ptr<Graph> g = graph_;
  state_ = PlayState::Playing;
  g->paused = false;
  FrameData fd;
  for (auto& b : g->behaviours) {
    if (!b.active) continue;
    b.behaviour->OnBehaviourPlay(b.playable, fd);
    if (!Alive(g)) return;
  }
}

void PlayableDirector::Stop() {
  if (state_ == PlayState::Stopped || !graph_) {
    state_ = PlayState::Stopped;
    return;
  }
  EndGraph(graph_);
}

void PlayableDirector::EndGraph(const std::shared_ptr<Graph>& keep) {
  // Stop passes graph_ itself by reference, so the reset below would empty keep; this copy holds
  // the graph until the function ends.
  std::shared_ptr<Graph> g = keep;
  bool wasPaused = g->paused;
  // Cleared before any callback, so a Stop made from one returns at once.
  graph_.reset();
  state_ = PlayState::Stopped;
  time = 0;
  FrameData fd;
  for (auto& b : g->behaviours) {
    if (!b.active) continue;
    b.active = false;
    if (!wasPaused) b.behaviour->OnBehaviourPause(b.playable, fd);
  }
  for (auto& b : g->behaviours) b.behaviour->OnGraphStop(b.playable);
  for (size_t i = 0; i < g->tracks.size(); ++i) {
    const TimelineTrack& t = g->tracks[i];
    if (t.type != TimelineTrackType::Activation || t.muted) continue;
    GameObject* target = g->targets[i].Get();
    if (!target) continue;
    switch (t.postPlaybackState) {
      case ActivationPostPlayback::Active:
        target->SetActive(true);
        break;
      case ActivationPostPlayback::Inactive:
        target->SetActive(false);
        break;
      case ActivationPostPlayback::Revert:
        // -1 means there was no target when play began, so there is no state to go back to.
        if (g->activeBefore[i] >= 0) target->SetActive(g->activeBefore[i] == 1);
        break;
      case ActivationPostPlayback::LeaveAsIs:
        break;
    }
  }
  stopped.Invoke(*this);
}

// Tracks are applied before behaviours, so ProcessFrame sees this move's poses and active states.
// What is on depends on `to`; `from` serves only to notice clips jumped over whole.
bool PlayableDirector::Advance(const std::shared_ptr<Graph>& g, double from, double to, float dt,
                               bool holdEnd) {
  double dur = g->asset->duration();
  auto inside = [&](const TimelineClip& c, double t) {
    // The end is exclusive, so of two clips meeting at 3 only the second is on at 3. With holdEnd,
    // a clip reaching the timeline's end stays on there.
    return c.start <= t && (t < c.end() || (holdEnd && c.end() >= dur));
  };
  for (size_t i = 0; i < g->tracks.size(); ++i) {
    const TimelineTrack& t = g->tracks[i];
    if (t.muted) continue;
    GameObject* target = g->targets[i].Get();
    if (t.type == TimelineTrackType::Activation) {
      if (!target) continue;
      bool on = std::any_of(t.clips.begin(), t.clips.end(),
                            [&](const TimelineClip& c) { return inside(c, to); });
      if (target->ActiveSelf() != on) {
        target->SetActive(on);
        if (!Alive(g)) return false;
      }
    } else if (t.type == TimelineTrackType::Animation) {
      if (!target) continue;
      // The latest clip begun, held at its end once past it.
      int pick = -1;
      for (size_t k = 0; k < t.clips.size(); ++k)
        if (t.clips[k].start <= to) pick = static_cast<int>(k);
      if (pick < 0 || pick >= static_cast<int>(g->animation[i].size())) continue;
      const TimelineClip& c = t.clips[pick];
      const AnimationClip* ac = c.animationClip.get();
      if (!ac) continue;
      // With clipIn 0.5, start 2, duration 3 and speed 2, `to` 4 gives 0.5 + 2 * 2 = 4.5; from 5
      // onwards it stays at 6.5.
      double local = c.clipIn + std::min(to - c.start, c.duration) * c.speed;
      float len = ac->length();
      float at = static_cast<float>(local);
      // A looping clip of length 2 turns 4.5 into 0.5, a non-looping one stops at 2.
      at = ac->isLooping() && len > 0 ? Mathf::Repeat(at, len) : std::clamp(at, 0.0f, len);
      g->mixer.Reset();
      g->mixer.AddClip(g->animation[i][pick], at, 1.0f);
      g->mixer.Apply();
      if (!Alive(g)) return false;
    }
  }
  FrameData fd{dt, 1};
  for (auto& b : g->behaviours) {
    const TimelineClip& c = *b.playable.clip_;
    bool in = inside(c, to);
    // Set before the callbacks and clamped, so a behaviour told to pause after its clip reads the
    // clip's end, not a time beyond it.
    b.playable.time_ = c.clipIn + std::clamp(to - c.start, 0.0, c.duration) * c.speed;
    if (in && !b.active) {
      b.active = true;
      b.behaviour->OnBehaviourPlay(b.playable, fd);
      if (!Alive(g)) return false;
    }
    if (in) {
      b.behaviour->ProcessFrame(b.playable, fd, TrackTarget(b.playable.track_));
      if (!Alive(g)) return false;
    } else if (b.active) {
      b.active = false;
      b.behaviour->OnBehaviourPause(b.playable, fd);
      if (!Alive(g)) return false;
    } else if (from < c.start && to >= c.end()) {
      // A clip passed within one frame is still heard.
      b.behaviour->OnBehaviourPlay(b.playable, fd);
      if (!Alive(g)) return false;
      b.behaviour->OnBehaviourPause(b.playable, fd);
      if (!Alive(g)) return false;
    }
  }
  return true;
}

void PlayableDirector::Evaluate() {
  if (!graph_) return;
  bool hold = extrapolationMode == DirectorWrapMode::Hold && time >= duration();
  Advance(graph_, time, time, 0, hold);
}

void PlayableDirector::Tick(float dt, float unscaledDt) {
  if (state_ != PlayState::Playing || !graph_) return;
  std::shared_ptr<Graph> g = graph_;
  float step = timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? unscaledDt : dt;
  double dur = duration();
  double from = time, to = time + step;
  if (to < dur) {
    // Moved first, so callbacks read the new time and a jump one of them makes isn't overwritten.
    time = to;
    Advance(g, from, to, step, false);
    return;
  }
  switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
      time = dur;
      Advance(g, from, dur, step, true);
      return;
    case DirectorWrapMode::None:
      time = dur;
      // Without holdEnd, clips ending at dur pause in this move. False means a callback already
      // ended this graph, perhaps starting another that Stop would kill.
      if (Advance(g, from, dur, step, false)) Stop();
      return;
    case DirectorWrapMode::Loop: {
      if (dur <= 0) {
        time = 0;
        Advance(g, 0, 0, step, false);
        return;
      }
      double left = to;
      // Each pass runs to the end so its clips finish. Length 2, at 1.5 with a step of 5: left 6.5
      // gives moves 1.5 to 2, 0 to 2 and 0 to 2, leaving 0.5.
      for (int loops = 0; left >= dur && loops < kMaxLoopsPerFrame; ++loops) {
        time = dur;
        if (!Advance(g, from, dur, step, false)) return;
        from = 0;
        left -= dur;
      }
      // If the cap was hit, this drops the whole passes still left.
      time = std::fmod(left, dur);
      Advance(g, 0, time, step, false);
      return;
    }
  }
}

void PlayableDirector::OnEnable() {
  AnimationSystem::Get().Add(this);
  if (playOnAwake && state_ == PlayState::Stopped && asset_) Play();
}

void PlayableDirector::OnDisable() {
  if (AnimationSystem* sys = AnimationSystem::Find()) sys->Remove(this);
  // Ending a play also rewinds, so with playOnAwake the next enable plays from the start.
  Stop();
}

void PlayableDirector::FieldsImpl(Archive& a) {
  a("playableAsset", asset_);
  a("playOnAwake", playOnAwake);
  a("extrapolationMode", extrapolationMode);
  a("timeUpdateMode", timeUpdateMode);
  a("bindings", bindings);
}

}  // namespace engine
