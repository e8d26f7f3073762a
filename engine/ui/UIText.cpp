/*
 * Turns tagged UTF-8 text into coloured code points (Parse) and those into lines of positioned
 * glyphs (Layout). Parse and StripTags both recognise tags through ReadTag, so they agree on what
 * is markup; a bracket that starts no tag stays in the text. Layout works on Parse's output and
 * never sees tags, only characters and their colours.
 */
#include "engine/ui/UIText.h"

#include <cctype>

#include "engine/ui/UIFont.h"

namespace engine::ui {

namespace {
bool IsHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Length of the tag at text[i] ('['), or 0 when there is none. Sets the kind.
enum class Tag { None, Literal, Pop, Color };
size_t ReadTag(std::string_view t, size_t i, Tag& kind, Color& c) {
  kind = Tag::None;
  // compare clips at the end of the text, so a '[' in the last two places simply fails to match.
  if (t.compare(i, 3, "[[]") == 0) {
    kind = Tag::Literal;
    return 3;
  }
  if (t.compare(i, 3, "[-]") == 0) {
    kind = Tag::Pop;
    return 3;
  }
  for (size_t n : {size_t{6}, size_t{8}}) {
    // The closing bracket must follow the digits directly: with i = 0 and six digits it is at
    // index 7, and the tag is 8 characters long. The bounds test comes first to keep the index
    // inside the text.
    if (i + n + 1 < t.size() && t[i + n + 1] == ']') {
      bool hex = true;
      for (size_t k = 1; k <= n; ++k) hex = hex && IsHex(t[i + k]);
      if (hex && Color::TryParseHex(t.substr(i + 1, n), c)) {
        kind = Tag::Color;
        return n + 2;
      }
    }
  }
  return 0;
}
}  // namespace

std::string UIText::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch == '[')
      out += "[[]";
    else
      out += ch;
  }
  return out;
}

std::string UIText::StripTags(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '[') {
      Tag kind;
      Color c;
      size_t n = ReadTag(text, i, kind, c);
      if (n > 0) {
        if (kind == Tag::Literal) out += '[';
        i += n;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::vector<UIText::StyledChar> UIText::Parse(std::string_view text, bool encoding, Color base) {
  std::vector<StyledChar> out;
  // The base colour stays at the bottom and is never popped, so surplus "[-]" tags do nothing and
  // back() is always valid.
  std::vector<Color> stack{base};
  std::string plain;
  // Bytes are gathered and decoded as a run because one code point can span several. The run must
  // be flushed before the stack changes, or earlier characters would take the new colour.
  auto flush = [&] {
    for (char32_t ch : DecodeUtf8(plain)) out.push_back({ch, stack.back()});
    plain.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (encoding && text[i] == '[') {
      Tag kind;
      Color c;
      size_t n = ReadTag(text, i, kind, c);
      if (n > 0) {
        if (kind == Tag::Literal) {
          plain += '[';
        } else {
          flush();
          if (kind == Tag::Pop) {
            if (stack.size() > 1) stack.pop_back();
          } else {
            // n includes both brackets, so 8 means the six-digit form here; the eight-digit form
            // gives 10.
            if (n == 8) c.a = stack.back().a;  // six digits keep the alpha
            stack.push_back(c);
          }
        }
        i += n;
        continue;
      }
    }
    plain += text[i++];
  }
  flush();
  return out;
}

std::vector<UIText::Line> UIText::Layout(UIFont& font, const std::vector<StyledChar>& text,
                                         const LayoutOptions& o) {
  // Starting with one line keeps lines.back() valid and makes empty text yield a single line of
  // width 0.
  std::vector<Line> lines(1);
  int size = o.fontSize;
  auto advanceOf = [&](char32_t ch) {
    const UIFont::Glyph* g = font.GetGlyph(ch, size);
    return g ? g->advance : 0.0f;
  };
  auto finish = [&](Line& line) {
    // Trailing blanks do not count towards the width.
    size_t n = line.glyphs.size();
    while (n > 0 && line.glyphs[n - 1].ch == U' ') --n;
    line.width = n == 0 ? 0 : line.glyphs[n - 1].x + advanceOf(line.glyphs[n - 1].ch);
  };
  float penX = 0;
  char32_t prev = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t ch = text[i].ch;
    // Skipped without touching prev or the pen, so "\r\n" breaks the line once.
    if (ch == U'\r') continue;
    if (ch == U'\n') {
      if (o.singleLine) {
        ch = U' ';
      } else {
        finish(lines.back());
        lines.emplace_back();
        penX = 0;
        prev = 0;
        continue;
      }
    }
    Line& line = lines.back();
    if (line.glyphs.empty() && ch == U' ' && lines.size() > 1 && i > 0 && text[i - 1].ch != U'\n')
      continue;  // a wrapped line does not start with a blank
    float kern = (o.kerning && prev) ? font.Kerning(prev, ch, size) : 0;
    float x = penX + kern;
    float adv = advanceOf(ch);
    // A blank never causes a wrap, and neither does the first glyph of a line, so a glyph wider
    // than maxWidth still gets placed. The 0.01 absorbs float rounding in text that fits exactly.
    if (o.maxWidth > 0 && ch != U' ' && !line.glyphs.empty() && x + adv > o.maxWidth + 0.01f) {
      // Break at the last blank of the line, else between letters.
      size_t breakAt = line.glyphs.size();
      for (size_t k = line.glyphs.size(); k-- > 0;)
        if (line.glyphs[k].ch == U' ') {
          breakAt = k;
          break;
        }
      Line next;
      if (breakAt < line.glyphs.size()) {
        // The blank at breakAt is dropped and the glyphs after it move to the new line, shifted so
        // the first is at 0: x values 50 and 60 become 0 and 10.
        std::vector<Glyph> moved(line.glyphs.begin() + breakAt + 1, line.glyphs.end());
        line.glyphs.resize(breakAt);
        float shift = moved.empty() ? 0 : moved.front().x;
        for (Glyph& g : moved) {
          g.x -= shift;
          next.glyphs.push_back(g);
        }
      }
      finish(line);
      lines.push_back(std::move(next));
      Line& nl = lines.back();
      if (nl.glyphs.empty()) {
        penX = 0;
      } else {
        const Glyph& last = nl.glyphs.back();
        penX = last.x + advanceOf(last.ch) + o.spacingX;
      }
      // The character now follows the last moved glyph, or nothing, so its kerning and position
      // are worked out again.
      prev = nl.glyphs.empty() ? 0 : nl.glyphs.back().ch;
      kern = (o.kerning && prev) ? font.Kerning(prev, ch, size) : 0;
      x = penX + kern;
    }
    lines.back().glyphs.push_back({ch, x, text[i].color});
    // Spacing goes into the pen only; finish() measures to the last glyph's advance, so the width
    // has no trailing spacing.
    penX = x + adv + o.spacingX;
    prev = ch;
  }
  finish(lines.back());
  return lines;
}

}  // namespace engine::ui
