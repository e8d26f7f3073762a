#pragma once
// A floating text: the label moves from a start to an end position over a duration and fades
// out over its last part; it can destroy its object when done.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UILabel.h"

class ScrollingTextLabel : public engine::Component {
  ENGINE_COMPONENT(ScrollingTextLabel)

 public:
  engine::Ref<engine::ui::UILabel> label;
  template <class A>
  void Fields(A& a) {
    a("label", label);
  }

  engine::Ref<engine::Transform> _labelTransform;
  engine::Color _labelBaseColor;
  bool _isScrolling = false;
  bool _destroyOnDisable = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Ignored while scrolling; an error for a duration of 0 or less.
  void StartScrolling(const std::string& text, engine::Vector3 start, engine::Vector3 end,
                      float duration, float fadeOut, bool destroyWhenDone);

 private:
  engine::Routine Scroll(engine::Vector3 start, engine::Vector3 end, float duration, float fadeOut,
                         bool destroyWhenDone);
};
