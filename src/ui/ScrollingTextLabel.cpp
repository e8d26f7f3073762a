/*
 * Floats a text between two local positions by running one coroutine that redraws position and
 * alpha each frame. Awake caches the label's transform and base colour, which StartScrolling and
 * Scroll depend on. The _isScrolling flag admits one run at a time, and both the end of a run and
 * OnDisable clear it.
 */
#include "src/ui/ScrollingTextLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

ENGINE_DEFINE_COMPONENT(ScrollingTextLabel)

void ScrollingTextLabel::Awake() {
  if (!label) label = GetComponent<engine::ui::UILabel>();
  if (engine::ui::UILabel* l = label.Get()) {
    _labelTransform = l->transform();
    // Scroll computes its colours from this copy; reading the label instead would pick up the
    // alpha left by an earlier fade.
    _labelBaseColor = l->color;
  }
}

void ScrollingTextLabel::OnEnable() {
  if (_destroyOnDisable) engine::Destroy(gameObject());
}

void ScrollingTextLabel::OnDisable() {
  if (!_isScrolling) return;
  // The flag must fall together with the coroutine, or StartScrolling would ignore later calls.
  StopCoroutine("Scroll");
  _isScrolling = false;
}

void ScrollingTextLabel::StartScrolling(const std::string& text, engine::Vector3 start,
                                        engine::Vector3 end, float duration, float fadeOut,
                                        bool destroyWhenDone) {
  if (duration <= 0) {
    engine::Log::Error("Duration must be > 0", this);
    return;
  }
  if (_isScrolling) return;
  engine::ui::UILabel* l = label.Get();
  if (!l) return;
  _isScrolling = true;
  l->text = text;
  l->color = _labelBaseColor;
  l->SetEnabled(true);
  StartCoroutine("Scroll", Scroll(start, end, duration, fadeOut, destroyWhenDone));
}

engine::Routine ScrollingTextLabel::Scroll(engine::Vector3 start, engine::Vector3 end,
                                           float duration, float fadeOut, bool destroyWhenDone) {
  float factor = 0;
  // Progress at which fading begins: duration 2 and fadeOut 0.5 give 0.75, so at factor 0.875 half
  // the base alpha remains. With fadeOut 0 this is 1, and the check below skips the fade and its
  // division by zero.
  float fadeFrom = (duration - fadeOut) / duration;
  while (true) {
    engine::ui::UILabel* l = label.Get();
    engine::Transform* t = _labelTransform.Get();
    if (!l || !t) co_return;
    t->SetLocalPosition(start + (end - start) * factor);
    engine::Color c = _labelBaseColor;
    if (factor > fadeFrom && fadeFrom < 1)
      c.a = _labelBaseColor.a * std::clamp(1 - (factor - fadeFrom) / (1 - fadeFrom), 0.0f, 1.0f);
    l->color = c;
    // Tested after drawing, so the label is placed exactly at the end before the loop stops.
    if (factor >= 1) break;
    co_await engine::NextFrame();
    factor = std::min(1.0f, factor + engine::Time::DeltaTime() / duration);
  }
  _isScrolling = false;
  if (engine::ui::UILabel* l = label.Get()) l->SetEnabled(false);
  if (destroyWhenDone) {
    _destroyOnDisable = true;
    engine::Destroy(gameObject());
  }
}
