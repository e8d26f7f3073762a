#pragma once
// One piece of the free-character picture: drawn covered (greyed) or uncovered, and revealed
// with a short fade.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/UISprite.h"

class SetUISpriteToGray : public engine::Component {
  ENGINE_COMPONENT(SetUISpriteToGray)

 public:
  engine::Ref<engine::ui::UISprite> sp;
  engine::Ref<engine::GameObject> LockedPS;
  // The covered look's colour (the toolkit's greyed look).
  engine::Color grayColor{0, 1, 1, 1};

  template <class A>
  void Fields(A& a) {
    a("LockedPS", LockedPS);
  }

  void Awake() override;
  void OnDisable() override;
  // Uncovered: white; covered: the greyed colour.
  void ResetSprite(bool unlocked);
  void StartToshow();

 private:
  engine::Routine showLocking();
};
