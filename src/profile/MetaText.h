#pragma once
// Small text and sprite helpers of the character and helmet screens.

#include <string>
#include <string_view>

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "src/profile/Strings.h"

namespace meta_text {

// Every "{0}" of `text` replaced by `value`.
inline std::string Fill0(std::string text, const std::string& value) {
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

// The text of a key given by name; empty for an empty name.
inline std::string ByName(std::string_view keyName) {
  return keyName.empty() ? std::string() : Strings::Get(keyName);
}

// Shows a sprite by name, taking the packaged atlas that holds it.
inline void SetSprite(engine::ui::UISprite* s, const std::string& name) {
  if (!s) return;
  if (!name.empty())
    if (auto atlas = engine::ui::UIAtlas::FindPackagedSprite(name)) s->SetAtlas(atlas);
  s->spriteName = name;
}

}  // namespace meta_text
