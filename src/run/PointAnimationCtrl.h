#pragma once
// The clip player of a scripted actor: plays on the actor's model animation and mirrors every
// clip change on an optional second animation (`follow`).

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

class PointAnimationCtrl : public engine::Component {
  ENGINE_COMPONENT(PointAnimationCtrl)

 public:
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::Animation> follow;

  template <class A>
  void Fields(A& a) {
    a("anim", anim);
    a("follow", follow);
  }

  // Adds the clip under its own name to each animation that lacks it.
  void AddClip(const std::shared_ptr<engine::AnimationClip>& clip);
  // Removes it from each animation that has it.
  void RemoveClip(const std::string& name);
  void Play(const std::string& name);
  void CrossFade(const std::string& name, float fade);
  void CrossFadeQueued(const std::string& name, float fade);
  void SetSpeed(const std::string& name, float speed);
  void Stop();
  // Main animation only.
  bool IsEnable(const std::string& name) const;
  // Poses the main animation at a frame of the clip, standing still.
  void Sample(const std::string& name, int frame);
  engine::AnimationState* operator[](const std::string& name) const;
};
