#pragma once
// A scene prop that dresses itself as the chosen character: one object per character kind,
// each holding its outfits as children 1, 2, ... (child 0 is left alone).

#include <vector>

#include "engine/core/Component.h"

class ChangeCharModle : public engine::Component {
  ENGINE_COMPONENT(ChangeCharModle)

 public:
  std::vector<engine::Ref<engine::GameObject>> Customs;

  template <class A>
  void Fields(A& a) {
    a("Customs", Customs);
  }

  void OnEnable() override;
  // Shows the profile's character in its outfit.
  void Apply();
};
