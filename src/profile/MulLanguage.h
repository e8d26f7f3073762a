#pragma once
// Fills the label on its object (and the sprite `sp`, whose name is then the text) with the
// text of the key named `lankey` when enabled.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class MulLanguage : public engine::Component {
  ENGINE_COMPONENT(MulLanguage)

 public:
  engine::Ref<engine::ui::UISprite> sp;
  std::string lankey;
  template <class A>
  void Fields(A& a) {
    a("sp", sp);
    a("lankey", lankey);
  }

  void OnEnable() override;

  engine::ui::UILabel* tip() const { return tip_.Get(); }

 private:
  engine::Ref<engine::ui::UILabel> tip_;
};
