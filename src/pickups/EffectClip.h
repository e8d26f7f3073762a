#pragma once
// Holds an effect under a ceiling: at start every particle system and mesh renderer below it
// gets its own material copy with "_Area" = (0, 0, 0, world height of top), and the renderer
// draws nothing of them above that height.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class Material;
}

class EffectClip : public engine::Component {
  ENGINE_COMPONENT(EffectClip)

 public:
  std::vector<std::shared_ptr<engine::Material>> m_materialList;
  engine::Ref<engine::Transform> top;

  template <class A>
  void Fields(A& a) {
    a("top", top);
  }

  void Start() override;
};
