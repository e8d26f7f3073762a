#pragma once
// The visible runner model: its clip animation, blob shadow and body type (0 male, 1 female),
// by which the rendering picks its clip names.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {
class Material;
}  // namespace engine

class CharacterModel : public engine::Component {
  ENGINE_COMPONENT(CharacterModel)

 public:
  int IsGirl = 0;
  engine::Ref<engine::Animation> characterAnimation;
  engine::Ref<engine::Renderer> blobShadow;
  engine::Ref<engine::Transform> tramcarTransform;

  template <class A>
  void Fields(A& a) {
    a("IsGirl", IsGirl);
    a("characterAnimation", characterAnimation);
    a("blobShadow", blobShadow);
    a("tramcarTransform", tramcarTransform);
  }

  engine::Animation* Animation();
  // Lays the blink material over the model, or takes it off.
  void DoFlash(engine::Material* material, bool on) {}
};
