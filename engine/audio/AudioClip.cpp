/*
 * Loads, creates and stores sound clips, and finds them again by key. Load parses a WAV file
 * through FromWav and caches the clip under its resource path, while Create makes a silent one
 * under a generated key; both pass through Register, which lets FindByKey and scene data reach
 * them. Samples sit either in pcm16_, as read from a 16-bit file, or in data_ as floats, and
 * SetData moves a clip from the first form to the second. The registry is shared without a lock.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Archive.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

struct Registry {
  // Loaded clips stay until nothing else holds them and assets are unloaded.
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> loaded;
  // Every clip by key, so copies of a component can find a clip made in code.
  std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> byKey;
  uint64_t nextMade = 1;
  bool unloadHooked = false;
};
Registry& R() {
  static Registry r;
  return r;
}

// Builds a little-endian value byte by byte, so neither alignment nor the machine's byte order
// matters. The top byte is cast first because shifting it as a signed int could overflow.
uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

std::string BaseName(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// The clip's key_ must be set before this call. The map holds weak pointers, so registering does
// not keep a clip alive.
void AudioClip::Register(const std::shared_ptr<AudioClip>& clip) {
  Registry& r = R();
  r.byKey[clip->key_] = clip;
  // Drop keys of clips that have gone, so the map does not grow with every made clip.
  for (auto it = r.byKey.begin(); it != r.byKey.end();) {
    if (it->second.expired())
      it = r.byKey.erase(it);
    else
      ++it;
  }
}

// Returns a clip without a key and unregistered; Load adds both. On failure the reason goes to
// error, if given, and the result is null.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes,
                                              std::string* error) {
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    if (error) *error = why;
    return nullptr;
  };
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");

  int format = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
  bool haveFmt = false;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  // Walks the chunks while a full 8-byte chunk header remains, which also keeps avail from
  // wrapping below zero.
  while (pos + 8 <= n) {
    const unsigned char* chunk = b + pos;
    size_t size = U32(chunk + 4);
    size_t body = pos + 8;
    size_t avail = n - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > avail) return fail("damaged format chunk");
      format = U16(b + body);
      channels = U16(b + body + 2);
      // Capped so that the conversion to int cannot turn negative; the range check below then
      // refuses the rate.
      rate = static_cast<int>(std::min<uint32_t>(U32(b + body + 4), 0x7fffffff));
      blockAlign = U16(b + body + 12);
      bits = U16(b + body + 14);
      if (format == 0xFFFE) {
        // Extensible: the sub-format's first two bytes carry the real format code.
        if (size < 26) return fail("damaged format chunk");
        format = U16(b + body + 24);
      }
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = b + body;
      dataSize = std::min(size, avail);  // a truncated file keeps what it has
      // The walk ends at the sample data, so the format chunk has to come before it.
      break;
    }
    if (size > avail) break;
    // A chunk of 5 bytes is followed by one padding byte, so the next starts 6 bytes after body.
    pos = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!haveFmt) return fail("no format chunk");
  if (!data) return fail("no data chunk");
  if (format != 1) return fail("not PCM");
  if (bits != 8 && bits != 16) return fail("only 8- and 16-bit samples are read");
  if (channels != 1 && channels != 2) return fail("only mono and stereo are read");
  if (rate < 1000 || rate > 384000) return fail("unusable sample rate");
  int frameBytes = channels * bits / 8;
  if (blockAlign != frameBytes) return fail("inconsistent block size");

  // Whole division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
  // make 2 frames.
  size_t frames = dataSize / frameBytes;
  // Keeps frames times channels within an int, which for stereo allows 1073741823 frames.
  if (frames > 0x7fffffff / static_cast<size_t>(channels)) return fail("too long");
  std::shared_ptr<AudioClip> clip(new AudioClip());
  if (bits == 8) {
    auto samples = std::make_shared<std::vector<float>>(frames * channels);
    float* out = samples->data();
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
    // about 0.99.
    for (size_t i = 0; i < frames * channels; ++i) out[i] = (data[i] - 128) / 128.0f;
    clip->data_ = std::move(samples);
  } else {
    auto samples = std::make_shared<std::vector<int16_t>>(frames * channels);
    int16_t* out = samples->data();
    // 16-bit samples are signed, so the bytes 0xFF 0xFF become -1. They stay integers, taking half
    // the memory of floats.
    for (size_t i = 0; i < frames * channels; ++i) out[i] = static_cast<int16_t>(U16(data + 2 * i));
    clip->pcm16_ = std::move(samples);
  }
  clip->name_ = std::move(name);
  clip->samples_ = static_cast<int>(frames);
  clip->channels_ = channels;
  clip->frequency_ = rate;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  Registry& r = R();
  auto it = r.loaded.find(resourcePath);
  if (it != r.loaded.end()) return it->second;
  // The handler is added once per process, on the first load that misses the cache.
  if (!r.unloadHooked) {
    r.unloadHooked = true;
    Resources::AddUnloadHandler([] { AudioClip::UnloadUnused(); });
  }
  std::string path(resourcePath);
  auto file = Resources::FindFile(path + ".wav");
  if (!file) {
    Log::Error("Sound clip '" + path + "' was not found");
    return nullptr;
  }
  auto bytes = Files::ReadAll(*file);
  if (!bytes) {
    Log::Error("Cannot read sound clip '" + path + "'");
    return nullptr;
  }
  std::string why;
  auto clip = FromWav(BaseName(path), *bytes, &why);
  if (!clip) {
    Log::Error("Sound clip '" + path + "' cannot be used: " + why);
    return nullptr;
  }
  clip->key_ = path;
  // Reached after a successful parse, so failures are not cached and the next Load tries the file
  // again.
  r.loaded.emplace(path, clip);
  Register(clip);
  return clip;
}

// Zero length is accepted. The registry holds a made clip weakly, so it lives as long as somebody
// else keeps the pointer.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
  if (lengthSamples < 0 || (channels != 1 && channels != 2) || frequency < 1000 ||
      frequency > 384000) {
    Log::Error("AudioClip::Create was given an unusable size, channel count or rate");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->samples_ = lengthSamples;
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->data_ = std::make_shared<std::vector<float>>(static_cast<size_t>(lengthSamples) * channels);
  // '#' never starts a resource path, so a made clip's key cannot be mistaken for a file.
  clip->key_ = "#" + std::to_string(R().nextMade++) + ":" + clip->name_;
  Register(clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FindByKey(std::string_view key) {
  Registry& r = R();
  auto it = r.byKey.find(key);
  if (it != r.byKey.end())
    if (auto clip = it->second.lock()) return clip;
  return nullptr;
}

void AudioClip::UnloadUnused() {
  Registry& r = R();
  for (auto it = r.loaded.begin(); it != r.loaded.end();) {
    // A count of 1 means that just this map holds the clip; the weak pointers in byKey do not add
    // to it.
    if (it->second.use_count() == 1)
      it = r.loaded.erase(it);
    else
      ++it;
  }
}

// The size of out sets how many values are wanted, counted over all channels, while the offset
// counts frames: offset 100 in stereo starts at value 200. Past the clip's end the rest of out is
// left untouched, and an offset equal to the length succeeds without copying.
bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
  if (offsetSamples < 0 || offsetSamples > samples_) return false;
  size_t start = static_cast<size_t>(offsetSamples) * channels_;
  if (pcm16_) {
    size_t count = std::min(out.size(), pcm16_->size() - start);
    for (size_t i = 0; i < count; ++i) out[i] = (*pcm16_)[start + i] / 32768.0f;
    return true;
  }
  size_t count = std::min(out.size(), data_->size() - start);
  std::copy_n(data_->begin() + start, count, out.begin());
  return true;
}

// Writes into a fresh buffer and then swaps it in, so whoever still shares the old one sees no
// change halfway. Values beyond the clip's end are dropped; the length does not grow.
bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
  if (offsetSamples < 0 || offsetSamples > samples_) return false;
  std::shared_ptr<std::vector<float>> copy;
  if (pcm16_) {  // edited in code: floats from now on
    copy = std::make_shared<std::vector<float>>(pcm16_->size());
    for (size_t i = 0; i < pcm16_->size(); ++i) (*copy)[i] = (*pcm16_)[i] / 32768.0f;
    pcm16_.reset();
  } else {
    copy = std::make_shared<std::vector<float>>(*data_);
  }
  size_t start = static_cast<size_t>(offsetSamples) * channels_;
  size_t count = std::min(data.size(), copy->size() - start);
  for (size_t i = 0; i < count; ++i) {
    // NaN is the one value unequal to itself. It becomes silence, because clamp would let it
    // through.
    float v = data[i];
    (*copy)[start + i] = v != v ? 0.0f : std::clamp(v, -1.0f, 1.0f);
  }
  data_ = std::move(copy);
  return true;
}

// Stores a clip as its key, or null for none. A value of the wrong type reports an error and
// leaves the clip as it was.
void ArchiveValue(Archive& a, std::shared_ptr<AudioClip>& clip) {
  if (a.IsWriting()) {
    Json j = clip ? Json(clip->Key()) : Json(nullptr);
    a.ValueOf(j);
    return;
  }
  Json j;
  a.ValueOf(j);
  if (j.is_null()) {
    clip.reset();
    return;
  }
  if (!j.is_string()) {
    a.AddError("expected the resource path of a sound clip");
    return;
  }
  const std::string& key = j.get_ref<const std::string&>();
  if (key.empty()) {
    clip.reset();
  } else if (key.front() == '#') {
    // A made clip has no file to load from, so the result is null unless that clip is still alive
    // in this process.
    clip = AudioClip::FindByKey(key);
  } else {
    clip = AudioClip::Load(key);  // a missing file is logged and leaves no clip
  }
}

}  // namespace engine
