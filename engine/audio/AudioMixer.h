#pragma once
// Mixes voices into interleaved stereo floats at the output rate, resampling each clip (and its
// pitch) by linear interpolation. The game side hands over the full voice list once a frame;
// the mixer keeps its own play positions for voices it already knows, so the output runs on
// smoothly between frames. Not thread-safe by itself: the back end serialises Update and Render.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct MixVoice {
  uint64_t id = 0;  // a new id (or a reused one after a gap) starts at startPosition
  std::shared_ptr<const std::vector<float>> data;
  std::shared_ptr<const std::vector<int16_t>> pcm16;  // used when data is null: value / 32768
  int channels = 1;
  int frequency = 44100;
  double startPosition = 0;  // in sample frames of the clip
  float pitch = 1;
  bool loop = false;
  float gainLeft = 1, gainRight = 1;
  int priority = 128;  // 0 is the most important
};

class AudioMixer {
 public:
  // Voices beyond this are dropped, the least important (then the quietest) first.
  static constexpr size_t kMaxVoices = 64;

  explicit AudioMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 44100) {}

  // The voices heard from now on. Releases clip data of dropped voices (call it where freeing
  // memory is fine, never on the audio thread).
  void Update(const std::vector<MixVoice>& voices);
  // Adds nothing but writes frames * 2 floats, each within [-1, 1].
  void Render(float* stereo, int frames);

  int OutputRate() const { return rate_; }
  size_t ActiveVoices() const;

 private:
  struct Active {
    MixVoice v;
    double pos = 0;
    float curLeft = 0, curRight = 0;
    bool done = false;
  };
  template <class Sample>
  static void MixVoiceInto(Active& a, const std::vector<Sample>& d, float* out, int frames,
                           int rate);
  int rate_;
  std::vector<Active> voices_;  // sorted by id
  std::vector<Active> scratch_;
  std::vector<MixVoice> sorted_;
};

}  // namespace engine
