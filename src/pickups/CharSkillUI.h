#pragma once
// One skill row of the character screen's skill panel: the skill's text with its value, the
// level it unlocks at, and a lock while the player is below that level.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class CharSkillUI : public engine::Component {
  ENGINE_COMPONENT(CharSkillUI)

 public:
  engine::Ref<engine::ui::UILabel> skilldes, locklv;
  engine::Ref<engine::GameObject> locked;
  engine::Ref<engine::ui::UISprite> star;

  template <class A>
  void Fields(A& a) {
    a("skilldes", skilldes);
    a("locklv", locklv);
    a("locked", locked);
    a("star", star);
  }

  void FreshUI(const std::string& key, int locklevel, int playerlevel, int val);
};
