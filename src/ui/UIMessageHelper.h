#pragma once
// The one-line message label (tutorial hints and wall messages of the run): a message shows for
// two seconds of game time, folds away and lets the next one in.

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"

class UIMessageHelper : public engine::Component {
  ENGINE_COMPONENT(UIMessageHelper)

 public:
  engine::Color shownColor = engine::Color::White();
  template <class A>
  void Fields(A& a) {
    a("shownColor", shownColor);
  }

  engine::Ref<engine::ui::UILabel> _label;
  bool _wasPermanentlyHidden = false;

  void Awake() override;
  void ShowMessage(const std::string& text, bool bigText);
  void DisableShowLabel();
  void SetTemporaryHidden(bool hidden);

 private:
  engine::Routine FadeOut();
};
