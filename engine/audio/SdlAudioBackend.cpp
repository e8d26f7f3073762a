#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cmath>

namespace engine {

namespace {
constexpr int kWantedRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for hits, long enough for slow PCs
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const char* driver, std::string* error) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool inited = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!inited) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kWantedRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioBackend::Callback;
  // The callback's target must exist before the device does; the device starts paused, so
  // nothing calls back until the mixer is ready.
  std::unique_ptr<SdlAudioBackend> self(new SdlAudioBackend(0, kWantedRate, ""));
  want.userdata = self.get();
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  self->device_ = dev;
  const char* name = SDL_GetCurrentAudioDriver();
  self->driver_ = name ? name : "unknown";
  self->buffer_.resize(static_cast<size_t>(kBufferFrames) * 2);
  SDL_PauseAudioDevice(dev, 0);
  return self;
}

SdlAudioBackend::SdlAudioBackend(uint32_t device, int rate, std::string driver)
    : device_(device), driver_(std::move(driver)), mixer_(rate) {}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // joins the callback thread
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Submit(const std::vector<MixVoice>& voices) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.Update(voices);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* user, uint8_t* stream, int len) {
  auto* self = static_cast<SdlAudioBackend*>(user);
  auto* out = reinterpret_cast<int16_t*>(stream);
  int frames = len / static_cast<int>(2 * sizeof(int16_t));
  // SDL may ask for more than the buffer it agreed on; mix in pieces, never allocate here.
  int done = 0;
  while (done < frames) {
    int n = std::min(frames - done, static_cast<int>(self->buffer_.size() / 2));
    self->mixer_.Render(self->buffer_.data(), n);
    for (int i = 0; i < n * 2; ++i)
      out[done * 2 + i] = static_cast<int16_t>(std::lrint(self->buffer_[i] * 32767.0f));
    done += n;
  }
}

}  // namespace engine
