/*
 * Keeps the process's one audio output and switches it between a null back end and an SDL device.
 * The null one is a plain member of the shared state, so Current has something to return even when
 * no device could be opened.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Output {
  NullAudioBackend null;
  std::unique_ptr<AudioBackend> active;
  bool triedForRun = false;
};
Output& O() {
  static Output o;
  return o;
}
}  // namespace

AudioBackend& AudioOutput::Current() {
  Output& o = O();
  return o.active ? *o.active : static_cast<AudioBackend&>(o.null);
}

// Submits an empty voice list to silence the old back end before destroying it; references taken
// earlier from Current to that back end are then dead.
void AudioOutput::Use(std::unique_ptr<AudioBackend> backend) {
  Output& o = O();
  if (o.active) o.active->Submit({});
  o.active = std::move(backend);
}

std::string AudioOutput::OpenDevice() {
  Close();
  std::string error;
  auto backend = SdlAudioBackend::Open(nullptr, &error);
  if (!backend) {
    // No sound card (or no sound server) is no reason to stop the game.
    Log::Warning("No audio device (" + error + "); playing to SDL's dummy driver");
    backend = SdlAudioBackend::Open("dummy", &error);
  }
  if (!backend) {
    Log::Error("SDL audio could not start (" + error + "); sound is off");
    return Current().Name();
  }
  Log::Info("Audio output: " + backend->Name() + " at " + std::to_string(backend->OutputRate()) +
            " Hz");
  Use(std::move(backend));
  return Current().Name();
}

void AudioOutput::Close() {
  Use(nullptr);
}

void AudioOutput::EnsureForRun() {
  Output& o = O();
  if (o.triedForRun || o.active) return;
  App* app = App::Current();
  if (!app || app->IsHeadless()) return;
  // Set before the attempt, so a failed open is not repeated.
  o.triedForRun = true;
  OpenDevice();
}

}  // namespace engine
