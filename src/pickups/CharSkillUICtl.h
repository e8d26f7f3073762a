#pragma once
// The character screen's skill panel: up to four rows for the skills of the character the
// screen shows.

#include <vector>

#include "engine/core/Component.h"
#include "src/pickups/CharSkillUI.h"
#include "src/profile/Characters.h"

class CharSkillUICtl : public engine::Component {
  ENGINE_COMPONENT(CharSkillUICtl)

 public:
  std::vector<engine::Ref<CharSkillUI>> charskill;

  template <class A>
  void Fields(A& a) {
    a("charskill", charskill);
  }

  // The rows of the character the character screen shows.
  void FreshUI();
  void FreshUI(Characters::CharacterType type);
};
