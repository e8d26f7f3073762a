#pragma once
// One character's outfit switch on a model built from primitive parts: the parts it owns (on
// the model's shared joints), the colour role of each, the outfits each shows in, and one skin
// per outfit naming the material of every role. It also lays the sprint blink material over its
// parts as a second material.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "src/run/AvatarEyeAnimation.h"

namespace engine {
class Material;
}

class CustomizeControl : public engine::Component {
  ENGINE_COMPONENT(CustomizeControl)

 public:
  // One outfit: the material of each colour role, by role index.
  struct Skin {
    std::vector<std::string> materials;
    template <class A>
    void Fields(A& a) {
      a("materials", materials);
    }
  };

  engine::Ref<engine::Renderer> body;
  std::vector<engine::Ref<engine::Renderer>> parts;
  std::vector<int> roles;  // colour role of each part
  std::vector<int> masks;  // bit i: the part shows in outfit i; 0: in every outfit
  std::vector<Skin> Skins;
  engine::Ref<engine::Transform> scaleRoot;  // takes bodyScale while this set is shown
  engine::Vector3 bodyScale = engine::Vector3::One();
  std::vector<engine::Ref<engine::Renderer>> eyes;
  // The avatar's blink; its closed eyes take the skin colour of each outfit.
  engine::Ref<AvatarEyeAnimation> eyeAnima;

  template <class A>
  void Fields(A& a) {
    a("body", body);
    a("parts", parts);
    a("roles", roles);
    a("masks", masks);
    a("Skins", Skins);
    a("scaleRoot", scaleRoot);
    a("bodyScale", bodyScale);
    a("eyes", eyes);
    a("eyeAnima", eyeAnima);
  }

  // Shows outfit `index` (its parts, coloured by its skin); an index past the skins hides every
  // part and leaves the materials as they were.
  void ChangeSkin(int index);
  // Shows or hides every part of this set.
  void SetShown(bool shown);
  bool Shown() const { return shown_; }
  int CurrentSkin() const { return skin_; }
  // Lays `flash` over every part as a second material, or takes it off again.
  void Flash(const std::shared_ptr<engine::Material>& flash, bool isStart);
  static void ChangeMaterials(engine::Renderer* renderer,
                              const std::shared_ptr<engine::Material>& material, bool isStart);

 private:
  bool shown_ = true;
  int skin_ = 0;
};
