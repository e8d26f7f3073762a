// A PNG header may claim any size: the reader refuses an image too large before it takes any
// memory for its pixels, and names the size.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/support/WorldFixture.h"

namespace {

uint32_t Crc(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
  std::string body = type + data;
  return Be32(static_cast<uint32_t>(data.size())) + body + Be32(Crc(body));
}

// Signature, a whole IHDR chunk (8-bit RGBA) and a first IDAT chunk far too short for it.
std::string HeaderOnly(uint32_t w, uint32_t h) {
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         Chunk("IHDR", Be32(w) + Be32(h) + std::string("\x08\x06\x00\x00\x00", 5)) +
         Chunk("IDAT", std::string("\x78\x9c", 2));
}

TEST(PngTest, AClaimedSizeTooLargeIsRefusedBeforeAllocating) {
  struct Case {
    uint32_t w, h;
    const char* error;
  };
  const Case cases[] = {
      {16384, 16384, "image size out of range (16384x16384)"},  // 1 GB of RGBA
      {8193, 16, "image size out of range (8193x16)"},
      {8192, 4096, "image size out of range (8192x4096)"},  // each side fits, not the total
      {4096, 4096, nullptr},                                // allowed: fails on the missing data
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    std::string error;
    EXPECT_FALSE(engine::DecodePng(HeaderOnly(c.w, c.h), error));
    if (c.error)
      EXPECT_EQ(error, c.error);
    else
      EXPECT_EQ(error.find("out of range"), std::string::npos) << error;
  }
}

// A texture is checked when loaded and decoded later, so the check refuses what decoding would.
TEST(PngTest, TheCheckWithoutDecodingRefusesWhatDecodingWould) {
  const std::string sig("\x89PNG\r\n\x1a\n", 8);
  auto header = [](uint32_t w, uint32_t h) {
    return Chunk("IHDR", Be32(w) + Be32(h) + std::string("\x08\x06\x00\x00\x00", 5));
  };
  const uint8_t px[2 * 3 * 4] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(engine::WritePngFile(dir.File("good.png"), 2, 3, 4, px, error)) << error;
  std::string good = *engine::Files::ReadAll(dir.File("good.png"));
  std::string flipped = good;
  flipped[good.size() - 20] ^= 0x10;  // inside the picture data
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;  // null: accepted
  };
  const Case cases[] = {
      {"a whole file", good, nullptr},
      {"a flipped bit", flipped, "a chunk's checksum does not match"},
      {"cut short", good.substr(0, good.size() - 12), "file is truncated"},
      {"no picture data", sig + header(2, 2) + Chunk("IEND", ""), "no picture data"},
      {"too large", sig + header(16384, 16384) + Chunk("IDAT", "x") + Chunk("IEND", ""),
       "image size out of range (16384x16384)"},
      {"not a PNG", "GIF89a and more", "not a PNG file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Files::WriteAtomic(dir.File("t.png"), c.bytes);
    error.clear();
    auto checked = engine::CheckPngFile(dir.File("t.png"), error);
    auto decoded = engine::ReadPngFile(dir.File("t.png"), error);
    EXPECT_EQ(checked.has_value(), c.error == nullptr) << error;
    EXPECT_EQ(decoded.has_value(), c.error == nullptr);
    if (!c.error) {
      EXPECT_EQ(checked->width, 2);
      EXPECT_EQ(checked->height, 3);
      EXPECT_EQ(checked->channels, 4);
      EXPECT_TRUE(checked->pixels.empty());
      continue;
    }
    std::string why;
    engine::CheckPngFile(dir.File("t.png"), why);
    EXPECT_EQ(why, c.error);
  }
}

// RGBA rows written interlaced, which the game's own writer never does.
bool WriteInterlaced(const std::string& path, int w, int h, const std::vector<uint8_t>& px) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  for (int y = 0; y < h; ++y) rows.push_back(const_cast<png_bytep>(px.data()) + y * w * 4);
  bool ok = !setjmp(png_jmpbuf(png));
  if (ok) {
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ok;
}

// A large image is decoded a strip of rows at a time: together the strips are the image as a
// whole decode gives it, each at its place; a file that no longer matches gives nothing.
TEST(PngTest, StripsOfRowsMakeUpTheWholeImage) {
  const int w = 3, h = 150;
  std::vector<uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.insert(px.end(), {static_cast<uint8_t>(y), static_cast<uint8_t>(x * 80),
                           static_cast<uint8_t>(255 - y), 255});
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(engine::WritePngFile(dir.File("plain.png"), w, h, 4, px.data(), error)) << error;
  ASSERT_TRUE(WriteInterlaced(dir.File("interlaced.png"), w, h, px));
  std::string damaged = *engine::Files::ReadAll(dir.File("plain.png"));
  damaged[damaged.size() - 20] ^= 0x10;  // inside the picture data
  engine::Files::WriteAtomic(dir.File("damaged.png"), damaged);

  engine::PngImage want;
  want.width = w;
  want.height = h;
  engine::PngImage shorter = want;
  shorter.height = h - 1;
  struct Case {
    const char* file;
    engine::PngImage want;
    bool ok;
    std::vector<int> strips;  // the first row of each
  };
  const Case cases[] = {
      {"plain.png", want, true, {0, 64, 128}},
      {"interlaced.png", want, true, {0}},  // its rows are complete only at the end: one strip
      {"plain.png", shorter, false, {}},    // the file changed: nothing is given
      {"damaged.png", want, false, {0, 64, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(c.ok ? "" : ", refused"));
    std::vector<uint8_t> got(px.size(), 0);
    std::vector<int> firsts;
    error.clear();
    bool ok = engine::ReadPngFileInStrips(
        dir.File(c.file), c.want, 64,
        [&](int y, int rows, const uint8_t* p) {
          firsts.push_back(y);
          ASSERT_LE(y + rows, h);
          std::copy(p, p + rows * w * 4, got.begin() + y * w * 4);
        },
        error);
    EXPECT_EQ(ok, c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(firsts, c.strips);
      EXPECT_EQ(got, px);
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_LE(firsts.size(), c.strips.size());
    }
  }
}

}  // namespace
