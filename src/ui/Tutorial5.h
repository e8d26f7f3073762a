#pragma once
// Speeds the tweens under this object up as a progress bar fills: each change of the bar gives
// every tween the duration 2 s at an empty bar down to 0.5 s at a full one.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIProgressBar.h"

class Tutorial5 : public engine::Component {
  ENGINE_COMPONENT(Tutorial5)

 public:
  // The bar whose change notification this listens to.
  engine::Ref<engine::ui::UIProgressBar> progressBar;

  template <class A>
  void Fields(A& a) {
    a("progressBar", progressBar);
  }
  static void Methods(engine::MethodTable<Tutorial5>& m) {
    m.Add("SetDurationToCurrentProgress", &Tutorial5::SetDurationToCurrentProgress);
  }

  void Awake() override;
  // Reads the bar that reports the change.
  void SetDurationToCurrentProgress();

 private:
  bool bound_ = false;
};
