#pragma once
// Sound through an SDL audio device: the device's callback thread renders the mixer, and the
// main thread's once-a-frame voice list is handed over under the device lock.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default output with the driver SDL picks (SDL_AUDIODRIVER chooses one);
  // driver, when given, forces that driver. Null with the reason in error on failure.
  static std::unique_ptr<SdlAudioBackend> Open(const char* driver, std::string* error);
  ~SdlAudioBackend() override;

  std::string Name() const override { return "sdl:" + driver_; }
  int OutputRate() const override { return mixer_.OutputRate(); }
  void Submit(const std::vector<MixVoice>& voices) override;

 private:
  SdlAudioBackend(uint32_t device, int rate, std::string driver);
  static void Callback(void* self, uint8_t* stream, int len);

  uint32_t device_;
  std::string driver_;
  AudioMixer mixer_;
  std::vector<float> buffer_;
};

}  // namespace engine
