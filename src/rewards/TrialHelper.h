#pragma once
// The menu's trial badge: shows the current trial offer's icon while the offer runs; hides,
// and clears the offer, once its time is over.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class TrialHelper : public engine::Component {
  ENGINE_COMPONENT(TrialHelper)

 public:
  engine::Ref<engine::ui::UILabel> lbl;
  engine::Ref<engine::ui::UISprite> icon;
  // What is shown or hidden: the badge's button.
  engine::Ref<engine::GameObject> showGo;

  template <class A>
  void Fields(A& a) {
    a("lbl", lbl);
    a("icon", icon);
    a("showGo", showGo);
  }

  bool shown = false;

  // Shows the sprite of that name from whichever atlas holds it (items come from several).
  static void SetIcon(engine::ui::UISprite* sprite, const std::string& name);

  void OnEnable() override;
  void Update() override;

 private:
  void Show(bool on);
  void Check();
};
