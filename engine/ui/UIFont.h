#pragma once
// A TrueType font rasterised through FreeType into a single-channel glyph atlas per pixel size.
// Fonts are packaged under assets/Fonts/<Name>.ttf.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Texture;
}

namespace engine::ui {

class UIFont {
 public:
  struct Glyph {
    float advance = 0;
    float bearingX = 0, bearingY = 0;  // from the pen to the bitmap's left and top edges
    int width = 0, height = 0;         // bitmap size in pixels
    int atlasX = 0, atlasY = 0;        // bitmap position in the atlas (top-left origin)
  };

  // "DejaVuSans" opens assets/Fonts/DejaVuSans.ttf; kept once opened. Null, logged once,
  // when the file is missing or unreadable.
  static std::shared_ptr<UIFont> Get(std::string_view name);
  static void ClearCache();
  ~UIFont();

  const std::string& Name() const { return name_; }
  // Null for a character the font cannot draw even as its missing-glyph box.
  const Glyph* GetGlyph(char32_t ch, int pixelSize);
  float Kerning(char32_t left, char32_t right, int pixelSize);
  float Ascender(int pixelSize);
  float Descender(int pixelSize);  // negative
  float LineHeight(int pixelSize);
  // Rasterises the characters of a UTF-8 text ahead of use.
  void Prepare(std::string_view utf8, int pixelSize);
  // The glyph atlas of a size; replaced by a larger one when it fills up. A size nothing has
  // asked for in kKeepFrames frames is let go when another size is made (text drawn while it
  // grows or shrinks passes through many sizes); asked for again, it is rasterised anew.
  std::shared_ptr<Texture> Atlas(int pixelSize);
  static constexpr long kKeepFrames = 1200;
  int SizeCount() const { return static_cast<int>(sizes_.size()); }

 private:
  struct SizeData {
    float ascender = 0, descender = 0, lineHeight = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, float> kerning;
    std::shared_ptr<Texture> atlas;
    int penX = 1, penY = 1, rowHeight = 0;
    long lastUse = 0;  // the frame it was last asked for
  };
  UIFont() = default;
  SizeData& Size(int pixelSize);
  bool Place(SizeData& s, int w, int h, int& x, int& y);
  void Grow(SizeData& s);
  void DropUnusedSizes(long now);

  std::string name_;
  void* face_ = nullptr;  // FT_Face
  int currentSize_ = 0;
  std::map<int, SizeData> sizes_;
};

// UTF-8 to code points; bad bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::ui
