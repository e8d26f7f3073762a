/*
 * Sends each clip change to the main animation and to the follower, either of which may be unset;
 * state queries and posing use the main one alone. Clips are found by name, so a step adds its
 * clips before it plays them.
 */
#include "src/run/PointAnimationCtrl.h"

ENGINE_DEFINE_COMPONENT(PointAnimationCtrl)

void PointAnimationCtrl::AddClip(const std::shared_ptr<engine::AnimationClip>& clip) {
  // An unset clip is ignored, so steps can pass optional clip fields without checking them.
  if (!clip) return;
  // A name that is already present keeps its existing clip.
  for (engine::Animation* a : {anim.Get(), follow.Get()})
    if (a && !a->GetClip(clip->name)) a->AddClip(clip, clip->name);
}

void PointAnimationCtrl::RemoveClip(const std::string& name) {
  for (engine::Animation* a : {anim.Get(), follow.Get()})
    if (a && a->GetClip(name)) a->RemoveClip(name);
}

void PointAnimationCtrl::Play(const std::string& name) {
  for (engine::Animation* a : {anim.Get(), follow.Get()})
    if (a) a->Play(name);
}

void PointAnimationCtrl::CrossFade(const std::string& name, float fade) {
  for (engine::Animation* a : {anim.Get(), follow.Get()})
    if (a) a->CrossFade(name, fade);
}

void PointAnimationCtrl::CrossFadeQueued(const std::string& name, float fade) {
  for (engine::Animation* a : {anim.Get(), follow.Get()})
    if (a) a->CrossFadeQueued(name, fade);
}

void PointAnimationCtrl::SetSpeed(const std::string& name, float speed) {
  // An animation without a state of this name is left as it is.
  for (engine::Animation* a : {anim.Get(), follow.Get()})
    if (engine::AnimationState* s = a ? a->State(name) : nullptr) s->speed = speed;
}

void PointAnimationCtrl::Stop() {
  for (engine::Animation* a : {anim.Get(), follow.Get()})
    if (a) a->Stop();
}

bool PointAnimationCtrl::IsEnable(const std::string& name) const {
  engine::AnimationState* s = (*this)[name];
  return s && s->enabled;
}

void PointAnimationCtrl::Sample(const std::string& name, int frame) {
  engine::Animation* a = anim.Get();
  engine::AnimationState* s = a ? a->State(name) : nullptr;
  if (!s || !s->clip()) return;
  s->enabled = true;
  // Zero speed keeps the pose from running on after it is sampled.
  s->speed = 0;
  // Falls back to 30 frames per second when the clip gives no rate.
  float rate = s->clip()->frameRate > 0 ? s->clip()->frameRate : 30;
  float length = s->length();
  // Frame 15 at 30 frames per second in a 2 second clip gives 15 / 60 = 0.25. A clip of no length
  // is posed at its start, which avoids dividing by zero.
  s->SetNormalizedTime(length > 0 ? static_cast<float>(frame) / (rate * length) : 0);
  a->Sample();
}

engine::AnimationState* PointAnimationCtrl::operator[](const std::string& name) const {
  engine::Animation* a = anim.Get();
  return a ? a->State(name) : nullptr;
}
