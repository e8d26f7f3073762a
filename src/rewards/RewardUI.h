#pragma once
// The icon-and-count pair of a prize display (the wheel keeps one per prize slot).

#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

struct RewardUI {
  engine::Ref<engine::ui::UISprite> icon;
  engine::Ref<engine::ui::UILabel> count;
  template <class A>
  void Fields(A& a) {
    a("icon", icon);
    a("count", count);
  }
};
