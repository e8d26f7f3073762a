/*
 * Runs the sources of one world that have something to play. Track adds a source, PreUpdate moves
 * it on and drops it once it has no voices, and EndOfFrame collects what is left and submits it to
 * the audio output. A paused source keeps its voices, so it stays tracked.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem& AudioSystem::Of(World& world) {
  if (auto* s = world.GetSystem<AudioSystem>()) return *s;
  AudioOutput::EnsureForRun();
  std::unique_ptr<AudioSystem> made(new AudioSystem(world));
  AudioSystem* raw = made.get();
  world.AddSystem(std::move(made));
  return *raw;
}

AudioSystem::~AudioSystem() {
  // An empty list silences voices that would otherwise outlive the world.
  if (submittedSome_) AudioOutput::Current().Submit({});
}

void AudioSystem::Track(AudioSource* source) {
  // A source listed twice would advance at double speed.
  for (auto& r : sources_)
    if (r.Get() == source) return;
  sources_.emplace_back(source);
}

void AudioSystem::PreUpdate() {
  double dt = world_.unscaledDeltaTime;
  for (auto& r : sources_)
    if (AudioSource* s = r.Get()) s->Advance(dt);
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [](const Ref<AudioSource>& r) { return !r || !r->HasVoices(); }),
                 sources_.end());
}

void AudioSystem::EndOfFrame() {
  voices_.clear();
  const AudioListener* listener = sources_.empty() ? nullptr : AudioListener::Active();
  for (auto& r : sources_)
    if (AudioSource* s = r.Get()) s->CollectVoices(voices_, listener);
  // Silence needs saying once, not every frame.
  if (voices_.empty() && !submittedSome_) return;
  AudioOutput::Current().Submit(voices_);
  submittedSome_ = !voices_.empty();
}

}  // namespace engine
