#pragma once
// Text with inline colour tags, and its layout into lines.
//
// Tags (read when a label's encoding is on): "[rrggbb]" or "[rrggbbaa]" starts a colour,
// "[-]" returns to the colour before it. Escape() makes outside text (a player's name, a
// server answer) print as written: every "[" becomes "[[]", which prints a plain "[".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class UIFont;

class UIText {
 public:
  struct StyledChar {
    char32_t ch;
    Color color;
  };
  // Text that prints exactly as given in a label that reads tags.
  static std::string Escape(std::string_view text);
  // The text without its tags, as a label would print it.
  static std::string StripTags(std::string_view text);
  // Code points with their colours; tags are read only when encoding is set.
  static std::vector<StyledChar> Parse(std::string_view text, bool encoding, Color base);

  struct Glyph {
    char32_t ch;
    float x;  // pen position from the line's left edge
    Color color;
  };
  struct Line {
    std::vector<Glyph> glyphs;
    float width = 0;  // to the end of the last visible glyph's advance
  };
  struct LayoutOptions {
    int fontSize = 16;
    float spacingX = 0;
    float maxWidth = 0;  // 0: lines break only at new lines
    bool kerning = true;
    bool singleLine = false;  // new lines print as spaces
  };
  // Lines of text; words wrap at maxWidth and words longer than a line break between letters.
  static std::vector<Line> Layout(UIFont& font, const std::vector<StyledChar>& text,
                                  const LayoutOptions& options);
};

}  // namespace engine::ui
