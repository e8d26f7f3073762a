/*
 * Listens to a progress bar and retimes the tweens beneath this object.
 */
#include "src/ui/Tutorial5.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UITweener.h"

ENGINE_DEFINE_COMPONENT(Tutorial5)

void Tutorial5::Awake() {
  engine::ui::UIProgressBar* bar = progressBar.Get();
  // bound_ keeps a repeated Awake from subscribing twice.
  if (!bar || bound_) return;
  bound_ = true;
  engine::Ref<Tutorial5> self(this);
  bar->onChange.Add([self] {
    if (Tutorial5* t = self.Get()) t->SetDurationToCurrentProgress();
  });
}

void Tutorial5::SetDurationToCurrentProgress() {
  // Reads the notifying bar, not progressBar; a value of 0.5 gives 1.25 s.
  engine::ui::UIProgressBar* bar = engine::ui::UIProgressBar::current;
  if (!bar) return;
  float duration = engine::Mathf::Lerp(2.0f, 0.5f, bar->value());
  for (engine::ui::UITweener* t : GetComponentsInChildren<engine::ui::UITweener>(true))
    t->duration = duration;
}
