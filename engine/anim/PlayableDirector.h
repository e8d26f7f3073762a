#pragma once
// Plays a timeline on the scene: Play, Pause, Resume, Stop; the time moves in the frame's
// PostUpdate phase by game time or real time.
//
// Scene data: {"type": "PlayableDirector", "fields": {"playableAsset": "Timelines/HillInto",
//   "playOnAwake": false, "extrapolationMode": "None", "timeUpdateMode": "GameTime",
//   "bindings": [{"track": "Rig", "target": "Cameras/Rig"}]}}

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/PlayableBehaviour.h"
#include "engine/anim/PoseMixer.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

ENGINE_ENUM(PlayState, int, Stopped, Playing, Paused)
// At the end: None stops (and rewinds), Hold stays on the last frame and keeps playing,
// Loop starts over.
ENGINE_ENUM(DirectorWrapMode, int, Hold, Loop, None)
ENGINE_ENUM(DirectorUpdateMode, int, GameTime, UnscaledGameTime)

struct TrackBinding {
  std::string track;
  Ref<GameObject> target;
  template <class A>
  void Fields(A& a) {
    a("track", track);
    a("target", target);
  }
};

class PlayableDirector : public Component {
  ENGINE_COMPONENT(PlayableDirector)

 public:
  PlayableDirector();
  ~PlayableDirector() override;

  const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
  // Stops what plays, then holds the new timeline.
  void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);

  // From stopped: builds the graph and starts at `time`; from paused: resumes; nothing while
  // playing or without a timeline.
  void Play();
  void Play(std::shared_ptr<TimelineAsset> asset);
  void Pause();
  void Resume();
  // Ends the graph (behaviours hear pause and graph stop), applies the activation tracks'
  // after-playback states and rewinds to 0.
  void Stop();
  // Applies the timeline at `time` now, without moving it.
  void Evaluate();

  PlayState state() const { return state_; }
  double duration() const { return asset_ ? asset_->duration() : 0.0; }

  // Binds a track (by name) to an object, before or during play.
  void SetGenericBinding(std::string_view trackName, GameObject* target);
  GameObject* GetGenericBinding(std::string_view trackName) const;

  double time = 0;  // seconds; set it to jump
  bool playOnAwake = true;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  std::vector<TrackBinding> bindings;
  Event<PlayableDirector&> played, paused, stopped;

  template <class A>
  void Fields(A& a) {
    FieldsImpl(a);
  }

  void Tick(float dt, float unscaledDt);
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Playable;
  struct Graph;
  void FieldsImpl(Archive& a);
  // The binding by the director's list, else the track's path.
  GameObject* ResolveTrack(int track) const;
  // What the playing graph has bound the track to.
  GameObject* TrackTarget(int track) const;
  // Moves the playhead from `from` to `to` inside [0, duration]; false once the graph ended.
  bool Advance(const std::shared_ptr<Graph>& g, double from, double to, float dt, bool holdEnd);
  bool Alive(const std::shared_ptr<Graph>& g) const;
  void EndGraph(const std::shared_ptr<Graph>& g);

  std::shared_ptr<TimelineAsset> asset_;
  std::shared_ptr<Graph> graph_;
  PlayState state_ = PlayState::Stopped;
};

}  // namespace engine
