/*
 * Reads, checks and writes PNG files through libpng, giving 8-bit rows of one grey channel or
 * RGBA. libpng reports errors by a long jump, so each stage that calls it has its own setjmp and
 * returns false, while the calling function owns the buffers, frees the libpng structs and turns
 * the failure into text. Reading runs signature, header, then rows; the header stage fixes the row
 * size that the buffers are made from.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/core/Files.h"

namespace engine {

namespace {

// Views the caller's bytes without owning them, so they must outlive the libpng read struct.
struct ReadCursor {
  std::string_view data;
  size_t pos = 0;
};

struct ErrorSink {
  std::string message;
};

// libpng requires that its error handler never returns. The message is stored first, in an object
// that belongs to a frame the jump does not leave.
void OnError(png_structp png, png_const_charp msg) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  if (sink) sink->message = msg ? msg : "unknown error";
  png_longjmp(png, 1);
}

// Warnings are dropped; with no handler given, libpng would use its own, which prints them.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* c = static_cast<ReadCursor*>(png_get_io_ptr(png));
  // libpng expects exactly n bytes and has no way to be told of fewer, so a short read must be an
  // error. At position 90 of 100, a request for 20 stops here.
  if (c->pos + n > c->data.size()) png_error(png, "file is truncated");
  std::memcpy(out, c->data.data() + c->pos, n);
  c->pos += n;
}

void WriteBytes(png_structp png, png_bytep in, png_size_t n) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(in), n);
}

// Output goes to a string, so there is nothing to flush. Passing null instead would select
// libpng's default, which treats the io pointer as a FILE.
void FlushNothing(png_structp) {}

// The functions that call setjmp hold no object with a destructor, so a jump leaks nothing.
bool ReadHeader(png_structp png, png_infop info, ReadCursor& cursor, bool keepGrey, int& width,
                int& height, int& channels) {
  // A jump target is valid only while the function that set it is running, so every later stage
  // sets it again.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &cursor, ReadBytes);
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  int type = png_get_color_type(png, info);
  int depth = png_get_bit_depth(png, info);
  // Refused before any pixel memory is taken: a header may claim any size.
  if (w == 0 || h == 0 || w > kMaxPngSide || h > kMaxPngSide ||
      static_cast<uint64_t>(w) * h > kMaxPngPixels) {
    static thread_local char msg[96];
    std::snprintf(msg, sizeof msg, "image size out of range (%ux%u)", static_cast<unsigned>(w),
                  static_cast<unsigned>(h));
    png_error(png, msg);
  }
  // Grey with a tRNS chunk has transparency, so it is not kept as one channel and becomes RGBA
  // like the rest.
  bool grey = (type == PNG_COLOR_TYPE_GRAY) && !png_get_valid(png, info, PNG_INFO_tRNS);
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  channels = 4;
  if (grey && keepGrey) {
    channels = 1;
  } else {
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Opaque colour gets a fourth byte of 255. A palette picture without transparency thus goes
    // from index to RGB to RGBA.
    if (!(type & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  // Applies the conversions chosen above to info, so it must follow them and precede the row size
  // test.
  png_read_update_info(png, info);
  // Callers size their buffers as width times channels, 400 bytes for 100 RGBA pixels. A longer
  // row from libpng would write past the end, so any difference is refused.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * channels)
    png_error(png, "unexpected row layout");
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The CRC-32 used by PNG chunks, one table lookup per byte. Start with crc 0; because of the
// inversion on entry and exit, an earlier result can be passed in to continue over more data.
uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

// Reads a big-endian number: bytes 0, 0, 1, 2 give 258. Widening before the shift keeps a high
// first byte out of a signed int's sign bit.
uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Every chunk after the signature, each with a matching checksum, up to an end chunk.
const char* CheckChunks(std::string_view bytes) {
  // Needs at least the 8 signature bytes, which IsPng has confirmed; otherwise the first
  // subtraction below would wrap.
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t pos = 8;
  bool pictureData = false;
  while (true) {
    // A chunk takes at least 12 bytes: length, type and checksum of 4 each. Comparing with what
    // remains, rather than adding length to pos, keeps a huge length from overflowing.
    if (bytes.size() - pos < 12) return "file is truncated";
    uint32_t length = Be32(b + pos);
    if (length > bytes.size() - pos - 12) return "file is truncated";
    const uint8_t* type = b + pos + 4;
    // The checksum covers the type and the data but not the length field.
    if (Crc32(type, 4 + static_cast<size_t>(length), 0) != Be32(type + 4 + length))
      return "a chunk's checksum does not match";
    pictureData = pictureData || std::memcmp(type, "IDAT", 4) == 0;
    if (std::memcmp(type, "IEND", 4) == 0) return pictureData ? nullptr : "no picture data";
    // A first chunk with 13 data bytes moves pos from 8 to 33. Each step is at least 12, so the
    // loop ends.
    pos += 12 + static_cast<size_t>(length);
  }
}

bool ReadRows(png_structp png, png_infop info, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  // Reads on to the end chunk, so damage after the last row also fails.
  png_read_end(png, info);
  return true;
}

// Row by row into one strip's buffer; an interlaced image comes whole (its rows are only
// complete after the last pass), so `buffer` holds every row then.
bool ReadStrips(png_structp png, png_infop info, int height, size_t stride, int rowsPerStrip,
                uint8_t* buffer, png_bytep* rows, const PngStrip* strip) {
  if (setjmp(png_jmpbuf(png))) return false;
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    png_read_image(png, rows);
    (*strip)(0, height, buffer);
  } else {
    // The last strip may be shorter: 10 rows in strips of 4 arrive as 4, 4 and 2, at y = 0, 4 and
    // 8. The buffer is reused, so the callback must finish with the rows before returning. It may
    // have received strips even when a later error makes the whole read fail.
    for (int y = 0; y < height; y += rowsPerStrip) {
      int n = height - y < rowsPerStrip ? height - y : rowsPerStrip;
      for (int i = 0; i < n; ++i) png_read_row(png, buffer + stride * i, nullptr);
      (*strip)(y, n, buffer);
    }
  }
  png_read_end(png, info);
  return true;
}

bool EncodeInto(png_structp png, png_infop info, std::string& out, int width, int height,
                int channels, const uint8_t* pixels) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, WriteBytes, FlushNothing);
  int type = channels == 1 ? PNG_COLOR_TYPE_GRAY
                           : (channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA);
  png_set_IHDR(png, info, width, height, 8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);  // pictures are taken while the game runs: favour speed
  png_write_info(png, info);
  // Rows are taken top to bottom with no padding between them, so pixels must hold width * height
  // * channels bytes.
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width * channels));
  png_write_end(png, nullptr);
  return true;
}

bool IsPng(std::string_view bytes, std::string& error) {
  // The length goes first because png_sig_cmp reads 8 bytes; it returns nonzero when they differ.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8)) {
    error = "not a PNG file";
    return false;
  }
  return true;
}

// The header and, when asked, every row; the signature is checked by the caller.
std::optional<PngImage> Read(std::string_view bytes, std::string& error, bool keepGrey,
                             bool withPixels) {
  // sink, cursor and the image live in this function, which has no setjmp of its own. A jump lands
  // in a helper and this function returns normally, so their destructors run.
  ErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  if (!png) {
    error = "out of memory";
    return std::nullopt;
  }
  png_infop info = png_create_info_struct(png);
  ReadCursor cursor{bytes, 0};
  PngImage img;
  bool ok = info && ReadHeader(png, info, cursor, keepGrey, img.width, img.height, img.channels);
  if (ok && withPixels) {
    size_t stride = static_cast<size_t>(img.width) * img.channels;
    img.pixels.assign(stride * img.height, 0);
    std::vector<png_bytep> rows(img.height);
    for (int y = 0; y < img.height; ++y) rows[y] = img.pixels.data() + stride * y;
    ok = ReadRows(png, info, rows.data());
  }
  // Reached on success and failure alike. info is null when its creation failed, and then there is
  // none to free.
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) {
    error = sink.message.empty() ? "damaged PNG" : sink.message;
    return std::nullopt;
  }
  return img;
}

std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
  auto bytes = Files::ReadAll(path);
  if (!bytes) error = "cannot read " + path;
  return bytes;
}

}  // namespace

std::optional<PngImage> DecodePng(std::string_view bytes, std::string& error, bool keepGrey) {
  if (!IsPng(bytes, error)) return std::nullopt;
  return Read(bytes, error, keepGrey, true);
}

std::optional<PngImage> ReadPngFile(const std::string& path, std::string& error, bool keepGrey) {
  auto bytes = ReadFile(path, error);
  if (!bytes) return std::nullopt;
  return DecodePng(*bytes, error, keepGrey);
}

// Tests checksums and header without unpacking the picture, so the result has its size and
// channels but no pixels. Bad compressed data under a matching checksum shows only when the rows
// are read.
std::optional<PngImage> CheckPngFile(const std::string& path, std::string& error, bool keepGrey) {
  auto bytes = ReadFile(path, error);
  if (!bytes || !IsPng(*bytes, error)) return std::nullopt;
  if (const char* fault = CheckChunks(*bytes)) {
    error = fault;
    return std::nullopt;
  }
  return Read(*bytes, error, keepGrey, false);
}

bool ReadPngFileInStrips(const std::string& path, const PngImage& want, int rowsPerStrip,
                         const PngStrip& strip, std::string& error) {
  auto bytes = ReadFile(path, error);
  if (!bytes || !IsPng(*bytes, error)) return false;
  ErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  ReadCursor cursor{*bytes, 0};
  PngImage img;
  // A wanted single channel asks for grey to be kept; otherwise the picture is widened to RGBA, as
  // in the read that produced want.
  bool ok = info && ReadHeader(png, info, cursor, want.channels == 1, img.width, img.height,
                               img.channels);
  bool matches = ok && img.width == want.width && img.height == want.height &&
                 img.channels == want.channels;
  if (matches) {
    size_t stride = static_cast<size_t>(img.width) * img.channels;
    bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // A strip of 0 rows would never advance the loop in ReadStrips.
    int perStrip = std::max(1, rowsPerStrip);
    // With 400 bytes a row and strips of 64, a 1000-row picture needs 25,600 bytes, but 400,000
    // when interlaced.
    std::vector<uint8_t> buffer(stride * (interlaced ? img.height : std::min(perStrip, img.height)));
    std::vector<png_bytep> rows;
    if (interlaced)
      for (int y = 0; y < img.height; ++y) rows.push_back(buffer.data() + stride * y);
    ok = ReadStrips(png, info, img.height, stride, perStrip, buffer.data(), rows.data(), &strip);
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  // Only a readable header that disagrees with want counts as changed; a failed read keeps
  // libpng's message below.
  if (ok && !matches) {
    error = "its size changed";
    return false;
  }
  if (!ok) {
    error = sink.message.empty() ? "damaged PNG" : sink.message;
    return false;
  }
  return true;
}

bool WritePngFile(const std::string& path, int width, int height, int channels,
                  const uint8_t* pixels, std::string& error) {
  if (width <= 0 || height <= 0 || !pixels || (channels != 1 && channels != 3 && channels != 4)) {
    error = "nothing to write";
    return false;
  }
  ErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  std::string out;
  // The whole file is encoded in memory first, so an encoding error leaves whatever is at path
  // untouched.
  bool ok = info && EncodeInto(png, info, out, width, height, channels, pixels);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) {
    error = sink.message.empty() ? "PNG encoding failed" : sink.message;
    return false;
  }
  if (!Files::WriteAtomic(path, out)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
