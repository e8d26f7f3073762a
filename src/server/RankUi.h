#pragma once
// Small widget helpers shared by the leaderboard screens.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace rank_ui {

template <class W>
void Show(engine::Ref<W>& w, bool on) {
  if (W* p = w.Get()) p->gameObject()->SetActive(on);
}
inline void Show(engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* p = g.Get()) p->SetActive(on);
}
inline void Text(engine::Ref<engine::ui::UILabel>& l, const std::string& t) {
  if (auto* p = l.Get()) p->SetText(t);
}
// Text from other players: shown as written, colour tags not read.
inline void OutsideText(engine::Ref<engine::ui::UILabel>& l, const std::string& t) {
  if (auto* p = l.Get()) {
    p->supportEncoding = false;
    p->SetText(t);
  }
}
// The popup the boards wait behind.
inline constexpr const char* kLoading = "RankLoadingPopup";
inline void Sprite(engine::Ref<engine::ui::UISprite>& s, const std::string& name) {
  if (auto* p = s.Get()) p->spriteName = name;
}
// "{0}" of a text key replaced.
std::string Format(const std::string& text, const std::string& a);

}  // namespace rank_ui
