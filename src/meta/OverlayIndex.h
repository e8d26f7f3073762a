#pragma once
// The index marker of one carousel cell: its position in the list and a tip sprite (the child
// "tip", found on first use).

#include "engine/core/Component.h"
#include "engine/ui/UISprite.h"

class OverlayIndex : public engine::Component {
  ENGINE_COMPONENT(OverlayIndex)

 public:
  engine::Ref<engine::ui::UISprite> tip;
  int index = 0;

  template <class A>
  void Fields(A& a) {
    a("index", index);
  }

  void Refresh(bool on = false);
  void Hide();
};
