#pragma once
// Where mixed sound goes. The play state (positions, what plays) lives on the game side and is
// the same whatever the back end; a back end only turns the frame's voice list into sound.
//
// AudioOutput holds the process's back end: the null one unless a device was opened. A windowed
// run opens the SDL device on first use of audio (falling back to SDL's "dummy" driver when no
// sound card answers); headless runs and tests stay on the null back end.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string Name() const = 0;
  virtual int OutputRate() const = 0;
  // The voices to hear from now on; called once a frame on the main thread.
  virtual void Submit(const std::vector<MixVoice>& voices) = 0;
};

// Hears nothing; remembers how many voices it was given.
class NullAudioBackend final : public AudioBackend {
 public:
  std::string Name() const override { return "null"; }
  int OutputRate() const override { return 44100; }
  void Submit(const std::vector<MixVoice>& voices) override { lastCount_ = voices.size(); }
  size_t LastVoiceCount() const { return lastCount_; }

 private:
  size_t lastCount_ = 0;
};

class AudioOutput {
 public:
  static AudioBackend& Current();
  // Replaces the back end (null restores the null one).
  static void Use(std::unique_ptr<AudioBackend> backend);
  // Opens the SDL device with SDL's chosen driver, else the "dummy" driver; returns the back
  // end's name ("null" when even that failed, which is logged).
  static std::string OpenDevice();
  // Back to the null back end, closing any device.
  static void Close();
  // Called by the audio system when a world first uses sound: opens the device once for a
  // windowed run; does nothing headless or in tests.
  static void EnsureForRun();
};

}  // namespace engine
