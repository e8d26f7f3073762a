#pragma once
// Null-safe setters for the widgets a screen holds by reference: a template may leave one out.

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UILabel.h"
#include "src/common/LanguageKey.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"

namespace widget_ops {

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

inline void SetText(const engine::Ref<engine::ui::UILabel>& l, const std::string& text) {
  if (engine::ui::UILabel* label = l.Get()) label->SetText(text);
}

inline void SetText(const engine::Ref<engine::ui::UILabel>& l, LanguageKey key) {
  SetText(l, Strings::Get(key));
}

// The first "{0}" of a text replaced by a value.
inline std::string Format(std::string text, const std::string& value) {
  size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

inline std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

inline void CloseFront() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

// The slide-in notice that no video is ready.
inline void NoVideo() {
  if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
}

// The labels' state colours: selected or done in cyan, unavailable in grey.
inline const engine::Color kCyan{0, 1, 1, 1};
inline const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace widget_ops
