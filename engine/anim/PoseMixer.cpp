/*
 * Samples animation curves into per-transform accumulators and writes the blended result onto the
 * scene. BoundClip resolves curve paths to transforms and does so again when the clip's version
 * changes; PoseMixer::AddClip evaluates those curves, and Add gathers the weighted values by
 * channel. Each slot keeps an open sum for the current layer, which Fold closes into the running
 * total when another layer reaches that slot or when Apply asks for the result. Clips are
 * therefore added from the highest layer down, with BeginLayer between layers and Apply last.
 */
#include "engine/anim/PoseMixer.h"

#include <algorithm>
#include <cstring>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::detail {

int ParseChannel(std::string_view p) {
  struct Entry {
    std::string_view name;
    int channel;
  };
  static const Entry kNames[] = {
      {"m_LocalPosition.x", kPosX},
      {"m_LocalPosition.y", kPosY},
      {"m_LocalPosition.z", kPosZ},
      {"localEulerAnglesRaw.x", kEulerX},
      {"localEulerAnglesRaw.y", kEulerY},
      {"localEulerAnglesRaw.z", kEulerZ},
      {"localEulerAngles.x", kEulerX},
      {"localEulerAngles.y", kEulerY},
      {"localEulerAngles.z", kEulerZ},
      {"m_LocalRotation.x", kQuatX},
      {"m_LocalRotation.y", kQuatY},
      {"m_LocalRotation.z", kQuatZ},
      {"m_LocalRotation.w", kQuatW},
      {"m_LocalScale.x", kScaleX},
      {"m_LocalScale.y", kScaleY},
      {"m_LocalScale.z", kScaleZ},
      {"m_IsActive", kActive},
  };
  for (const Entry& e : kNames)
    if (e.name == p) return e.channel;
  return -1;
}

BoundClip::BoundClip(std::shared_ptr<const AnimationClip> clip, Transform* root)
    : clip_(std::move(clip)), root_(root) {
  Rebind();
}

void BoundClip::Rebind() {
  targets_.clear();
  Transform* root = root_.Get();
  if (!clip_ || !root) return;
  version_ = clip_->Version();
  const auto& curves = clip_->Curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    const AnimationClipCurve& c = curves[i];
    if (c.channel < 0) continue;
    Transform* t = c.path.empty() ? root : root->Find(c.path);
    if (!t) continue;
    auto it = std::find_if(targets_.begin(), targets_.end(),
                           [t](const Target& x) { return x.transform.Get() == t; });
    if (it == targets_.end()) {
      Target nt;
      nt.transform = t;
      // -1 marks a channel without a curve, since 0 is a valid curve index.
      std::fill(std::begin(nt.curve), std::end(nt.curve), -1);
      targets_.push_back(nt);
      it = targets_.end() - 1;
    }
    // Curves whose paths lead to the same transform share one target; if two drive the same
    // channel, the later one wins.
    it->curve[c.channel] = static_cast<int>(i);
  }
}

const std::vector<BoundClip::Target>& BoundClip::Targets() {
  if (clip_ && clip_->Version() != version_) Rebind();
  return targets_;
}

bool MixMask::Allows(const Transform* t) const {
  if (entries.empty()) return true;
  for (const auto& [ref, recursive] : entries) {
    const Transform* m = ref.Get();
    // Entries whose transform has gone are skipped but still count as entries, so a mask that has
    // lost all its transforms allows nothing, while an empty mask allows everything.
    if (!m) continue;
    if (t == m || (recursive && t->IsChildOf(m))) return true;
  }
  return false;
}

void PoseMixer::Reset() {
  targets_.clear();
  index_.clear();
  layer_ = 0;
}

// The returned reference lasts until the next new target is added, because targets_ may then
// reallocate.
PoseMixer::Target& PoseMixer::TargetFor(Transform* t) {
  auto it = index_.find(t);
  if (it != index_.end()) return targets_[it->second];
  index_[t] = targets_.size();
  targets_.emplace_back();
  targets_.back().transform = t;
  return targets_.back();
}

// Closes the open layer. With 2 at weight 0.25 above 10 at weight 1, the first fold gives value
// 0.5, weight 0.25 and remaining 0.75; the second adds 10 * 0.75, for value 8 and weight 1.
// Calling it again is harmless, as the layer sums are zeroed.
void PoseMixer::Fold(Slot& s) {
  if (s.layerWeight > 0) {
    float scale = s.layerWeight > 1 ? 1.0f / s.layerWeight : 1.0f;
    s.value += s.layerValue * scale * s.remaining;
    s.weight += s.layerWeight * scale * s.remaining;
    s.remaining *= 1.0f - std::min(1.0f, s.layerWeight);
  }
  s.layerValue = s.layerWeight = 0;
}

void PoseMixer::Add(Target& t, int channel, float value, float weight) {
  Slot& s = t.slots[channel];
  if (s.layer != layer_) {
    Fold(s);
    s.layer = layer_;
  }
  s.layerValue += value * weight;
  s.layerWeight += weight;
}

void PoseMixer::AddClip(BoundClip& bound, float time, float weight, bool additive,
                        const MixMask* mask) {
  const AnimationClip* clip = bound.clip();
  // Written as a negation so that a NaN weight is turned away too.
  if (!clip || !(weight > 0)) return;
  const auto& curves = clip->Curves();
  for (const BoundClip::Target& bt : bound.Targets()) {
    Transform* tr = bt.transform.Get();
    if (!tr || (mask && !mask->Allows(tr))) continue;
    Target& t = TargetFor(tr);
    auto eval = [&](int ch, float at) { return curves[bt.curve[ch]].curve.Evaluate(at); };
    for (int ch = 0; ch < kChannelCount; ++ch) {
      if (bt.curve[ch] < 0) continue;
      bool quat = ch >= kQuatX && ch <= kQuatW;
      if (additive) {
        if (quat || ch == kActive) continue;  // differences only for positions, angles, scales
        Slot& s = t.slots[ch];
        // Additive sums bypass the layers and their remaining share: a curve going from 2 to 5 at
        // weight 0.5 adds 1.5.
        s.additive += (eval(ch, time) - eval(ch, 0.0f)) * weight;
        s.additiveUsed = true;
      } else if (!quat) {
        Add(t, ch, eval(ch, time), weight);
      }
    }
    if (additive) continue;
    bool anyQuat = false;
    for (int ch = kQuatX; ch <= kQuatW; ++ch) anyQuat |= bt.curve[ch] >= 0;
    if (!anyQuat) continue;
    // Components without a curve are filled from the current rotation, so that all four are
    // blended with the same weight.
    Quaternion cur = tr->LocalRotation();
    float q[4] = {cur.x, cur.y, cur.z, cur.w};
    for (int i = 0; i < 4; ++i)
      if (bt.curve[kQuatX + i] >= 0) q[i] = eval(kQuatX + i, time);
    Quaternion sample(q[0], q[1], q[2], q[3]);
    // q and -q are the same rotation, but summing them would cancel out. The first sample on a
    // transform sets the sign, and later ones on the opposite side are flipped to match.
    if (!t.hasReference) {
      t.reference = sample;
      t.hasReference = true;
    } else if (Quaternion::Dot(t.reference, sample) < 0) {
      for (float& c : q) c = -c;
    }
    for (int i = 0; i < 4; ++i) Add(t, kQuatX + i, q[i], weight);
  }
}

void PoseMixer::Apply() {
  auto result = [](Slot& s, float current, bool& changed) {
    Fold(s);
    float v = current;
    if (s.weight > 0) {
      // Dividing by the gathered weight undoes partial weights: a lone value 5 at weight 0.2 is
      // stored as 1 and comes back as 5.
      v = s.value / s.weight;
      changed = true;
    }
    if (s.additiveUsed) {
      v += s.additive;
      changed = true;
    }
    return v;
  };
  // Switching objects on and off runs their callbacks, which may sample again: work on a list
  // of our own.
  std::vector<Target> targets;
  targets.swap(targets_);
  index_.clear();
  for (Target& t : targets) {
    Transform* tr = t.transform;
    Slot* s = t.slots;
    bool changed = false;
    Vector3 p = tr->LocalPosition();
    Vector3 np(result(s[kPosX], p.x, changed), result(s[kPosY], p.y, changed),
               result(s[kPosZ], p.z, changed));
    if (changed) tr->SetLocalPosition(np);

    changed = false;
    Vector3 sc = tr->LocalScale();
    Vector3 nsc(result(s[kScaleX], sc.x, changed), result(s[kScaleY], sc.y, changed),
                result(s[kScaleZ], sc.z, changed));
    if (changed) tr->SetLocalScale(nsc);

    // The last layer is still unfolded here, so its layerWeight has to be tested as well as
    // weight.
    bool eulerUsed = false;
    for (int ch = kEulerX; ch <= kEulerZ; ++ch)
      eulerUsed |= s[ch].weight > 0 || s[ch].layerWeight > 0 || s[ch].additiveUsed;
    if (eulerUsed) {
      changed = false;
      Vector3 e = tr->LocalEulerAngles();
      Vector3 ne(result(s[kEulerX], e.x, changed), result(s[kEulerY], e.y, changed),
                 result(s[kEulerZ], e.z, changed));
      if (changed) tr->SetLocalEulerAngles(ne);
    }

    // Comes after the Euler angles, so where a clip has both kinds of curve the quaternion result
    // stands.
    changed = false;
    Quaternion q = tr->LocalRotation();
    Quaternion nq(result(s[kQuatX], q.x, changed), result(s[kQuatY], q.y, changed),
                  result(s[kQuatZ], q.z, changed), result(s[kQuatW], q.w, changed));
    if (changed) {
      // A component-wise blend is shorter than a unit quaternion and is scaled back to length 1;
      // one that cancelled to almost nothing leaves the rotation alone.
      float m = std::sqrt(Quaternion::Dot(nq, nq));
      if (m > 1e-6f) tr->SetLocalRotation(Quaternion(nq.x / m, nq.y / m, nq.z / m, nq.w / m));
    }

    changed = false;
    GameObject* go = tr->gameObject();
    float active = result(s[kActive], go->ActiveSelf() ? 1.0f : 0.0f, changed);
    // On and off blended equally give exactly 0.5, which counts as off.
    if (changed && (active > 0.5f) != go->ActiveSelf()) go->SetActive(active > 0.5f);
  }
  if (targets_.empty()) {
    targets.clear();
    targets_.swap(targets);  // keeps the storage for the next frame
  }
}

}  // namespace engine::detail
