/*
 * Turns text into lines of placed glyphs, then into textured quads. ProcessText lays out in UI
 * units and caches the result under a key of its inputs; the size and line queries, Update and
 * OnFill call it first, so they share one current layout. The resizing modes also write the
 * widget's width or height there. OnFill takes the glyphs at their on-screen pixel size and scales
 * them back to UI units.
 */
#include "engine/ui/UILabel.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/UIFont.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UILabel)

std::shared_ptr<UIFont> UILabel::Font() const {
  // The cache is keyed by name and keeps a null result too, so a missing font is not requested
  // again until the name changes.
  std::string name = fontStyle == FontStyle::Bold ? fontName + "-Bold" : fontName;
  if (name != fontKey_) {
    fontKey_ = name;
    font_ = UIFont::Get(name);
  }
  return font_;
}

// Any new field that affects layout must be added here, or the label keeps its old lines.
// Alignment and effects are absent because only OnFill reads them.
UILabel::Key UILabel::MakeKey() const {
  Key k;
  k.text = text;
  k.font = fontName;
  k.style = static_cast<int>(fontStyle);
  k.size = fontSize;
  k.overflow = static_cast<int>(overflowMethod);
  // A resizing label's own size is the outcome, not an input.
  k.width = overflowMethod == Overflow::ResizeFreely ? 0 : width;
  k.height = (overflowMethod == Overflow::ResizeFreely || overflowMethod == Overflow::ResizeHeight)
                 ? 0
                 : height;
  k.sx = spacingX;
  k.sy = spacingY;
  k.maxLines = maxLineCount;
  k.multiLine = multiLine;
  k.encoding = supportEncoding;
  k.kerning = useKerning;
  // Colour counts because it is handed to the parser with the text. Alpha is fixed at 1, so fading
  // a label does not lay it out again.
  k.color = Color(color.r, color.g, color.b, 1);
  return k;
}

void UILabel::ProcessText() {
  Key k = MakeKey();
  if (processed_ && k == key_) return;
  processed_ = true;
  key_ = k;
  lines_.clear();
  printed_ = {};
  finalSize_ = std::max(1, fontSize);
  auto font = Font();
  // The key is already stored, so a label without a font stays empty until one of its inputs
  // changes.
  if (!font) return;
  auto styled = UIText::Parse(text, supportEncoding, k.color);
  bool single = !multiLine || maxLineCount == 1;
  size_t maxLines = single ? 1 : static_cast<size_t>(std::max(0, maxLineCount));

  auto layout = [&](int size, float maxWidth) {
    UIText::LayoutOptions o;
    o.fontSize = size;
    o.spacingX = static_cast<float>(spacingX);
    // A width of 0 turns wrapping off.
    o.maxWidth = single ? 0 : maxWidth;
    o.kerning = useKerning;
    o.singleLine = single;
    auto lines = styled.empty() ? std::vector<UIText::Line>{} : UIText::Layout(*font, styled, o);
    return lines;
  };
  auto blockHeight = [&](int size, size_t n) {
    // Spacing goes between lines only: 3 lines of 20 with spacingY 4 make 68.
    return n == 0 ? 0.0f : n * font->LineHeight(size) + (n - 1) * static_cast<float>(spacingY);
  };
  auto widest = [](const std::vector<UIText::Line>& lines) {
    float w = 0;
    for (const auto& l : lines) w = std::max(w, l.width);
    return w;
  };
  auto limit = [&](std::vector<UIText::Line>& lines) {
    if (maxLines > 0 && lines.size() > maxLines) lines.resize(maxLines);
  };

  int size = finalSize_;
  switch (overflowMethod) {
    case Overflow::ResizeFreely: {
      lines_ = layout(size, 0);
      limit(lines_);
      width = static_cast<int>(std::ceil(widest(lines_)));
      height = static_cast<int>(std::ceil(blockHeight(size, lines_.size())));
      break;
    }
    case Overflow::ResizeHeight: {
      lines_ = layout(size, static_cast<float>(width));
      limit(lines_);
      height = static_cast<int>(std::ceil(blockHeight(size, lines_.size())));
      break;
    }
    case Overflow::ClampContent: {
      lines_ = layout(size, static_cast<float>(width));
      limit(lines_);
      // Whole lines go from the end: at height 50, three lines of 20 become two. The 0.01 absorbs
      // float rounding.
      while (!lines_.empty() && blockHeight(size, lines_.size()) > height + 0.01f)
        lines_.pop_back();
      for (auto& line : lines_) {
        if (line.width <= width + 0.01f) continue;
        // One line, or a word wider than the label: letters past the edge are left out.
        while (!line.glyphs.empty()) {
          const auto* g = font->GetGlyph(line.glyphs.back().ch, size);
          float end = line.glyphs.back().x + (g ? g->advance : 0);
          if (end <= width + 0.01f) break;
          line.glyphs.pop_back();
        }
        // Measured again after the cut, because OnFill aligns the line by this width.
        line.width = 0;
        if (!line.glyphs.empty()) {
          const auto* g = font->GetGlyph(line.glyphs.back().ch, size);
          line.width = line.glyphs.back().x + (g ? g->advance : 0);
        }
      }
      break;
    }
    case Overflow::ShrinkContent: {
      // Wrapping changes with the size, so each step down needs a full layout. Size 1 is accepted
      // even if the text still does not fit, and the line limit is then applied by cutting.
      for (size = finalSize_; size >= 1; --size) {
        lines_ = layout(size, static_cast<float>(width));
        bool fits = (maxLines == 0 || lines_.size() <= maxLines) &&
                    blockHeight(size, lines_.size()) <= height + 0.01f &&
                    widest(lines_) <= width + 0.01f;
        if (fits || size == 1) break;
      }
      size = std::max(1, size);
      limit(lines_);
      break;
    }
  }
  finalSize_ = size;
  printed_ = {widest(lines_), blockHeight(size, lines_.size())};
  lineHeight_ = font->LineHeight(size);
  ascender_ = font->Ascender(size);
  key_ = MakeKey();
}

Vector2 UILabel::PrintedSize() {
  ProcessText();
  return printed_;
}

int UILabel::FinalFontSize() {
  ProcessText();
  return finalSize_;
}

std::vector<std::string> UILabel::PrintedLines() {
  ProcessText();
  std::vector<std::string> out;
  for (const auto& line : lines_) {
    std::string s;
    for (const auto& g : line.glyphs) {
      char32_t c = g.ch;
      // Writes UTF-8 from the laid-out glyphs, so clamped letters are missing here too: U+20AC
      // becomes E2 82 AC.
      if (c < 0x80) {
        s += static_cast<char>(c);
      } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    out.push_back(s);
  }
  return out;
}

int UILabel::PrintedGlyphCount() {
  ProcessText();
  int n = 0;
  for (const auto& l : lines_) n += static_cast<int>(l.glyphs.size());
  return n;
}

void UILabel::Update() {
  // Keeps a resizing label's size current even if nobody asks for it; with unchanged inputs this
  // costs one key comparison.
  ProcessText();
}

void UILabel::MakePixelPerfect() {
  // Laid out first, so the base class works on the size the text gives.
  ProcessText();
  UIWidget::MakePixelPerfect();
}

std::shared_ptr<Texture> UILabel::MainTexture() const {
  // The atlas the last filled geometry took its uvs from; null until a fill has had lines to draw.
  return lastAtlas_;
}

void UILabel::OnFill(UIGeometry& g, const UIFillContext& ctx) {
  ProcessText();
  auto font = Font();
  if (!font || lines_.empty()) return;
  // Font size 16 at pixel scale 1.5 is rasterised at 24, and k = 16 / 24 brings bitmap pixels back
  // to UI units.
  int rs = std::max(1, static_cast<int>(std::lround(finalSize_ * ctx.pixelScale)));
  float k = static_cast<float>(finalSize_) / rs;
  // Every glyph is requested before the atlas is fetched, because adding one can replace the atlas
  // with a larger one and the uvs below divide by its size.
  for (const auto& line : lines_)
    for (const auto& gl : line.glyphs) font->GetGlyph(gl.ch, rs);
  auto atlas = font->Atlas(rs);
  lastAtlas_ = atlas;
  float aw = static_cast<float>(atlas->Width()), ah = static_cast<float>(atlas->Height());
  float ps = ctx.pixelScale > 0 ? ctx.pixelScale : 1;
  // Rounds to whole screen pixels: at scale 2, 10.3 becomes 21 / 2 = 10.5.
  auto snap = [ps](float v) { return std::round(v * ps) / ps; };

  Vector4 d = DrawingDimensions();
  Vector2 po = PivotOffset();
  float blockH = printed_.y;
  // The pivot decides where the block sits: at the top edge, on the bottom edge, or centred. A
  // block of 40 centred in 0 to 100 has its top at 70.
  float top = po.y >= 1 ? d.w : (po.y <= 0 ? d.y + blockH : (d.y + d.w) * 0.5f + blockH * 0.5f);
  Alignment align = alignment;
  if (align == Alignment::Automatic)
    align = po.x <= 0 ? Alignment::Left : (po.x >= 1 ? Alignment::Right : Alignment::Center);

  std::vector<Vector2> offsets;
  Vector2 e = effectDistance;
  if (effectStyle == Effect::Shadow) offsets = {{e.x, -e.y}};
  if (effectStyle == Effect::Outline || effectStyle == Effect::Outline8)
    offsets = {{e.x, -e.y}, {-e.x, e.y}, {e.x, e.y}, {-e.x, -e.y}};
  // Each offset repeats all the quads, so Outline8 emits the text nine times.
  if (effectStyle == Effect::Outline8)
    offsets.insert(offsets.end(), {{e.x, 0}, {-e.x, 0}, {0, e.y}, {0, -e.y}});

  auto emit = [&](Vector2 off, bool effect) {
    for (size_t i = 0; i < lines_.size(); ++i) {
      const auto& line = lines_[i];
      float baseline = snap(top - i * (lineHeight_ + spacingY) - ascender_);
      float lx =
          align == Alignment::Left
              ? d.x
              : (align == Alignment::Right ? d.z - line.width : (d.x + d.z - line.width) * 0.5f);
      lx = snap(lx);
      for (const auto& gl : line.glyphs) {
        const UIFont::Glyph* fg = font->GetGlyph(gl.ch, rs);
        // Characters without a bitmap, such as spaces, need no quad; their advance is already in
        // the next glyph's x.
        if (!fg || fg->width == 0 || fg->height == 0) continue;
        float x0 = lx + gl.x + fg->bearingX * k + off.x;
        float y1 = baseline + fg->bearingY * k + off.y;
        float x1 = x0 + fg->width * k, y0 = y1 - fg->height * k;
        Color c = gl.color;
        // Multiplied by the letter's own alpha, so the effect fades with it.
        if (effect)
          c = Color(effectColor.r, effectColor.g, effectColor.b, effectColor.a * gl.color.a);
        g.AddRect(x0, y0, x1, y1, fg->atlasX / aw, ImageV(fg->atlasY / ah),
                  (fg->atlasX + fg->width) / aw, ImageV((fg->atlasY + fg->height) / ah), c);
      }
    }
  };
  // Effects go in first, so the text's triangles come later in the index order and cover them.
  for (Vector2 off : offsets) emit(off, true);
  emit({0, 0}, false);
}

}  // namespace engine::ui
