#pragma once
// A sound emitter on a scene object. Play state lives here and advances once a frame by real
// frame time (sound does not stop when the game's time scale is 0), whatever the back end, so
// a headless run sees the same isPlaying, time and timeSamples as a run with a sound card.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

struct MixVoice;

// How loudness falls with distance for a positional source: Logarithmic is minDistance /
// distance, Linear falls to silence at maxDistance; Custom is heard as Linear.
ENGINE_ENUM(AudioRolloffMode, int, Logarithmic, Linear, Custom)

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)

 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // heard within [0, 1]
  float pitch = 1;   // heard within [0, 3]; also the playback speed
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // plays each time it is enabled with a clip
  float spatialBlend = 0;   // 0 plain stereo, 1 fully positional
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1;
  float maxDistance = 500;
  int priority = 128;  // 0 is kept first when too many voices play

  template <class A>
  void Fields(A& a) {
    a("clip", clip);
    a("volume", volume);
    a("pitch", pitch);
    a("loop", loop);
    a("mute", mute);
    a("playOnAwake", playOnAwake);
    a("spatialBlend", spatialBlend);
    a("rolloffMode", rolloffMode);
    a("minDistance", minDistance);
    a("maxDistance", maxDistance);
    a("priority", priority);
  }

  // Starts the clip: from time (0 unless set) when stopped, from the start when playing or
  // paused. Refused, with a warning, while the source is disabled or its object inactive.
  void Play();
  // Plays another clip over the current one; it cannot be paused apart and ends by itself.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  void Pause();
  void UnPause();
  // Stops everything and returns time to 0.
  void Stop();

  // True while the clip or a one-shot plays (not while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Play position of the clip in seconds and in samples; setting it seeks.
  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int samples);

  void OnEnable() override;
  void OnDisable() override;

  // --- used by the audio system ---
  // Moves play positions by dt real seconds; ends clips that have played out.
  void Advance(double dt);
  // Appends the voices to hear, with gains for the given listener.
  void CollectVoices(std::vector<MixVoice>& out, const class AudioListener* listener) const;
  bool HasVoices() const { return main_.active || !oneShots_.empty(); }

 private:
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // sample frames
    float volumeScale = 1;
    bool active = false;
  };
  bool CanPlay(const char* what);
  void Track();
  static uint64_t NextVoiceId();
  void AdvanceVoice(Voice& v, double dt, bool looping);

  Voice main_;
  std::vector<Voice> oneShots_;
  double cuePosition_ = 0;  // where the next Play starts when stopped
  bool paused_ = false;
};

}  // namespace engine
