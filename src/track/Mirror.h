#pragma once
// Flips its group left for right at random each time its piece activates it; check points below
// follow the flip.

#include <vector>

#include "engine/core/GameObject.h"
#include "src/track/BaseO.h"

class Mirror : public BaseO {
  ENGINE_COMPONENT(Mirror)

 public:
  std::vector<engine::Ref<engine::Transform>> children;

  void Awake() override;
  void OnActivate() override;
  // Hands the sign to each check point below trans, stopping at the first on each branch.
  static void SetCheckPointFromChildren(engine::Transform* trans, int num);
  // The flip itself, for a given sign.
  void Apply(int sign);
};
