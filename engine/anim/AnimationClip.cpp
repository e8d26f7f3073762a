/*
 * Keeps a clip's curves and events, builds them from JSON and poses a hierarchy with them.
 * FromJson checks the document and passes what it reads through SetCurve and AddEvent, so loaded
 * clips and clips made in code keep the same rules: one curve for a path and channel, keys and
 * events in time order. SampleAnimation binds the clip to a transform and lets a PoseMixer write
 * the pose, while ApplyAnimatedProperty sets a single channel directly.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {
// Null while nothing has set it; Dispatching passes that null on to its caller.
const AnimationEvent* gDispatching = nullptr;
}

const AnimationEvent* AnimationEvent::Dispatching() {
  return detail::gDispatching;
}

AnimationClip::AnimationClip(std::string clipName) : name(std::move(clipName)) {}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
  return AnimationAssets::Current().Clip(path);
}

float AnimationClip::length() const {
  // A negative length_, as at construction, means no explicit length; an explicit 0 counts.
  if (length_ >= 0) return length_;
  // Starting at 0 keeps the result from going negative, which the clamp in SampleAnimation relies
  // on; curves ending at 0.5 and 1.2 give 1.2.
  float last = 0;
  for (const auto& c : curves_)
    if (!c.curve.keys.empty()) last = std::max(last, c.curve.LastTime());
  return last;
}

bool AnimationClip::SetCurve(std::string_view path, std::string_view property,
                             AnimationCurve curve) {
  int channel = detail::ParseChannel(property);
  if (channel < 0) {
    Log::Error("Animation clip '" + name + "': unknown property '" + std::string(property) + "'");
    return false;
  }
  // Matched by channel, so two property names that parse to the same channel replace each other's
  // curve.
  auto it = std::find_if(curves_.begin(), curves_.end(), [&](const AnimationClipCurve& c) {
    return c.path == path && c.channel == channel;
  });
  // Raised before the branch below, so a removal counts as a change too.
  ++version_;
  if (curve.keys.empty()) {
    if (it != curves_.end()) curves_.erase(it);
    return true;
  }
  // Evaluate searches the keys by time and needs them in order.
  curve.SortKeys();
  if (it != curves_.end()) {
    it->property = std::string(property);
    it->curve = std::move(curve);
  } else {
    curves_.push_back({std::string(path), std::string(property), std::move(curve), channel});
  }
  return true;
}

void AnimationClip::AddEvent(AnimationEvent e) {
  // The state belongs to a copy being delivered and must not stay with the stored event.
  e.animationState = nullptr;
  // upper_bound lands behind equal times: a third event at 0.5 goes after the two already there.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, std::move(e));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
  // The list came by value, so clearing first does no harm even when the caller passed Events().
  events_.clear();
  for (auto& e : events) AddEvent(std::move(e));
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
  if (!root) return;
  // A non-owning share: the clip outlives this call.
  std::shared_ptr<const AnimationClip> self(std::shared_ptr<const AnimationClip>(), this);
  detail::BoundClip bound(self, root->transform());
  detail::PoseMixer mixer;
  // The wrap mode plays no part here: time 1.5 on a looping clip of length 1 samples the end, not
  // 0.5.
  mixer.AddClip(bound, std::clamp(time, 0.0f, length()), 1.0f);
  mixer.Apply();
}

namespace {

bool ReadNumber(const Json& j, float& out) {
  if (!j.is_number()) return false;
  // Written before the finite check, so callers must drop the value when this returns false.
  out = j.get<float>();
  return std::isfinite(out);
}

// Reads one key; fills linear tells whether tangents are to be made straight.
bool ReadKey(const Json& j, Keyframe& k, bool& linear) {
  linear = false;
  if (j.is_array()) {
    if (j.size() != 2 && j.size() != 4) return false;
    if (!ReadNumber(j[0], k.time) || !ReadNumber(j[1], k.value)) return false;
    if (j.size() == 2) {
      linear = true;
      return true;
    }
    return ReadNumber(j[2], k.inTangent) && ReadNumber(j[3], k.outTangent);
  }
  // Indexing a const Json needs an existing key, so contains is asked first; absent tangents keep
  // the 0 of Keyframe.
  if (!j.is_object() || !j.contains("time") || !j.contains("value")) return false;
  if (!ReadNumber(j["time"], k.time) || !ReadNumber(j["value"], k.value)) return false;
  if (j.contains("inTangent") && !ReadNumber(j["inTangent"], k.inTangent)) return false;
  if (j.contains("outTangent") && !ReadNumber(j["outTangent"], k.outTangent)) return false;
  return true;
}

// Curve tangents for keys written as [time, value]: slopes towards the neighbours.
void StraightenMarked(AnimationCurve& c, const std::vector<bool>& marked) {
  // The slopes are made on a copy so that unmarked keys keep the tangents they were given. Keys
  // [0, 0] and [0.5, 1] get the slope 2.
  AnimationCurve straight = c;
  straight.SetLinearTangents();
  for (size_t i = 0; i < c.keys.size(); ++i) {
    if (!marked[i]) continue;
    c.keys[i].inTangent = straight.keys[i].inTangent;
    c.keys[i].outTangent = straight.keys[i].outTangent;
  }
}

template <class E>
bool ReadEnumName(const Json& j, E& out) {
  if (!j.is_string()) return false;
  auto v = ParseEnum<E>(j.get<std::string>());
  if (!v) return false;
  out = *v;
  return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& doc, std::string_view source) {
  std::string src(source);
  // Returning nullptr lets each check log and leave in one statement; the half-built clip is freed
  // with its pointer.
  auto fail = [&](const std::string& what) {
    Log::Error("Animation clip '" + src + "' is malformed: " + what);
    return nullptr;
  };
  if (!doc.is_object()) return fail("expected an object");
  std::string base =
      src.substr(src.find_last_of('/') == std::string::npos ? 0 : src.find_last_of('/') + 1);
  auto clip = std::make_shared<AnimationClip>(base);
  if (doc.contains("name")) {
    if (!doc["name"].is_string()) return fail("\"name\" is not text");
    clip->name = doc["name"].get<std::string>();
  }
  if (doc.contains("frameRate")) {
    if (!ReadNumber(doc["frameRate"], clip->frameRate) || clip->frameRate <= 0)
      return fail("\"frameRate\" is not a positive number");
  }
  if (doc.contains("length")) {
    // ReadNumber sets it whenever it returns true, and the comparison with 0 is reached only then.
    float len;
    if (!ReadNumber(doc["length"], len) || len < 0) return fail("\"length\" is not a number >= 0");
    clip->length_ = len;
  }
  if (doc.contains("wrapMode") && !ReadEnumName(doc["wrapMode"], clip->wrapMode))
    return fail("unknown \"wrapMode\"");
  if (doc.contains("curves")) {
    const Json& curves = doc["curves"];
    if (!curves.is_array()) return fail("\"curves\" is not a list");
    for (size_t i = 0; i < curves.size(); ++i) {
      const Json& c = curves[i];
      std::string where = "curve " + std::to_string(i);
      if (!c.is_object()) return fail(where + " is not an object");
      if (!c.contains("property") || !c["property"].is_string())
        return fail(where + " has no \"property\"");
      std::string path;
      if (c.contains("path")) {
        if (!c["path"].is_string()) return fail(where + ": \"path\" is not text");
        path = c["path"].get<std::string>();
      }
      // An empty list is refused because SetCurve would take it as a removal.
      if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
        return fail(where + " has no keys");
      AnimationCurve curve;
      std::vector<bool> marked;
      for (const Json& kj : c["keys"]) {
        Keyframe k;
        bool linear;
        if (!ReadKey(kj, k, linear)) return fail(where + " has a bad key");
        curve.keys.push_back(k);
        marked.push_back(linear);
      }
      // Equal times pass and make a jump. The order is checked before StraightenMarked because
      // marked goes with the keys by index.
      for (size_t k = 1; k < curve.keys.size(); ++k)
        if (curve.keys[k].time < curve.keys[k - 1].time)
          return fail(where + ": keys are not in time order");
      StraightenMarked(curve, marked);
      if (c.contains("preWrapMode") && !ReadEnumName(c["preWrapMode"], curve.preWrapMode))
        return fail(where + ": unknown \"preWrapMode\"");
      if (c.contains("postWrapMode") && !ReadEnumName(c["postWrapMode"], curve.postWrapMode))
        return fail(where + ": unknown \"postWrapMode\"");
      std::string property = c["property"].get<std::string>();
      if (detail::ParseChannel(property) < 0) {
        // The rest of the clip still plays.
        Log::Error("Animation clip '" + src + "': " + where + " has the unknown property '" +
                   property + "'");
        continue;
      }
      // A later entry for the same path and channel replaces the earlier one.
      clip->SetCurve(path, property, std::move(curve));
    }
  }
  if (doc.contains("events")) {
    const Json& events = doc["events"];
    if (!events.is_array()) return fail("\"events\" is not a list");
    for (size_t i = 0; i < events.size(); ++i) {
      AnimationEvent e;
      Archive a(Reading, events[i]);
      a.SetSource(src);
      a.ValueOf(e);
      if (!a.Ok() || e.functionName.empty() || !std::isfinite(e.time))
        return fail("event " + std::to_string(i) + " is not {time, functionName}");
      clip->AddEvent(std::move(e));
    }
  }
  return clip;
}

bool ApplyAnimatedProperty(Transform& t, std::string_view property, float value) {
  int ch = detail::ParseChannel(property);
  if (ch < 0) return false;
  using namespace detail;
  // The tests rely on the channel constants running position, Euler angles, quaternion, scale;
  // what remains is the activation.
  if (ch <= kPosZ) {
    Vector3 p = t.LocalPosition();
    p[ch - kPosX] = value;
    t.SetLocalPosition(p);
  } else if (ch <= kEulerZ) {
    Vector3 e = t.LocalEulerAngles();
    e[ch - kEulerX] = value;
    t.SetLocalEulerAngles(e);
  } else if (ch <= kQuatW) {
    Quaternion q = t.LocalRotation();
    // Maps the offsets 0 to 3 to x, y, z and w by name, whatever the member order in Quaternion.
    float* c[4] = {&q.x, &q.y, &q.z, &q.w};
    *c[ch - kQuatX] = value;
    t.SetLocalRotation(q);
  } else if (ch <= kScaleZ) {
    Vector3 s = t.LocalScale();
    s[ch - kScaleX] = value;
    t.SetLocalScale(s);
  } else {
    t.gameObject()->SetActive(value > 0.5f);
  }
  return true;
}

}  // namespace engine
