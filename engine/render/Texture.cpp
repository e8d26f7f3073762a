/*
 * Loads PNG images by resource path, shares them through a cache, and decodes their pixels on
 * demand. Load checks the file and records its size; ReadBack decodes the pixels when Pixels() is
 * first called, ReleasePixels drops them again, and ReadStrips streams them without keeping them.
 * Two fields carry that state: released_ says the pixels are absent, and sourceFile_ names the
 * file that can restore them.
 */
#include "engine/render/Texture.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Png.h"

namespace engine {

namespace {

// Keys are the paths as callers wrote them, so "Atlases/UIAtlas" and "Atlases/UIAtlas.png" are
// separate entries. Only loaded keeps its images alive.
struct TextureCache {
  std::unordered_map<std::string, std::shared_ptr<Texture>> loaded;
  // Images still in use when unused assets were let go: found again while something holds them,
  // freed with their last holder (a screen that was just closed may still be in the last
  // frame's drawing).
  std::unordered_map<std::string, std::weak_ptr<Texture>> held;
  bool handlerAdded = false;
};

TextureCache& TextureStore() {
  static TextureCache c;
  return c;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

// Negative sizes become 0 and a channel count other than 1 becomes 4, so Texture(2, 2, 3) starts
// with 16 zero bytes.
Texture::Texture(int width, int height, int channels, std::string name)
    : name_(std::move(name)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      channels_(channels == 1 ? 1 : 4) {
  pixels_.assign(static_cast<size_t>(width_) * height_ * channels_, 0);
}

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath) {
  TextureCache& c = TextureStore();
  std::string key(resourcePath);
  auto it = c.loaded.find(key);
  if (it != c.loaded.end()) return it->second;
  if (auto h = c.held.find(key); h != c.held.end()) {
    std::shared_ptr<Texture> tex = h->second.lock();
    c.held.erase(h);
    // The same object returns to the cache, with any GL handle it already has, so the image need
    // not be uploaded twice.
    if (tex) return c.loaded[key] = tex;
  }
  if (!c.handlerAdded) {
    c.handlerAdded = true;
    Resources::AddUnloadHandler([] {
      TextureCache& store = TextureStore();
      std::erase_if(store.held, [](const auto& e) { return e.second.expired(); });
      // A count above 1 means someone besides the cache holds the image. The weak reference has to
      // be stored before clear() drops the cache's own.
      for (auto& [path, tex] : store.loaded)
        if (tex.use_count() > 1) store.held[path] = tex;
      store.loaded.clear();
    });
  }
  std::optional<std::string> file;
  if (!EndsWith(key, ".png")) file = Resources::FindFile(key + ".png");
  if (!file) file = Resources::FindFile(key);
  if (!file) {
    Log::Error("Texture '" + key + "' was not found");
    return nullptr;
  }
  // Checked whole now, decoded when its pixels are first asked for: an image loaded for its size
  // or its sprite names, or drawn once and held by GL, costs no pixel memory of ours.
  std::string error;
  auto img = CheckPngFile(*file, error);
  if (!img) {
    Log::Error("Texture '" + key + "' cannot be read: " + error);
    return nullptr;
  }
  std::string name = key.substr(key.find_last_of('/') + 1);
  if (EndsWith(name, ".png")) name.resize(name.size() - 4);
  // Made at size 0 so that no pixels are allocated; the real size follows, and released_ makes the
  // first Pixels() call decode the file.
  auto tex = std::make_shared<Texture>(0, 0, img->channels, name);
  tex->width_ = img->width;
  tex->height_ = img->height;
  tex->sourceFile_ = *file;
  tex->released_ = true;
  c.loaded[key] = tex;
  return tex;
}

std::vector<uint8_t>& Texture::Pixels() {
  if (released_) ReadBack();
  return pixels_;
}

const std::vector<uint8_t>& Texture::Pixels() const {
  if (released_) ReadBack();
  return pixels_;
}

void Texture::ReleasePixels() {
  if (sourceFile_.empty() || released_) return;
  // Swapping with an empty vector gives the memory back; clear() would keep its capacity.
  std::vector<uint8_t>().swap(pixels_);
  released_ = true;
}

bool Texture::ReadStrips(
    int rowsPerStrip,
    const std::function<void(int firstRow, int rows, const uint8_t* pixels)>& strip) const {
  if (!released_ || sourceFile_.empty()) return false;
  PngImage want;
  want.width = width_;
  want.height = height_;
  want.channels = channels_;
  std::string error;
  return ReadPngFileInStrips(sourceFile_, want, rowsPerStrip, strip, error);
}

void Texture::ReadBack() const {
  // Cleared first, and on failure sourceFile_ is emptied too: the blank image then counts as one
  // made in code and the file is not tried again.
  released_ = false;
  std::string error;
  auto img = ReadPngFile(sourceFile_, error);
  size_t size = static_cast<size_t>(width_) * height_ * channels_;
  if (img && img->width == width_ && img->height == height_ && img->channels == channels_) {
    pixels_ = std::move(img->pixels);
    return;
  }
  Log::Error("Texture '" + name_ + "' cannot be read from " + sourceFile_ +
             (img ? std::string(": its size changed") : ": " + error));
  pixels_.assign(size, 0);  // blank, at the size everyone expects
  sourceFile_.clear();
}

std::shared_ptr<Texture> Texture::Placeholder() {
  static std::shared_ptr<Texture> t = [] {
    auto p = std::make_shared<Texture>(2, 2, 4, "Placeholder");
    const uint8_t px[16] = {255, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, 255};
    p->Pixels().assign(px, px + 16);
    p->filterMode = FilterMode::Point;
    p->wrapMode = TextureWrapMode::Repeat;
    return p;
  }();
  return t;
}

std::shared_ptr<Texture> Texture::White() {
  static std::shared_ptr<Texture> t = [] {
    auto p = std::make_shared<Texture>(1, 1, 4, "White");
    p->Pixels().assign(4, 255);
    return p;
  }();
  return t;
}

}  // namespace engine
