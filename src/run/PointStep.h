#pragma once
// What the waypoint types share: their clips, chosen by the actor's sex, added to the actor's
// clip player when initialised and removed at the end when asked.

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "src/run/Point.h"
#include "src/run/PointAnimationCtrl.h"
#include "src/run/PointsManager.h"

namespace points {

using ClipRef = std::shared_ptr<engine::AnimationClip>;

inline std::string ClipName(const ClipRef& c) {
  return c ? c->name : std::string();
}
inline float Length(const ClipRef& c) {
  return c ? c->length() : 0.0f;
}
// The woman's clip for a female model, else the man's.
inline const ClipRef& BySex(const PointsManager& m, const ClipRef& man, const ClipRef& woman) {
  return m.isGirl ? woman : man;
}
inline void AddClips(PointsManager& m, std::initializer_list<ClipRef> clips) {
  if (PointAnimationCtrl* c = m.targetAnim.Get())
    for (const ClipRef& clip : clips) c->AddClip(clip);
}
inline void RemoveClips(PointsManager& m, bool remove, std::initializer_list<ClipRef> clips) {
  if (!remove) return;
  if (PointAnimationCtrl* c = m.targetAnim.Get())
    for (const ClipRef& clip : clips)
      if (clip) c->RemoveClip(clip->name);
}
inline void StopSound(PointsManager& m) {
  if (engine::AudioSource* s = m.audioSource.Get()) s->Stop();
}

}  // namespace points
