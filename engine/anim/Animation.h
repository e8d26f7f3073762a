#pragma once
// Clip animation: named clip states on an object, played, cross-faded, queued and blended
// by layer and weight. Advanced and sampled once a frame after the updates and routines
// (AnimationSystem), so Update sees last frame's pose and LateUpdate this frame's.
//
// Scene data: {"type": "Animation", "fields": {"clips": ["Animations/Run",
//   {"clip": "Animations/Jump", "name": "jump2"}], "clip": "Animations/Run",
//   "playAutomatically": true, "wrapMode": "Default"}}
// A clip given by path is named by the clip's own name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"

namespace engine {

class Animation;

ENGINE_ENUM(PlayMode, int, StopSameLayer = 0, StopAll = 4)
ENGINE_ENUM(QueueMode, int, CompleteOthers = 0, PlayNow = 2)
ENGINE_ENUM(AnimationBlendMode, int, Blend, Additive)

class AnimationState {
 public:
  const std::string& name() const { return name_; }
  AnimationClip* clip() const { return clip_.get(); }
  const std::shared_ptr<AnimationClip>& clipPtr() const { return clip_; }
  float length() const { return clip_ ? clip_->length() : 0.0f; }
  // Time over length; keeps growing past 1 for looping clips.
  float normalizedTime() const;
  void SetNormalizedTime(float t);
  float normalizedSpeed() const;
  void SetNormalizedSpeed(float s);
  // The wrap mode in effect: the state's, else the clip's, else the animation's, else Once.
  WrapMode EffectiveWrapMode() const;
  // A copy made by a queued play; removed again when it stops.
  bool isQueuedClone() const { return clone_; }

  // Only this transform (and its children when recursive) take this state's curves.
  void AddMixingTransform(Transform* mix, bool recursive = true);
  // A path from the animated root ("" for the root); false when nothing is there.
  bool AddMixingTransform(std::string_view path, bool recursive = true);
  void RemoveMixingTransform(Transform* mix);

  bool enabled = false;
  float weight = 1;
  float speed = 1;
  float time = 0;  // seconds; keeps growing past the length while looping
  int layer = 0;
  WrapMode wrapMode = WrapMode::Default;
  AnimationBlendMode blendMode = AnimationBlendMode::Blend;

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<AnimationClip> clip_;
  Animation* owner_ = nullptr;
  uint64_t id_ = 0;
  detail::BoundClip bound_;
  detail::MixMask mask_;
  float fadeTarget_ = 0, fadeSpeed_ = 0;
  bool fading_ = false, stopWhenFaded_ = false;
  bool clone_ = false, removed_ = false;
};

class Animation : public Component {
  ENGINE_COMPONENT(Animation)

 public:
  Animation();
  ~Animation() override;

  // Adds a state for the clip under the name; a state of that name gets the new clip.
  AnimationState* AddClip(std::shared_ptr<AnimationClip> clip, std::string_view name);
  AnimationState* AddClip(std::shared_ptr<AnimationClip> clip);  // under the clip's name
  void RemoveClip(std::string_view name);
  void RemoveClip(const AnimationClip* clip);
  AnimationClip* GetClip(std::string_view name) const;
  // Clips added (queued copies not counted).
  int GetClipCount() const;
  AnimationState* State(std::string_view name) const;
  AnimationState* operator[](std::string_view name) const { return State(name); }
  // Every state, queued copies included, in the order they were added.
  std::vector<AnimationState*> States() const;

  // Starts the named clip at once at full weight, stopping the others of its layer (or all);
  // false when no clip has that name. Play() plays the default clip.
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  // Blends to the named clip over fadeLength seconds; the others of its layer (or all) fade
  // out and stop.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f,
                 PlayMode mode = PlayMode::StopSameLayer);
  // A copy of the named clip that cross-fades in once the others of its layer have completed
  // (a looping clip completes at the end of its current pass), or at once with PlayNow.
  // Returns the copy (valid until it stops), or null for an unknown name.
  AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                  QueueMode queue = QueueMode::CompleteOthers,
                                  PlayMode mode = PlayMode::StopSameLayer);
  AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                             PlayMode mode = PlayMode::StopSameLayer);
  // Stops (and rewinds) every clip and drops what is queued; Stop(name) one clip and its
  // queued copies.
  void Stop();
  void Stop(std::string_view name);
  // Puts the enabled states' pose on the objects now, without advancing time.
  void Sample();
  // Finds the clips' child paths again (Play and CrossFade do it for their clip).
  void Rebind();
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  // Advances by dt seconds, fires the clip events passed and samples (the system calls it).
  void Tick(float dt);

  std::shared_ptr<AnimationClip> clip;  // the default clip
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;  // for states whose clip says Default

  template <class A>
  void Fields(A& a) {
    FieldsImpl(a);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Queued {
    uint64_t state;
    float fadeLength;
    QueueMode queue;
    PlayMode mode;
    bool crossFade;
  };
  struct Fired {
    AnimationEvent event;
    uint64_t state;
  };

  AnimationState* FindById(uint64_t id) const;
  AnimationState* MakeState(std::shared_ptr<AnimationClip> clip, std::string name, bool clone);
  void StopState(AnimationState& s);
  void StopOthers(const AnimationState& keep, PlayMode mode, float fadeLength, bool fade);
  void StartFade(AnimationState& s, float target, float fadeLength, bool stopWhenFaded);
  void DropQueued(int layer, bool allLayers);
  AnimationState* Enqueue(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode,
                          bool crossFade);
  void StartQueued(AnimationState& s, const Queued& q);
  void ProcessQueue(const std::vector<uint64_t>& completedLoops);
  bool Blocks(const AnimationState& other, const std::vector<uint64_t>& completedLoops) const;
  void CollectEvents(AnimationState& s, float t0, float t1, bool ended);
  void SamplePose();
  void Sweep();
  void FieldsImpl(Archive& a);
  Json ClipsToJson() const;
  void ClipsFromJson(const Json& j);

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<Queued> queue_;
  std::vector<Fired> fired_;
  detail::PoseMixer mixer_;
  uint64_t nextId_ = 1;
  int ticking_ = 0;
};

}  // namespace engine
