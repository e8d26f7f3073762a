/*
 * Opens fonts through FreeType and renders glyphs on demand into one atlas per pixel size.
 * UIFont::Get shares a font by name from a cache that also remembers failures. Size sets the pixel
 * size on the font's single face, so it runs before glyphs, metrics or kerning are read from it.
 * GetGlyph finds room with Place and calls Grow when there is none; growing replaces the texture,
 * so a caller should fetch Atlas after the glyphs it needs exist.
 */
#include "engine/ui/UIFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace engine::ui {

namespace {
FT_Library Library() {
  // Started on first use and tried once. After a failure the null stays, and each later attempt to
  // open a font fails.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      Log::Error("FreeType could not be initialised");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

struct FontCache {
  std::map<std::string, std::shared_ptr<UIFont>, std::less<>> open;
  std::set<std::string, std::less<>> missing;
};
FontCache& Fonts() {
  static FontCache c;
  return c;
}

// Small to start: most sizes hold a few glyphs, and an atlas doubles as it fills.
constexpr int kInitialAtlas = 64;
constexpr int kMaxAtlas = 4096;
}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      // A stray continuation byte or an impossible lead byte costs one replacement character, and
      // decoding goes on at the next byte.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut short by the end of the text gives one replacement character for the whole
    // tail.
    if (extra > 0 && i + extra >= s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 41 = 233,
      // which is é.
      cp = (cp << 6) | (n & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so the byte that broke the sequence is read on its own: C3
      // 41 gives a replacement character and then A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::shared_ptr<UIFont> UIFont::Get(std::string_view name) {
  FontCache& c = Fonts();
  if (auto it = c.open.find(name); it != c.open.end()) return it->second;
  if (c.missing.count(name)) return nullptr;
  std::string file = Files::Join(Application::DataPath(), "Fonts/" + std::string(name) + ".ttf");
  FT_Library lib = Library();
  FT_Face face = nullptr;
  // FT_New_Face comes last, so on failure no face is open and nothing needs freeing.
  if (!lib || name.find("..") != std::string_view::npos || !Files::Exists(file) ||
      FT_New_Face(lib, file.c_str(), 0, &face) != 0) {
    Log::Error("UI font '" + std::string(name) + "' could not be opened from Fonts/" +
               std::string(name) + ".ttf");
    // Keeps a font that failed from being tried and logged again until ClearCache.
    c.missing.insert(std::string(name));
    return nullptr;
  }
  std::shared_ptr<UIFont> font(new UIFont());
  font->name_ = std::string(name);
  font->face_ = face;
  c.open[std::string(name)] = font;
  return font;
}

void UIFont::ClearCache() {
  // Fonts held elsewhere live on through their shared_ptr, and a later Get opens a new one beside
  // them.
  Fonts().open.clear();
  Fonts().missing.clear();
}

UIFont::~UIFont() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

UIFont::SizeData& UIFont::Size(int px) {
  // Sizes out of range share the entry at the limit: 0 uses 1 and 600 uses 512.
  px = std::clamp(px, 1, 512);
  FT_Face face = static_cast<FT_Face>(face_);
  // The face has one current size for all entries, so it is switched even when the entry exists
  // already; callers go on to load from it.
  if (currentSize_ != px) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    currentSize_ = px;
  }
  World* world = World::TryCurrent();
  long now = world ? world->FrameCount() : 0;
  auto [it, made] = sizes_.try_emplace(px);
  SizeData& s = it->second;
  // Must come before DropUnusedSizes, which could otherwise take the new entry for an old one and
  // erase it while s refers to it.
  s.lastUse = now;
  if (made) {
    DropUnusedSizes(now);
    // FreeType gives these in 64ths of a pixel, so 832 becomes 13.
    s.ascender = face->size->metrics.ascender / 64.0f;
    s.descender = face->size->metrics.descender / 64.0f;
    s.lineHeight = face->size->metrics.height / 64.0f;
    s.atlas = std::make_shared<Texture>(kInitialAtlas, kInitialAtlas, 1,
                                        name_ + "@" + std::to_string(px));
  }
  return s;
}

void UIFont::DropUnusedSizes(long now) {
  // Only other sizes go: a size asked for this frame is in use.
  std::erase_if(sizes_, [now](const auto& e) { return now - e.second.lastUse > kKeepFrames; });
}

bool UIFont::Place(SizeData& s, int w, int h, int& x, int& y) {
  int aw = s.atlas->Width(), ah = s.atlas->Height();
  // Too wide even for an empty row with a pixel free on both sides.
  if (w + 2 > aw) return false;
  // Glyphs fill rows from left to right, a pixel apart. In an atlas 64 wide with penX at 50, a
  // width of 14 needs 65 and starts a new row at x = 1.
  if (s.penX + w + 1 > aw) {
    s.penX = 1;
    s.penY += s.rowHeight + 1;
    s.rowHeight = 0;
  }
  // The pen may have moved to a new row by now; the retry after Grow carries on from there.
  if (s.penY + h + 1 > ah) return false;
  x = s.penX;
  y = s.penY;
  s.penX += w + 1;
  s.rowHeight = std::max(s.rowHeight, h);
  return true;
}

void UIFont::Grow(SizeData& s) {
  const Texture& old = *s.atlas;
  int w = old.Width(), h = old.Height();
  int nw = w, nh = h;
  // The sides double in turn, height first: 64x64, 64x128, 128x128.
  if (h <= w)
    nh = h * 2;
  else
    nw = w * 2;
  auto bigger = std::make_shared<Texture>(nw, nh, 1, old.Name());
  bigger->filterMode = old.filterMode;
  // Glyphs keep their pixel positions, so stored atlasX and atlasY stay right. The copy goes row
  // by row because a new width changes where rows begin.
  for (int row = 0; row < h; ++row)
    std::memcpy(bigger->Pixels().data() + static_cast<size_t>(row) * nw,
                old.Pixels().data() + static_cast<size_t>(row) * w, static_cast<size_t>(w));
  // Rows keep going across the new width.
  s.atlas = bigger;
}

const UIFont::Glyph* UIFont::GetGlyph(char32_t ch, int px) {
  SizeData& s = Size(px);
  if (auto it = s.glyphs.find(ch); it != s.glyphs.end()) return &it->second;
  FT_Face face = static_cast<FT_Face>(face_);
  // Failures are not cached, so the next request tries again.
  if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  Glyph g;
  g.advance = slot->advance.x / 64.0f;
  g.bearingX = static_cast<float>(slot->bitmap_left);
  g.bearingY = static_cast<float>(slot->bitmap_top);
  g.width = static_cast<int>(slot->bitmap.width);
  g.height = static_cast<int>(slot->bitmap.rows);
  // A space has an advance but no bitmap; it is cached without taking room in the atlas.
  if (g.width > 0 && g.height > 0) {
    int x = 0, y = 0;
    while (!Place(s, g.width, g.height, x, y)) {
      if (s.atlas->Width() >= kMaxAtlas && s.atlas->Height() >= kMaxAtlas) {
        Log::Error("Glyph atlas of font '" + name_ + "' is full");
        return nullptr;
      }
      Grow(s);
    }
    g.atlasX = x;
    g.atlasY = y;
    auto& pixels = s.atlas->Pixels();
    int aw = s.atlas->Width();
    for (int row = 0; row < g.height; ++row) {
      // Bitmap rows lie pitch bytes apart, which need not equal the width.
      const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
      std::memcpy(pixels.data() + static_cast<size_t>(y + row) * aw + x, src,
                  static_cast<size_t>(g.width));
    }
    s.atlas->MarkChanged();
  }
  return &s.glyphs.emplace(ch, g).first->second;
}

float UIFont::Kerning(char32_t left, char32_t right, int px) {
  FT_Face face = static_cast<FT_Face>(face_);
  if (!FT_HAS_KERNING(face)) return 0;
  SizeData& s = Size(px);
  // The left character fills the upper half, so AV and VA are kept apart.
  uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  if (auto it = s.kerning.find(key); it != s.kerning.end()) return it->second;
  FT_Vector delta{0, 0};
  FT_UInt l = FT_Get_Char_Index(face, left), r = FT_Get_Char_Index(face, right);
  float k = 0;
  // Index 0 means the font lacks the character. Such pairs get no kerning, and the zero is cached
  // too.
  if (l && r && FT_Get_Kerning(face, l, r, FT_KERNING_DEFAULT, &delta) == 0) k = delta.x / 64.0f;
  s.kerning[key] = k;
  return k;
}

float UIFont::Ascender(int px) {
  return Size(px).ascender;
}
float UIFont::Descender(int px) {
  return Size(px).descender;
}
float UIFont::LineHeight(int px) {
  return Size(px).lineHeight;
}

void UIFont::Prepare(std::string_view utf8, int px) {
  // Any growth happens here, so an Atlas fetched afterwards already holds the glyphs that could be
  // made.
  for (char32_t c : DecodeUtf8(utf8)) GetGlyph(c, px);
}

std::shared_ptr<Texture> UIFont::Atlas(int px) {
  return Size(px).atlas;
}

}  // namespace engine::ui
