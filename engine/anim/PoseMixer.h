#pragma once
// Blends clip poses onto transforms: layers from the highest down, each taking what weight
// the layers above left; within a layer weights above 1 are scaled down to 1; the blend is
// normalised at the end, so a lone clip shows fully at any weight above 0.

#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class AnimationClip;
class Transform;

namespace detail {

enum Channel : int {
  kPosX,
  kPosY,
  kPosZ,
  kEulerX,
  kEulerY,
  kEulerZ,
  kQuatX,
  kQuatY,
  kQuatZ,
  kQuatW,
  kScaleX,
  kScaleY,
  kScaleZ,
  kActive,
  kChannelCount
};

// The channel of a clip property name, or -1.
int ParseChannel(std::string_view property);

// A clip's curves grouped by the transform they drive under one root.
class BoundClip {
 public:
  struct Target {
    Ref<Transform> transform;
    int curve[kChannelCount];
  };

  BoundClip() = default;
  BoundClip(std::shared_ptr<const AnimationClip> clip, Transform* root);
  // Looks the paths up again (children added or replaced since).
  void Rebind();
  const AnimationClip* clip() const { return clip_.get(); }
  const std::shared_ptr<const AnimationClip>& clipPtr() const { return clip_; }
  const std::vector<Target>& Targets();

 private:
  std::shared_ptr<const AnimationClip> clip_;
  Ref<Transform> root_;
  std::vector<Target> targets_;
  uint64_t version_ = 0;
};

// Transforms a state may drive: each entry with or without its descendants.
struct MixMask {
  std::vector<std::pair<Ref<Transform>, bool>> entries;
  bool Allows(const Transform* t) const;
  bool Empty() const { return entries.empty(); }
};

class PoseMixer {
 public:
  void Reset();
  // Starts the next lower layer.
  void BeginLayer() { ++layer_; }
  // The clip's pose at a clip time; additive adds the difference from the clip's start.
  void AddClip(BoundClip& clip, float time, float weight, bool additive = false,
               const MixMask* mask = nullptr);
  // Writes the blended channels; channels no clip drove keep their values.
  void Apply();

 private:
  struct Slot {
    float value = 0, weight = 0;
    float layerValue = 0, layerWeight = 0;
    float remaining = 1;
    float additive = 0;
    bool additiveUsed = false;
    int layer = -1;
  };
  struct Target {
    Transform* transform = nullptr;
    Slot slots[kChannelCount];
    Quaternion reference;
    bool hasReference = false;
  };
  Target& TargetFor(Transform* t);
  void Add(Target& t, int channel, float value, float weight);
  static void Fold(Slot& s);

  std::vector<Target> targets_;
  std::unordered_map<const Transform*, size_t> index_;
  int layer_ = 0;
};

}  // namespace detail
}  // namespace engine
