#pragma once
// Key-framed clips over the transforms and activation of an object and its children.
//
// Asset format, assets/Animations/<name>.json:
//   {"name": "Run",                    optional; the file's base name otherwise
//    "frameRate": 30, "length": 1.0,   length optional: the last key's time otherwise
//    "wrapMode": "Loop",               Default, Once (= Clamp), Loop, PingPong, ClampForever
//    "curves": [{"path": "Body/Arm",   child path from the animated root, "" for the root
//                "property": "m_LocalPosition.x",
//                "keys": [[0, 0], [0.5, 1], {"time": 1, "value": 0, "inTangent": 0,
//                                            "outTangent": 0}],
//                "preWrapMode": "Loop", "postWrapMode": "Loop"}],
//    "events": [{"time": 0.5, "functionName": "PlaySound", "stringParameter": ""}]}
// A key written as [time, value] gets straight-line tangents to its neighbours; a key object
// without tangents gets flat ones. Properties: m_LocalPosition.x/y/z, m_LocalScale.x/y/z,
// m_LocalRotation.x/y/z/w (quaternion), localEulerAnglesRaw.x/y/z or localEulerAngles.x/y/z
// (degrees) and m_IsActive (active above 0.5).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Json.h"

namespace engine {

class GameObject;
class Transform;
class AnimationState;

ENGINE_ENUM(SendMessageOptions, int, RequireReceiver, DontRequireReceiver)

// A call to a named method of the animated object's components at a time of a clip.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  SendMessageOptions messageOptions = SendMessageOptions::RequireReceiver;
  // Set on the copy being delivered: the state that played it (none for other players).
  AnimationState* animationState = nullptr;

  // The event being delivered right now, for receivers that need more than the text.
  static const AnimationEvent* Dispatching();

  template <class A>
  void Fields(A& a) {
    a("time", time);
    a("functionName", functionName);
    a("stringParameter", stringParameter);
    a("messageOptions", messageOptions);
  }
};

struct AnimationClipCurve {
  std::string path;
  std::string property;
  AnimationCurve curve;
  int channel = -1;  // parsed property
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string clipName = {});

  // A clip under assets/ by resource path ("Animations/Run"), shared while the world lives.
  // Null, with an error naming the file, when missing or malformed.
  static std::shared_ptr<AnimationClip> Load(std::string_view path);
  // Reads the asset format; null (and an error naming source) when malformed.
  static std::shared_ptr<AnimationClip> FromJson(const Json& doc, std::string_view source);

  std::string name;
  float frameRate = 60;
  WrapMode wrapMode = WrapMode::Default;

  // The explicit length, or the time of the last key.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }
  bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

  // Replaces the curve of the same path and property; false (and an error) for an unknown
  // property. A curve without keys removes the binding.
  bool SetCurve(std::string_view path, std::string_view property, AnimationCurve curve);
  void ClearCurves() { curves_.clear(); }
  const std::vector<AnimationClipCurve>& Curves() const { return curves_; }

  // Events stay in time order; equal times keep the order they were added in.
  void AddEvent(AnimationEvent e);
  void ClearEvents() { events_.clear(); }
  void SetEvents(std::vector<AnimationEvent> events);
  const std::vector<AnimationEvent>& Events() const { return events_; }

  // Poses the object's hierarchy at the clip time (clamped to the clip), alone.
  void SampleAnimation(GameObject* root, float time) const;

  // The resource path it was loaded from; empty for clips made in code.
  const std::string& ResourcePath() const { return resourcePath_; }
  // Changes whenever the curve set changes (players bind again).
  uint64_t Version() const { return version_; }

 private:
  friend class AnimationAssets;
  std::vector<AnimationClipCurve> curves_;
  std::vector<AnimationEvent> events_;
  float length_ = -1;
  std::string resourcePath_;
  uint64_t version_ = 1;
};

// A clip field in scene data: its resource path ("Animations/Run"); copies of components keep
// clips made in code too.
class Archive;
void ArchiveValue(Archive& a, std::shared_ptr<AnimationClip>& clip);

// Sets one animatable property of a transform (the clip property names above); false for
// an unknown name.
bool ApplyAnimatedProperty(Transform& target, std::string_view property, float value);

}  // namespace engine
