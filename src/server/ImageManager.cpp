/*
 * Fetches, checks and caches pictures by address. PictureDownloads starts an ImageDownloader,
 * whose answer goes through Decode and MakePicture into ImageManager::Add, which keeps it in
 * memory and writes a cache file. Load reads those files back through ReadFile and the same Decode
 * limits. PictureDownloads::Tick has to run every frame, since it starts queued downloads, reports
 * time-outs and frees finished downloaders. NameTools, separate from this, picks player names and
 * head icons.
 */
#include "src/server/ImageManager.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/server/NetworkRequest.h"

Picture MakePicture(const engine::PngImage& img) {
  auto t = std::make_shared<engine::Texture>(img.width, img.height, 4, "picture");
  if (img.channels == 4) {
    t->Pixels() = img.pixels;
  } else {
    // One byte per pixel is widened to four: grey 120 becomes 120, 120, 120, 255.
    t->Pixels().resize(img.pixels.size() * 4);
    for (size_t i = 0; i < img.pixels.size(); ++i)
      for (int c = 0; c < 4; ++c) t->Pixels()[i * 4 + c] = c == 3 ? 255 : img.pixels[i];
  }
  t->MarkChanged();
  return t;
}

ImageManager& ImageManager::Instance() {
  return engine::World::Current().Service<ImageManager>();
}

std::string ImageManager::Folder() { return engine::Application::PersistentDataPath() + "/Images"; }

bool ImageManager::ContainsKey(const std::string& address) const {
  return !address.empty() && loaderDict.count(address) > 0;
}

Picture ImageManager::GetTexture(const std::string& address) const {
  if (address.empty()) return nullptr;
  auto it = loaderDict.find(address);
  return it == loaderDict.end() ? nullptr : it->second;
}

// Size and dimensions are checked from the header before decoding, so a small file that declares
// huge sides is refused without allocating its pixels.
std::optional<engine::PngImage> ImageManager::Decode(std::string_view png, std::string& error) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (png.size() > kMaxPngBytes) {
    error = "picture over 2 MB";
    return std::nullopt;
  }
  // 24 bytes cover the 8-byte signature, the chunk length and type, then width at 16 and height at
  // 20.
  if (png.size() < 24 || std::memcmp(png.data(), sig, 8) != 0 || png.substr(12, 4) != "IHDR") {
    error = "not a PNG";
    return std::nullopt;
  }
  // PNG numbers are big-endian: 00 00 04 00 is 1024, the largest side accepted. The uint8_t casts
  // stop bytes from 0x80 up from being sign-extended.
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    error = "picture over 1024 x 1024";
    return std::nullopt;
  }
  return engine::DecodePng(png, error);
}

std::string ImageManager::Encode(const std::string& address, std::string_view png) {
  std::string out;
  size_t n = address.size();
  // Seven bits a byte, with the high bit meaning more follow: length 300 is written as AC 02. The
  // do-while writes one zero byte for an empty address.
  do {
    uint8_t b = n & 0x7f;
    n >>= 7;
    if (n) b |= 0x80;
    out.push_back(static_cast<char>(b));
  } while (n);
  out += address;
  uint32_t len = static_cast<uint32_t>(png.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((len >> (8 * i)) & 0xff));
  out.append(png.data(), png.size());
  return out;
}

// Reverses Encode. Each length is compared with the bytes left before it is used, so a truncated
// file gives nothing instead of a read past the end. Bytes after the PNG data are ignored.
std::optional<std::pair<std::string, std::string>> ImageManager::ReadFile(std::string_view bytes) {
  size_t at = 0;
  uint64_t len = 0;
  for (int shift = 0;; shift += 7) {
    // At most five length bytes, shifts 0 to 28, so a run of continuation bits can't go on
    // forever.
    if (at >= bytes.size() || shift > 28) return std::nullopt;
    uint8_t b = static_cast<uint8_t>(bytes[at++]);
    len |= uint64_t(b & 0x7f) << shift;
    if (!(b & 0x80)) break;
  }
  if (len > kMaxAddress || len > bytes.size() - at) return std::nullopt;
  std::string address(bytes.substr(at, len));
  at += len;
  if (bytes.size() - at < 4) return std::nullopt;
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
  at += 4;
  int32_t n = static_cast<int32_t>(u);
  // The sign is tested first, as a negative length cast to size_t would become huge.
  if (n < 0 || static_cast<size_t>(n) > bytes.size() - at) return std::nullopt;
  return std::make_pair(address, std::string(bytes.substr(at, n)));
}

// One more than the highest number in use; gaps aren't filled, so 1, 2 and 7 give 8 and no
// existing file is overwritten.
int ImageManager::NextNumber() const {
  int best = 0;
  if (engine::Files::IsDirectory(Folder()))
    for (const std::string& f : engine::Files::List(Folder())) {
      if (f.rfind("texture2D.", 0) != 0) continue;
      // Skips the ten characters of the prefix; a suffix that isn't a number counts as 0.
      best = std::max(best, std::atoi(f.c_str() + 10));
    }
  return best + 1;
}

bool ImageManager::Save(const std::string& address, std::string_view png, int number) {
  if (!engine::Files::IsDirectory(Folder())) engine::Files::CreateDirectories(Folder());
  std::string path = Folder() + "/texture2D." + std::to_string(number);
  if (!engine::Files::WriteAtomic(path, Encode(address, png))) {
    engine::Log::Error("Could not write the picture cache file " + path);
    return false;
  }
  return true;
}

// A blank or known address counts as success and changes nothing, so the first picture stays. A
// new picture remains usable in memory even when the write fails and false is returned.
bool ImageManager::Add(const std::string& address, Picture picture, std::string_view png) {
  if (address.empty() || loaderDict.count(address)) return true;
  int number = NextNumber();
  loaderDict[address] = std::move(picture);
  return Save(address, png, number);
}

// A bad file is skipped on its own and doesn't stop the rest from loading.
void ImageManager::Load() {
  if (!engine::Files::IsDirectory(Folder())) return;
  for (const std::string& f : engine::Files::List(Folder())) {
    std::string path = Folder() + "/" + f;
    if (f.rfind("texture2D.", 0) != 0 || engine::Files::IsDirectory(path)) continue;
    auto bytes = engine::Files::ReadAll(path);
    // The extra 16 bytes leave room for the two length fields.
    if (!bytes || bytes->size() > kMaxPngBytes + kMaxAddress + 16) continue;
    auto entry = ReadFile(*bytes);
    // When two files hold the same address, the first one listed wins.
    if (!entry || loaderDict.count(entry->first)) {
      if (!entry) engine::Log::Warning("Skipped the damaged picture cache file " + f);
      continue;
    }
    std::string error;
    auto img = Decode(entry->second, error);
    if (!img) {
      engine::Log::Warning("Skipped the picture cache file " + f + ": " + error);
      continue;
    }
    loaderDict[entry->first] = MakePicture(*img);
  }
}

ImageDownloader::ImageDownloader(std::string u, Handler h, float timeout)
    : url(std::move(u)), _timeout(timeout), onDownloadComplete(std::move(h)) {}

// done is set before the handler runs, so a second completion, even from inside the handler, is
// ignored.
void ImageDownloader::Complete(bool ok) {
  if (done) return;
  done = true;
  *alive = false;
  if (onDownloadComplete) onDownloadComplete(ok, *this);
}

void ImageDownloader::Download() {
  startedAt = engine::Time::RealtimeSinceStartup();
  if (url.empty() || started) return;
  started = true;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    // Reported at once, so the handler can run before Download returns.
    Complete(false);
    return;
  }
  // The transport may answer after this downloader was destroyed; the weak pointer lets the
  // callback notice that before it touches any member.
  std::weak_ptr<bool> live = alive;
  NetworkRequest::Instance().Transport().Get(url, [this, live](bool ok, const std::string& body) {
    auto l = live.lock();
    if (!l || !*l) return;  // timed out or gone
    std::string error;
    std::optional<engine::PngImage> img;
    if (ok) img = ImageManager::Decode(body, error);
    // An 8 x 8 picture is the placeholder of a failed decode.
    if (!img || (img->width == 8 && img->height == 8)) {
      Complete(false);
      return;
    }
    image = MakePicture(*img);
    // Stored before Complete, so the handler can already find the picture by its address.
    ImageManager::Instance().Add(url, image, body);
    Complete(true);
  });
}

void ImageDownloader::Tick(double realNow) {
  if (done || !started) return;
  // A timeout of 0 or less means no limit. The fetch isn't cancelled here; its late answer is
  // dropped by the callback.
  if (_timeout > 0 && realNow - startedAt >= _timeout) Complete(false);
}

PictureDownloads& PictureDownloads::Instance() {
  return engine::World::Current().Service<PictureDownloads>();
}

void PictureDownloads::Start(const std::string& url, std::function<void(bool)> done, float timeout) {
  // A downloader without an address never finishes, so it would stay in running for good.
  if (url.empty()) return;
  auto d = std::make_unique<ImageDownloader>(
      url, [done](bool ok, ImageDownloader&) {
        if (done) done(ok);
      },
      timeout);
  ImageDownloader* raw = d.get();
  // Listed before Download because that call may complete at once; the finished entry stays until
  // the next Tick.
  running.push_back(std::move(d));
  raw->Download();
}

void PictureDownloads::Queue(const std::string& url, std::function<void(bool)> done) {
  waiting.emplace_back(url, std::move(done));
}

void PictureDownloads::Tick(double realNow) {
  if (!waiting.empty()) {
    // Taken out of the queue before Start, whose handler may run immediately and queue more.
    auto next = std::move(waiting.front());
    waiting.erase(waiting.begin());
    Start(next.first, std::move(next.second));
  }
  // Handlers called from Tick may start downloads and grow running, which would invalidate its
  // iterators; the downloaders themselves don't move.
  std::vector<ImageDownloader*> now;
  for (auto& d : running) now.push_back(d.get());
  for (ImageDownloader* d : now) d->Tick(realNow);
  // The one place where downloaders are removed, so none is destroyed while its own handler is
  // running.
  std::erase_if(running, [](const std::unique_ptr<ImageDownloader>& d) { return d->Done(); });
}

namespace NameTools {

namespace {
const char* kNames =
    "Aaron,Abigail,Adam,Adrian,Aiden,Alan,Albert,Alex,Alice,Alicia,Amanda,Amber,Amelia,Amy,Andrew,"
    "Angela,Anna,Anthony,Ashley,Austin,Ava,Barbara,Ben,Benjamin,Beth,Betty,Blake,Bob,Brandon,"
    "Brenda,Brian,Brittany,Bruce,Bryan,Caleb,Cameron,Carl,Carol,Caroline,Catherine,Charles,"
    "Charlotte,Chloe,Chris,Christian,Christine,Cindy,Claire,Colin,Connor,Craig,Daniel,Danny,David,"
    "Dean,Deborah,Dennis,Diana,Diane,Donald,Donna,Dorothy,Dylan,Edward,Eleanor,Elijah,Elizabeth,"
    "Ella,Ellie,Emily,Emma,Eric,Ethan,Eva,Evan,Frank,Gary,George,Grace,Greg,Hannah,Harry,Heather,"
    "Helen,Henry,Holly,Ian,Isaac,Isabel,Jack,Jacob,Jake,James,Jamie,Jane,Jason,Jean,Jeff,Jenna,"
    "Jennifer,Jeremy,Jessica,Joan,Joe,John,Jordan,Joseph,Joshua,Joy,Judy,Julia,Julie,Justin,Karen,"
    "Kate,Kathy,Katie,Keith,Kelly,Kevin,Kyle,Laura,Lauren,Leah,Leo,Liam,Lily,Linda,Lisa,Logan,"
    "Louis,Lucas,Lucy,Luke,Madison,Maria,Mark,Martha,Martin,Mary,Matthew,Megan,Melissa,Mia,"
    "Michael,Michelle,Mike,Molly,Nancy,Natalie,Nathan,Nicholas,Nicole,Noah,Oliver,Olivia,Oscar,"
    "Owen,Pamela,Patrick,Paul,Peter,Philip,Rachel,Ralph,Rebecca,Richard,Robert,Roger,Ronald,Rose,"
    "Ruby,Russell,Ruth,Ryan,Sam,Samuel,Sandra,Sara,Scott,Sean,Sharon,Simon,Sophia,Sophie,Stephen,"
    "Steven,Susan,Thomas,Tim,Tom,Tony,Tyler,Victoria,Walter,Wayne,William,Xavier,Yvonne,Zoe,";
// The saved head id is a position in this table, so reordering it would change the icons of
// existing players.
const char* kHeads[] = {"icon_tx01",   "icon_tx01_1", "icon_tx02", "icon_tx02_1", "icon_tx03",
                        "icon_tx03_1", "icon_tx04",   "icon_tx04_1", "icon_tx05", "icon_tx05_2",
                        "icon_tx06",   "icon_tx07",   "icon_tx08", "icon_tx08_1", "icon_tx09",
                        "icon_tx10",   "icon_tx10_1", "icon_tx11", "icon_tx12",   "icon_tx13",
                        "icon_tx14",   "icon_tx15"};

std::vector<std::string> Names() {
  std::vector<std::string> out;
  std::string cur;
  for (const char* p = kNames; *p; ++p) {
    if (*p == ',') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += *p;
    }
  }
  out.push_back(cur);  // the empty last entry
  return out;
}
}  // namespace

std::string SetRandomName() {
  // Split once, on the first call.
  static const std::vector<std::string> names = Names();
  return names[engine::Random::Range(0, static_cast<int>(names.size()) - 1)];
}

// The first draw is saved, so later calls return the same head.
int GetHeadID() {
  if (engine::Prefs::HasKey("HeadSpriteID")) return engine::Prefs::GetInt("HeadSpriteID", 1);
  int id = engine::Random::Range(1, static_cast<int>(std::size(kHeads)));
  engine::Prefs::SetInt("HeadSpriteID", id);
  return id;
}

std::string GetHeadSprite(int id) {
  // Ids count from 1: 5 gives icon_tx03 and 22 the last entry. Anything outside, such as 0 or 23,
  // falls back to the first.
  if (id < 1 || id > static_cast<int>(std::size(kHeads))) id = 1;
  return kHeads[id - 1];
}

}  // namespace NameTools
