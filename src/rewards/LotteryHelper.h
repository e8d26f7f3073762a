#pragma once
// The badge on the menu's wheel button: lit while a free spin waits, looked at again every
// `interval` frames.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class LotteryHelper : public engine::Component {
  ENGINE_COMPONENT(LotteryHelper)

 public:
  engine::Ref<engine::ui::UISprite> tip;
  engine::Ref<engine::ui::UILabel> lbl;
  int interval = 30;

  template <class A>
  void Fields(A& a) {
    a("tip", tip);
    a("lbl", lbl);
    a("interval", interval);
  }

  int frame = 0;

  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};
