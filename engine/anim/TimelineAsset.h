#pragma once
// Cut-scene timelines: tracks of clips over time, played by a PlayableDirector.
//
// Asset format, assets/Timelines/<name>.json:
//   {"duration": 3,                       optional: the end of the last clip otherwise
//    "tracks": [
//      {"type": "Animation", "name": "Rig", "binding": "CamRig",
//       "clips": [{"start": 0, "duration": 2, "clip": "Animations/CamMove", "clipIn": 0,
//                  "speed": 1}]},
//      {"type": "Activation", "name": "Car", "binding": "Car",
//       "postPlaybackState": "Inactive", "clips": [{"start": 0.5, "duration": 1}]},
//      {"type": "Playable", "name": "Events",
//       "clips": [{"start": 0, "duration": 3, "behaviour": "PlayableEvent", "fields": {}}]}]}
// A track's "binding" is a path from the director's object, else from a scene root; the
// director's own bindings (by track name) come first.
// Animation tracks pose the bound object with the clip (holding the last clip's end after
// it); activation tracks show the bound object exactly while the playhead is inside one of
// their clips; playable tracks run the behaviours their clips name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PlayableBehaviour.h"
#include "engine/core/Json.h"

namespace engine {

ENGINE_ENUM(TimelineTrackType, int, Animation, Activation, Playable)
ENGINE_ENUM(ActivationPostPlayback, int, LeaveAsIs, Active, Inactive, Revert)

struct TimelineClip {
  using Factory = std::function<std::unique_ptr<PlayableBehaviour>()>;
  std::string displayName;
  double start = 0;
  double duration = 0;
  double clipIn = 0;  // seconds into the animation clip at the clip's start
  double speed = 1;
  std::shared_ptr<AnimationClip> animationClip;  // animation tracks
  std::string behaviour;                         // playable tracks: the behaviour's type
  Factory factory;                               // playable tracks: makes the behaviour
  double end() const { return start + duration; }
};

struct TimelineTrack {
  std::string name;
  TimelineTrackType type = TimelineTrackType::Playable;
  std::string binding;  // path
  ActivationPostPlayback postPlaybackState = ActivationPostPlayback::LeaveAsIs;
  bool muted = false;
  std::vector<TimelineClip> clips;
};

class TimelineAsset {
 public:
  // A timeline under assets/ by resource path ("Timelines/HillInto"), shared while the world
  // lives; null, with an error naming the file, when missing or malformed.
  static std::shared_ptr<TimelineAsset> Load(std::string_view path);
  static std::shared_ptr<TimelineAsset> FromJson(const Json& doc, std::string_view source);

  std::string name;
  std::vector<TimelineTrack> tracks;

  // The explicit duration, or the end of the last clip.
  double duration() const;
  void SetDuration(double seconds) { duration_ = seconds; }

  // Building in code.
  TimelineTrack& AddTrack(TimelineTrackType type, std::string trackName,
                          std::string bindingPath = {});
  template <class T>
  TimelineClip& AddBehaviourClip(TimelineTrack& track, double start, double duration) {
    TimelineClip c;
    c.start = start;
    c.duration = duration;
    c.factory = [] { return std::unique_ptr<PlayableBehaviour>(new T()); };
    track.clips.push_back(std::move(c));
    return track.clips.back();
  }
  TimelineClip& AddClip(TimelineTrack& track, double start, double duration,
                        std::shared_ptr<AnimationClip> clip = {});
  const std::string& ResourcePath() const { return resourcePath_; }

 private:
  friend class AnimationAssets;
  double duration_ = -1;
  std::string resourcePath_;
};

// A timeline field in scene data: its resource path ("Timelines/HillInto").
class Archive;
void ArchiveValue(Archive& a, std::shared_ptr<TimelineAsset>& timeline);

}  // namespace engine
