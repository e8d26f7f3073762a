#pragma once
// PNG reading and writing through libpng, which checks every chunk's checksum, so a damaged
// file is refused instead of decoded into garbage.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PngImage {
  int width = 0, height = 0;
  int channels = 4;             // 1 (grey) or 4 (RGBA)
  std::vector<uint8_t> pixels;  // rows top to bottom
};

// The largest image read: 8192 pixels a side and 16,777,216 pixels (64 MB of RGBA) in all.
inline constexpr uint32_t kMaxPngSide = 8192;
inline constexpr uint64_t kMaxPngPixels = 4096ull * 4096ull;

// Decodes to RGBA, or to one channel when the file is plain grey without alpha and keepGrey is
// set. Nothing (and error text) for anything libpng refuses.
std::optional<PngImage> DecodePng(std::string_view bytes, std::string& error,
                                  bool keepGrey = false);
std::optional<PngImage> ReadPngFile(const std::string& path, std::string& error,
                                    bool keepGrey = false);
// Checks a file as DecodePng would refuse it, without decoding the pixels: the signature, a
// usable header, every chunk's checksum and the end chunk. The image's size and channels as
// DecodePng would give them, with no pixels.
std::optional<PngImage> CheckPngFile(const std::string& path, std::string& error,
                                     bool keepGrey = false);
// Decodes a file as ReadPngFile would, a strip of at most rowsPerStrip rows at a time, so a large
// image never sits in memory whole: `strip` gets the first row, the number of rows and their
// pixels. The header is checked against `want` (size and channels) before any row is given.
// False, with error text, for anything ReadPngFile refuses or a header that does not match; the
// strips given before a fault are then all there is.
using PngStrip = std::function<void(int firstRow, int rows, const uint8_t* pixels)>;
bool ReadPngFileInStrips(const std::string& path, const PngImage& want, int rowsPerStrip,
                         const PngStrip& strip, std::string& error);
// Rows top to bottom, 1, 3 or 4 channels; written through a temporary file.
bool WritePngFile(const std::string& path, int width, int height, int channels,
                  const uint8_t* pixels, std::string& error);

}  // namespace engine
