#pragma once
// A full-screen pass: while enabled on a camera's object, that camera's 3D image is drawn
// through the material before its overlays (shader "Screen Fade": "_Color" and "_TintValue",
// 1 the plain image, 0 the full colour). The first enabled effect on the object is used.

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Material;
class Archive;

class ImageEffect : public Component {
  ENGINE_COMPONENT(ImageEffect)

 public:
  std::shared_ptr<Material> material;

  template <class A>
  void Fields(A& a) {
    SerializeMaterial(a);
  }

 private:
  void SerializeMaterial(Archive& a);
};

}  // namespace engine
