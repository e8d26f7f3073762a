#pragma once
// The colour schemes of the styled buttons.

#include <optional>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

struct ButtonColorScheme {
  std::optional<engine::Color> light, selected, unavailable, original;
};

// The styled kinds of UIButtonOverlayOff.
ENGINE_ENUM(UIButtonOverlayOffButtonType, int, Custom, Primary, Tertiary, Footer_shop)

// 8-bit RGBA as a colour.
constexpr engine::Color Rgba(int r, int g, int b, int a = 255) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

class GlobalColors {
 public:
  static constexpr engine::Color PRIMARY_ACTION_COLOR = Rgba(70, 157, 43);
  static constexpr engine::Color PRIMARY_ACTION_COLOR_LIGHT = Rgba(139, 194, 62);
  static constexpr engine::Color PRIMARY_ACTION_COLOR_SELECTED = Rgba(54, 137, 190);
  static constexpr engine::Color PRIMARY_ACTION_COLOR_UNAVAILABLE = Rgba(118, 118, 118);
  static constexpr engine::Color TERTIARY_ACTION_COLOR = Rgba(54, 137, 190);
  static constexpr engine::Color TERTIARY_ACTION_COLOR_LIGHT = Rgba(183, 227, 245, 112);
  static constexpr engine::Color TERTIARY_ACTION_COLOR_SELECTED = Rgba(54, 137, 190);
  static constexpr engine::Color TERTIARY_ACTION_COLOR_UNAVAILABLE = Rgba(118, 118, 118);
  static constexpr engine::Color FOOTER_ACTION_COLOR = Rgba(239, 239, 239);
  static constexpr engine::Color FOOTER_ACTION_COLOR_LIGHT = Rgba(255, 255, 255);
  static constexpr engine::Color FOOTER_ACTION_COLOR_SELECTED = Rgba(255, 174, 0);
  static constexpr engine::Color FOOTER_ACTION_COLOR_UNAVAILABLE = Rgba(118, 118, 118);

  // The scheme of a kind; an unknown kind logs an error naming it and the object, and gets the
  // Custom scheme (no colours).
  static ButtonColorScheme GetButtonColorScheme(UIButtonOverlayOffButtonType buttonType,
                                                const engine::GameObject* gameObject);
};
