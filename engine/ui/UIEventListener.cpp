/*
 * Passes each pointer event to the matching std::function, with the listener's own object as first
 * argument, and skips empty ones. Get finds or adds the listener, so its callers share one and
 * assigning a callback replaces the previous one. The enabled flag is not consulted, so a disabled
 * listener still forwards.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIEventListener)

UIEventListener* UIEventListener::Get(GameObject* go) {
  if (!go) return nullptr;
  auto* l = go->GetComponent<UIEventListener>();
  return l ? l : go->AddComponent<UIEventListener>();
}

// Copies first: a callback may replace itself.
void UIEventListener::OnClick() {
  if (auto f = onClick) f(gameObject());
}
void UIEventListener::OnPress(bool pressed) {
  if (auto f = onPress) f(gameObject(), pressed);
}
void UIEventListener::OnHover(bool over) {
  if (auto f = onHover) f(gameObject(), over);
}
void UIEventListener::OnSelect(bool selected) {
  if (auto f = onSelect) f(gameObject(), selected);
}
void UIEventListener::OnDragStart() {
  if (auto f = onDragStart) f(gameObject());
}
void UIEventListener::OnDrag(Vector2 delta) {
  if (auto f = onDrag) f(gameObject(), delta);
}
void UIEventListener::OnDragEnd() {
  if (auto f = onDragEnd) f(gameObject());
}

}  // namespace engine::ui
