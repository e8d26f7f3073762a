/*
 * Maps a button kind to its four colours through a constant table, which is built on the first
 * lookup and then shared. The lookup returns a copy, so callers can change their scheme without
 * touching the table.
 */
#include "src/ui/GlobalColors.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
const std::map<UIButtonOverlayOffButtonType, ButtonColorScheme>& ButtonColorData() {
  // The colours are matched by position to light, selected, unavailable and original, so
  // reordering the struct's fields would silently swap them. Custom has an entry of four empty
  // optionals, which lets it pass the lookup without an error.
  static const std::map<UIButtonOverlayOffButtonType, ButtonColorScheme> data = {
      {UIButtonOverlayOffButtonType::Custom, {}},
      {UIButtonOverlayOffButtonType::Primary,
       {GlobalColors::PRIMARY_ACTION_COLOR_LIGHT, GlobalColors::PRIMARY_ACTION_COLOR_SELECTED,
        GlobalColors::PRIMARY_ACTION_COLOR_UNAVAILABLE, GlobalColors::PRIMARY_ACTION_COLOR}},
      {UIButtonOverlayOffButtonType::Tertiary,
       {GlobalColors::TERTIARY_ACTION_COLOR_LIGHT, GlobalColors::TERTIARY_ACTION_COLOR_SELECTED,
        GlobalColors::TERTIARY_ACTION_COLOR_UNAVAILABLE, GlobalColors::TERTIARY_ACTION_COLOR}},
      {UIButtonOverlayOffButtonType::Footer_shop,
       {GlobalColors::FOOTER_ACTION_COLOR_LIGHT, GlobalColors::FOOTER_ACTION_COLOR_SELECTED,
        GlobalColors::FOOTER_ACTION_COLOR_UNAVAILABLE, GlobalColors::FOOTER_ACTION_COLOR}},
  };
  return data;
}
}  // namespace

ButtonColorScheme GlobalColors::GetButtonColorScheme(UIButtonOverlayOffButtonType buttonType,
                                                     const engine::GameObject* gameObject) {
  const auto& data = ButtonColorData();
  auto it = data.find(buttonType);
  if (it != data.end()) return it->second;
  // The object is used for the message and as log context, so null is allowed and shows as
  // "(none)".
  engine::Log::Error("No button colour scheme for the type " +
                         std::to_string(static_cast<int>(buttonType)) + " on " +
                         (gameObject ? gameObject->Name() : std::string("(none)")),
                     gameObject);
  return {};
}
