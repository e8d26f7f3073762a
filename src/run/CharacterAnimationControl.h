#pragma once
// A plain handle on the clip animation of its own object: play a clip by name (also from a
// clip event) or set a clip's speed.

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

class CharacterAnimationControl : public engine::Component {
  ENGINE_COMPONENT(CharacterAnimationControl)

 public:
  engine::Ref<engine::Animation> animationComponent;

  template <class A>
  void Fields(A&) {}
  static void Methods(engine::MethodTable<CharacterAnimationControl>& m);

  void Awake() override;
  void Play(const std::string& clipName);
  void Speed(const std::string& clipName, float speed);
};
