#pragma once
// A text label. Overflow decides what happens when the text does not fit the widget:
//   ShrinkContent  the font size shrinks until it fits
//   ClampContent   lines (or, on one line, letters) that do not fit are left out
//   ResizeFreely   the widget takes the text's size (lines break only at new lines)
//   ResizeHeight   the width stays, lines wrap and the height follows
// With supportEncoding the colour tags of UIText are read; text from outside must pass
// through UIText::Escape first.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIText.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

class UIFont;

class UILabel : public UIWidget {
  ENGINE_COMPONENT(UILabel)

 public:
  ENGINE_NESTED_ENUM(Overflow, int, ShrinkContent, ClampContent, ResizeFreely, ResizeHeight)
  ENGINE_NESTED_ENUM(Alignment, int, Automatic, Left, Center, Right)
  ENGINE_NESTED_ENUM(Effect, int, None, Shadow, Outline, Outline8)
  ENGINE_NESTED_ENUM(FontStyle, int, Normal, Bold)

  std::string text;
  std::string fontName = "DejaVuSans";
  FontStyle fontStyle = FontStyle::Normal;  // Bold uses "<fontName>-Bold"
  int fontSize = 16;
  Alignment alignment = Alignment::Automatic;
  Overflow overflowMethod = Overflow::ShrinkContent;
  int spacingX = 0;
  int spacingY = 0;
  int maxLineCount = 0;  // 0: no limit
  bool multiLine = true;
  bool supportEncoding = true;
  bool useKerning = true;
  Effect effectStyle = Effect::None;
  Color effectColor = Color::Black();
  Vector2 effectDistance{1, 1};

  template <class A>
  void Fields(A& a) {
    UIWidget::Fields(a);
    a("text", text);
    a("font", fontName);
    a("fontStyle", fontStyle);
    a("fontSize", fontSize);
    a("alignment", alignment);
    a("overflow", overflowMethod);
    a("spacingX", spacingX);
    a("spacingY", spacingY);
    a("maxLineCount", maxLineCount);
    a("multiLine", multiLine);
    a("supportEncoding", supportEncoding);
    a("useKerning", useKerning);
    a("effectStyle", effectStyle);
    a("effectColor", effectColor);
    a("effectDistance", effectDistance);
  }

  void SetText(std::string t) { text = std::move(t); }
  // Lays the text out when anything it depends on changed (resizing the widget if its overflow
  // says so).
  void ProcessText();
  // Size of the printed text in UI units, and the font size actually used.
  Vector2 PrintedSize();
  int FinalFontSize();
  // The text as printed, without tags, one entry per line.
  std::vector<std::string> PrintedLines();
  // The glyphs shown: a clamped label leaves some out.
  int PrintedGlyphCount();
  std::shared_ptr<UIFont> Font() const;

  void Update() override;
  void MakePixelPerfect() override;
  std::shared_ptr<Texture> MainTexture() const override;
  void OnFill(UIGeometry& g, const UIFillContext& ctx) override;

 private:
  struct Key {
    std::string text, font;
    int style, size, width, height, overflow, sx, sy, maxLines;
    bool multiLine, encoding, kerning;
    Color color;
    bool operator==(const Key&) const = default;
  };
  Key MakeKey() const;
  Key key_{};
  bool processed_ = false;
  std::vector<UIText::Line> lines_;
  int finalSize_ = 16;
  Vector2 printed_;
  float lineHeight_ = 0, ascender_ = 0;
  mutable std::shared_ptr<UIFont> font_;
  mutable std::string fontKey_;
  mutable std::shared_ptr<Texture> lastAtlas_;
};

}  // namespace engine::ui
