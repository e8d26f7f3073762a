#pragma once
// Decoded sound data: interleaved samples at the file's own rate, 16-bit files kept as read
// (half the memory of floats), 8-bit files and clips made in code as floats. Clips are loaded by
// resource path ("Sounds/Hr_coin" is assets/Sounds/Hr_coin.wav) and kept, one per path.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Archive;

class AudioClip {
 public:
  // The clip behind a resource path, decoded once and kept; null (and an error log) when the
  // file is missing or is not a PCM WAV file of 8 or 16 bits, mono or stereo.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  // A silent clip made in code; fill it with SetData.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                           int frequency);
  // Decodes WAV bytes; null with the reason in error when they are not usable.
  static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes,
                                            std::string* error = nullptr);
  // A loaded or created clip by its key (see Key); null when it is gone or unknown.
  static std::shared_ptr<AudioClip> FindByKey(std::string_view key);
  // Forgets loaded clips nothing else holds.
  static void UnloadUnused();

  const std::string& Name() const { return name_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0; }
  int samples() const { return samples_; }  // per channel
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // The resource path of a loaded clip; a made-up key for a clip made in code.
  const std::string& Key() const { return key_; }

  // Interleaved samples from offsetSamples on, as many as fit in out.
  bool GetData(std::vector<float>& out, int offsetSamples) const;
  // Writes interleaved samples from offsetSamples on; values are clamped to [-1, 1].
  bool SetData(const std::vector<float>& data, int offsetSamples);

  // The samples as floats, or, for a clip kept as read from a 16-bit file, null and its samples
  // in Pcm16 (value / 32768 is the float). Replaced as a whole on every SetData, so a mixer
  // holding the old block never sees a mix.
  std::shared_ptr<const std::vector<float>> Data() const { return data_; }
  std::shared_ptr<const std::vector<int16_t>> Pcm16() const { return pcm16_; }

 private:
  AudioClip() = default;
  static void Register(const std::shared_ptr<AudioClip>& clip);

  std::string name_;
  std::string key_;
  int samples_ = 0;
  int channels_ = 1;
  int frequency_ = 44100;
  std::shared_ptr<const std::vector<float>> data_;
  std::shared_ptr<const std::vector<int16_t>> pcm16_;
};

// Scene and template data name a clip by its resource path: "clip": "Sounds/Hr_coin".
void ArchiveValue(Archive& a, std::shared_ptr<AudioClip>& clip);

}  // namespace engine
