#pragma once
// Players' pictures, kept in memory by address and in the picture cache: the folder "Images" of
// the persistent data folder, one file per picture named "texture2D." and a number (never from
// the address): the address length (7 bits a byte, lowest first), the address, the PNG length
// (signed 32-bit little-endian) and the PNG bytes. Pictures are refused when they are not PNG,
// truncated, over 2 MB or over 1024 x 1024.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Png.h"
#include "engine/render/Texture.h"

using Picture = std::shared_ptr<engine::Texture>;

// A picture for widgets from decoded pixels.
Picture MakePicture(const engine::PngImage& img);

class ImageManager {
 public:
  static constexpr size_t kMaxPngBytes = 2u << 20;
  static constexpr int kMaxSide = 1024;
  static constexpr size_t kMaxAddress = 8192;

  static ImageManager& Instance();

  bool ContainsKey(const std::string& address) const;
  Picture GetTexture(const std::string& address) const;
  // Adds and saves a new address; false when the file could not be written.
  bool Add(const std::string& address, Picture picture, std::string_view png);
  bool Save(const std::string& address, std::string_view png, int number);
  void Load();
  int Count() const { return static_cast<int>(loaderDict.size()); }

  static std::string Folder();
  // A picture from PNG bytes within the limits, or nothing (with the reason).
  static std::optional<engine::PngImage> Decode(std::string_view png, std::string& error);
  // The file's bytes for an address and PNG data.
  static std::string Encode(const std::string& address, std::string_view png);
  // Reads one cache file's bytes: the address and the PNG data, or nothing when damaged.
  static std::optional<std::pair<std::string, std::string>> ReadFile(std::string_view bytes);

 private:
  int NextNumber() const;
  std::map<std::string, Picture> loaderDict;
};

// One fetch of a picture through the request layer's transport: http and https only.
class ImageDownloader {
 public:
  using Handler = std::function<void(bool ok, ImageDownloader& downloader)>;
  ImageDownloader(std::string url, Handler onComplete, float timeout);
  // Starts the fetch; the handler is called once (or never without an address).
  void Download();
  // Once a frame: reports a time-out once.
  void Tick(double realNow);
  bool Done() const { return done; }

  std::string url;
  Picture image;
  float _timeout = 0;

 private:
  void Complete(bool ok);
  Handler onDownloadComplete;
  double startedAt = 0;
  bool started = false;
  bool done = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// The picture downloads under way, run by the request layer's host: each with a 60 s
// time-out. A pass over several pictures starts one download a frame.
class PictureDownloads {
 public:
  static PictureDownloads& Instance();
  // Starts one download now.
  void Start(const std::string& url, std::function<void(bool ok)> done, float timeout = 60);
  // Queues downloads, started one a frame.
  void Queue(const std::string& url, std::function<void(bool ok)> done);
  // Once a frame: starts the next queued download and reports time-outs.
  void Tick(double realNow);
  size_t Running() const { return running.size(); }
  size_t Waiting() const { return waiting.size(); }

 private:
  std::vector<std::unique_ptr<ImageDownloader>> running;
  std::vector<std::pair<std::string, std::function<void(bool)>>> waiting;
};

namespace NameTools {
std::string SetRandomName();
int GetHeadID();
std::string GetHeadSprite(int id);
}  // namespace NameTools
