#pragma once
// Behaviours of custom timeline clips. Game code derives from PlayableBehaviour, registers
// the type once (ENGINE_REGISTER_PLAYABLE_BEHAVIOUR(T) in its module's RegisterTypes function) and
// timeline data names it; fields in the data are read through T's Fields when it has them.
//
// A director's graph is built when it starts playing: every behaviour hears OnGraphStart
// (in track and clip order), then OnBehaviourPlay when the playhead enters its clip,
// ProcessFrame each frame inside it and OnBehaviourPause when the playhead leaves it or the
// director pauses or stops; stopping ends with OnGraphStop for every behaviour.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/BehaviourFields.h"
#include "engine/core/Json.h"

namespace engine {

class GameObject;
class PlayableDirector;
struct TimelineClip;

// The clip a behaviour belongs to, as the director plays it.
class Playable {
 public:
  PlayableDirector* director() const { return director_; }
  const TimelineClip* clip() const { return clip_; }
  // Seconds into the clip (clipIn and speed applied).
  double GetTime() const { return time_; }
  double GetDuration() const;
  // The object the clip's track is bound to, or null.
  GameObject* binding() const;

 private:
  friend class PlayableDirector;
  PlayableDirector* director_ = nullptr;
  const TimelineClip* clip_ = nullptr;
  double time_ = 0;
  int track_ = -1;
};

struct FrameData {
  float deltaTime = 0;
  float weight = 1;
};

class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart(Playable& playable) {}
  virtual void OnGraphStop(Playable& playable) {}
  virtual void OnBehaviourPlay(Playable& playable, const FrameData& info) {}
  virtual void OnBehaviourPause(Playable& playable, const FrameData& info) {}
  virtual void ProcessFrame(Playable& playable, const FrameData& info, GameObject* binding) {}
};

class PlayableBehaviourRegistry {
 public:
  using Factory = std::function<std::unique_ptr<PlayableBehaviour>(const Json* fields,
                                                                   std::string_view source)>;
  static bool Register(std::string name, Factory factory);
  static bool Has(std::string_view name);
  // Null (and an error) for an unknown name.
  static std::unique_ptr<PlayableBehaviour> Create(std::string_view name, const Json* fields,
                                                   std::string_view source);
};

}  // namespace engine

// An expression (true once registered), for a module's RegisterTypes function.
#define ENGINE_REGISTER_PLAYABLE_BEHAVIOUR(T)                              \
  ::engine::PlayableBehaviourRegistry::Register(                           \
      #T, [](const ::engine::Json* fields, std::string_view source) {      \
        auto b = std::make_unique<T>();                                    \
        ::engine::detail::ReadBehaviourFields(*b, fields, #T, source);     \
        return std::unique_ptr<::engine::PlayableBehaviour>(std::move(b)); \
      })
