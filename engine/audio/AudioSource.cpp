/*
 * Keeps one main voice for the clip and a list of one-shots, and moves their positions by elapsed
 * time without asking the mixer. Play and PlayOneShot make voices and register the source with the
 * current world's AudioSystem, which then calls Advance and CollectVoices. A fresh voice id is how
 * the mixer learns of a restart or a seek. The pause flag covers the main voice and the one-shots
 * together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(AudioSource)

namespace {

// NaN and out-of-range values from data or code are heard as the nearest sane value.
float Within(float v, float lo, float hi) {
  // NaN fails the comparison and gives lo.
  return v >= lo ? std::min(v, hi) : lo;
}

// With minD 1 and maxD 5, distance 2 gives 0.5 in Logarithmic and 0.75 in the other modes. Past
// maxD the logarithmic curve holds at minD / maxD, here 0.2, while the others are silent.
float Attenuation(AudioRolloffMode mode, float d, float minD, float maxD) {
  minD = Within(minD, 0.0001f, 1e9f);
  maxD = std::max(Within(maxD, 0.0f, 1e9f), minD);
  if (!(d > minD)) return 1.0f;
  if (mode == AudioRolloffMode::Logarithmic) return minD / std::min(d, maxD);
  if (d >= maxD || maxD <= minD) return 0.0f;
  return 1.0f - (d - minD) / (maxD - minD);
}

}  // namespace

// The counter is shared by all sources, so voices of different sources do not collide in the
// mixer.
uint64_t AudioSource::NextVoiceId() {
  static uint64_t next = 1;
  return next++;
}

bool AudioSource::CanPlay(const char* what) {
  if (IsActiveAndEnabled()) return true;
  Log::Warning(std::string(what) + ": cannot play a disabled audio source", this);
  return false;
}

void AudioSource::Track() {
  AudioSystem::Of(World::Current()).Track(this);
}

void AudioSource::Play() {
  if (!CanPlay("Play") || !clip) return;
  // Read before active is set below; a restart ignores the cue, which is used up either way.
  bool restart = main_.active;  // playing or paused
  main_.id = NextVoiceId();
  main_.clip = clip;
  main_.position = restart ? 0.0 : cuePosition_;
  main_.volumeScale = 1;
  main_.active = true;
  cuePosition_ = 0;
  paused_ = false;
  Track();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot") || !oneShot) return;
  // The voice holds its own clip and scale, so later changes to the clip field leave it playing.
  Voice v;
  v.id = NextVoiceId();
  v.clip = std::move(oneShot);
  v.volumeScale = Within(volumeScale, 0.0f, 1.0f);
  v.active = true;
  oneShots_.push_back(std::move(v));
  Track();
}

void AudioSource::Pause() {
  if (HasVoices()) paused_ = true;
}

void AudioSource::UnPause() {
  // The mixer forgot the voices while they were silent; they come back from where they were.
  paused_ = false;
}

void AudioSource::Stop() {
  main_ = Voice{};
  oneShots_.clear();
  cuePosition_ = 0;
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  return !paused_ && HasVoices();
}

float AudioSource::time() const {
  // The voice's own clip counts while it is active, since the clip field may already name another
  // one that Advance has not yet noticed.
  const AudioClip* c = main_.active ? main_.clip.get() : clip.get();
  if (!c || c->frequency() <= 0) return 0;
  double pos = main_.active ? main_.position : cuePosition_;
  return static_cast<float>(pos / c->frequency());
}

void AudioSource::SetTime(float seconds) {
  const AudioClip* c = main_.active ? main_.clip.get() : clip.get();
  if (!c) return;
  double s = static_cast<double>(seconds) * c->frequency();
  // Capped before the cast, because converting a double beyond the int range is undefined; NaN and
  // negative times go to 0.
  SetTimeSamples(s >= 0 ? static_cast<int>(std::min(s, 2147483647.0)) : 0);
}

int AudioSource::timeSamples() const {
  return static_cast<int>(main_.active ? main_.position : cuePosition_);
}

void AudioSource::SetTimeSamples(int samples) {
  const AudioClip* c = main_.active ? main_.clip.get() : clip.get();
  if (!c) return;
  // The last sample is the furthest seek, and an empty clip gives 0.
  double s = std::clamp(samples, 0, std::max(0, c->samples() - 1));
  if (main_.active) {
    main_.position = s;
    main_.id = NextVoiceId();  // a new voice, so the mixer jumps there too
  } else {
    cuePosition_ = s;
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::AdvanceVoice(Voice& v, double dt, bool looping) {
  const AudioClip* c = v.clip.get();
  if (!c || c->samples() <= 0) {
    v.active = false;
    return;
  }
  // Half a second of a 44100 Hz clip at pitch 2 moves 44100 frames; pitch 0 holds the voice in
  // place, still active.
  v.position += dt * c->frequency() * Within(pitch, 0.0f, 3.0f);
  double n = c->samples();
  if (v.position < n) return;
  if (looping) {
    // Keeps the overshoot: frame 2300 of a 1000-frame loop becomes 300.
    v.position = std::fmod(v.position, n);
  } else {
    v.active = false;
    v.position = 0;
  }
}

void AudioSource::Advance(double dt) {
  if (paused_ || !(dt > 0)) return;
  if (main_.active) {
    if (main_.clip != clip)
      main_ = Voice{};  // a new clip stops the old one
    else
      AdvanceVoice(main_, dt, loop);
  }
  for (Voice& v : oneShots_) AdvanceVoice(v, dt, false);
  std::erase_if(oneShots_, [](const Voice& v) { return !v.active; });
}

void AudioSource::CollectVoices(std::vector<MixVoice>& out, const AudioListener* listener) const {
  if (paused_ || !HasVoices()) return;
  float gain =
      (mute ? 0.0f : Within(volume, 0.0f, 1.0f)) * Within(AudioListener::volume, 0.0f, 1.0f);
  float blend = Within(spatialBlend, 0.0f, 1.0f);
  float pan = 0;
  if (blend > 0 && listener) {
    Vector3 ear = listener->transform()->Position();
    Vector3 offset = transform()->Position() - ear;
    float d = offset.Magnitude();
    gain *= Mathf::Lerp(1.0f, Attenuation(rolloffMode, d, minDistance, maxDistance), blend);
    // The offset is divided by its length, so a source at the listener's own position stays
    // centred.
    if (d > 1e-4f) pan = blend * Vector3::Dot(offset / d, listener->transform()->Right());
  }
  // Panning lowers the far side and leaves the near one at full gain: pan 0.5 gives left 0.5 and
  // right 1 times gain.
  float left = gain * std::min(1.0f, 1.0f - pan);
  float right = gain * std::min(1.0f, 1.0f + pan);
  auto add = [&](const Voice& v, bool looping) {
    if (!v.active || !v.clip) return;
    MixVoice m;
    m.id = v.id;
    m.data = v.clip->Data();
    m.pcm16 = v.clip->Pcm16();
    m.channels = v.clip->channels();
    m.frequency = v.clip->frequency();
    m.startPosition = v.position;
    m.pitch = Within(pitch, 0.0f, 3.0f);
    m.loop = looping;
    m.gainLeft = left * v.volumeScale;
    m.gainRight = right * v.volumeScale;
    m.priority = priority;
    out.push_back(std::move(m));
  };
  // A clip swapped since the last Advance is left out at once, before Advance ends its voice.
  if (main_.clip == clip) add(main_, loop);
  for (const Voice& v : oneShots_) add(v, false);
}

}  // namespace engine
