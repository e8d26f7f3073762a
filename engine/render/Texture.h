#pragma once
// An image in memory, uploaded to the GPU by the drawing back end when it changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };
// How texture coordinates outside 0..1 read (named apart from the animation wrap modes).
enum class TextureWrapMode { Clamp, Repeat };

class Texture {
 public:
  // channels: 1 (coverage, e.g. a glyph atlas) or 4 (straight RGBA).
  Texture(int width, int height, int channels, std::string name = {});
  // PNG by resource path ("Atlases/UIAtlas" finds assets/Atlases/UIAtlas.png); null and an
  // error log when missing or damaged. The file is checked now and decoded on first use.
  static std::shared_ptr<Texture> Load(std::string_view resourcePath);
  // A 2x2 magenta and black checker, shown where an image is missing.
  static std::shared_ptr<Texture> Placeholder();
  static std::shared_ptr<Texture> White();

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Channels() const { return channels_; }
  // An image from a file is decoded here when first asked for, and again if its pixels were
  // let go.
  std::vector<uint8_t>& Pixels();
  const std::vector<uint8_t>& Pixels() const;
  // Call after editing pixels; the back end uploads again. An edited image no longer matches
  // its file, so its pixels are kept from then on.
  void MarkChanged() {
    if (released_) ReadBack();
    ++version_;
    sourceFile_.clear();
  }
  uint64_t Version() const { return version_; }
  // Frees the pixels of an image that came unedited from a file, once the drawing back end
  // holds its own copy; Pixels() reads them back from the file when asked. Nothing for an image
  // made or edited in code.
  void ReleasePixels();
  bool PixelsHeld() const { return !released_; }
  // An image whose pixels were let go gives its rows straight from its file, at most
  // rowsPerStrip at a time, without holding them (a back end copies a large image to the GPU
  // with no second whole copy in memory). False when its pixels are held, or when the file can
  // no longer be read as it was (then Pixels() says why and gives a blank image).
  bool ReadStrips(int rowsPerStrip,
                  const std::function<void(int firstRow, int rows, const uint8_t* pixels)>& strip)
      const;

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  // Owned by the drawing back end.
  uint32_t gpuHandle = 0;
  uint64_t gpuVersion = 0;

 private:
  void ReadBack() const;

  std::string name_;
  int width_, height_, channels_;
  mutable std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  mutable std::string sourceFile_;  // the file the pixels match; empty once edited or made in code
  mutable bool released_ = false;
};

}  // namespace engine
