/*
 * Plays sounds and music through sources built once from the configured clips. The name overloads
 * look a source up and hand it to a source overload, which starts a coroutine where a delay, fade
 * or timed stop is needed. Positional plays use pooled copies instead of the source itself. Music
 * keeps one current source and its full volume; isFading marks that a coroutine is driving that
 * volume, and further fade requests then fall back to an immediate play. Awake has to run first,
 * because it loads the switches and fills the source lists.
 */
#include "src/app/AudioPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::AudioSource;
using engine::GameObject;
using engine::Transform;

ENGINE_DEFINE_COMPONENT(AudioPlayer)

int AudioPlayer::SoundWorld = 0;
int AudioPlayer::MusicWorld = 0;
engine::Ref<AudioPlayer> AudioPlayer::_instance;

namespace {

// Every volume the manager writes is within [0, 1]; NaN is heard as silence.
float Volume01(float v) {
  // NaN fails the comparison and so takes the 0 branch.
  return v >= 0 ? std::min(v, 1.0f) : 0.0f;
}

// The share of a fade one frame covers; a fade of no length is done at once.
float FadeStep(float duration) {
  // At 0.02 seconds a frame, a fade of 0.5 seconds gains 0.04 per frame and takes about 25 frames.
  return duration > 0 ? engine::Time::DeltaTime() / duration : 1.0f;
}

}  // namespace

AudioPlayer* AudioPlayer::Instance() {
  return _instance.Get();
}

// ---- switches ----

void AudioPlayer::InitSoundMusic() {
  // Both switches count as on when nothing has been stored yet.
  SoundWorld = engine::Prefs::GetInt("SoundWorld", 1);
  MusicWorld = engine::Prefs::GetInt("MusicWorld", 1);
}

void AudioPlayer::SetSound(int on) {
  // Affects later plays only; sounds already running need StopAllSounds.
  engine::Prefs::SetInt("SoundWorld", on);
  SoundWorld = on;
}

void AudioPlayer::SetMusic(int on) {
  // Records the switch only; the volume of the current track is not changed here.
  engine::Prefs::SetInt("MusicWorld", on);
  MusicWorld = on;
}

void AudioPlayer::changeVolume() {
  // Just raises a flag, which PlaySoundFade_C checks before each volume step.
  if (listening_) soundOpenorClose = true;
}

// ---- creation ----

void AudioPlayer::Awake() {
  // The order matters: the switches are loaded first, and the sources must exist before WarmUp
  // looks one up by name.
  InitSoundMusic();
  Resetss();
  // A later player does not displace a living first one, but can take over once that one is
  // destroyed.
  if (!_instance) _instance = this;
  isFading = false;
  WarmUp("Hr_coin");
}

void AudioPlayer::OnEnable() {
  listening_ = true;
}

void AudioPlayer::OnDisable() {
  listening_ = false;
}

// Each holder child doubles as the sign that its sources exist, so a repeated call rebuilds only
// what is missing. A list is cleared together with its rebuild, which keeps references to a
// removed holder's sources out of it.
void AudioPlayer::Resetss() {
  Transform* t = transform();
  if (!t->Find("Sound")) {
    GameObject* holder = GameObject::Create("Sound", t);
    soundSrcs.clear();
    for (const AudioClipInfo& info : sounds)
      soundSrcs.emplace_back(Warmup(info, holder->transform()));
  }
  if (!t->Find("Music")) {
    GameObject* holder = GameObject::Create("Music", t);
    musicSrcs.clear();
    for (const AudioClipInfo& info : musics)
      musicSrcs.emplace_back(Warmup(info, holder->transform()));
  }
  if (!t->Find("Recycle")) GameObject::Create("Recycle", t);
  audioSoundRecycles.clear();
  currentMusicAudioSource = nullptr;
}

AudioSource* AudioPlayer::Warmup(const AudioClipInfo& info, Transform* parent) {
  // An entry without a clip leaves an empty slot in the list, which the lookups and StopAllSounds
  // skip.
  if (!info.Clip) return nullptr;
  GameObject* go = GameObject::Create(info.Clip->Name(), parent);
  auto* source = go->AddComponent<AudioSource>();
  source->clip = info.Clip;
  // Drawn once per source, not per play: with the default ranges a sound may get volume 0.6 and
  // pitch 0.9 and keeps them until something sets them.
  source->volume = Volume01(engine::Random::Range(info.minVolume, info.maxVolume));
  source->pitch = engine::Random::Range(info.minPitch, info.maxPitch);
  source->loop = info.loop;
  source->playOnAwake = info.playOnAwake;
  source->rolloffMode = info.Rollof;
  return source;
}

// ---- lookup ----

AudioSource* AudioPlayer::GetAudioSource(std::string_view name) const {
  return GetAudioSource(name, soundSrcs);
}

// The first match wins, so of two entries with the same clip name only the first is found by name.
AudioSource* AudioPlayer::GetAudioSource(std::string_view name, const SourceList& list) {
  for (const auto& r : list) {
    AudioSource* s = r.Get();
    if (s && s->clip && s->clip->Name() == name) return s;
  }
  return nullptr;
}

bool AudioPlayer::IsPlaying(std::string_view name) const {
  return IsPlaying(GetAudioSource(name));
}

bool AudioPlayer::IsPlaying(const AudioSource* source) {
  return source && source->isPlaying();
}

bool AudioPlayer::IsMusicPlaying(std::string_view name) const {
  return IsPlaying(GetAudioSource(name, musicSrcs));
}

void AudioPlayer::Loop(std::string_view name) {
  // Does not start the sound; it makes later plays run without a timed stop.
  if (AudioSource* s = GetAudioSource(name)) s->loop = true;
}

// ---- sounds ----

void AudioPlayer::PlaySound(std::string_view name, bool restart) {
  PlaySound(GetAudioSource(name), restart);
}

void AudioPlayer::PlaySound(AudioSource* source, bool restart) {
  if (SoundWorld == 0 || !source) return;
  // Without restart, a sound that is already playing is left to run on.
  if (!restart && source->isPlaying()) return;
  source->Play();
  // A looping source gets no timed stop and plays until a stop call.
  if (!source->loop && source->clip) StartCoroutine(StopAfter(source, source->clip->length()));
}

// Takes a reference that tests false once the source is destroyed, since that can happen during
// the wait. The other coroutines here take their sources the same way.
engine::Routine AudioPlayer::StopAfter(SourceRef source, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (source) source->Stop();
}

void AudioPlayer::PlaySound(std::string_view name, float delay, bool restart) {
  PlaySoundDelay(GetAudioSource(name), delay, restart);
}

void AudioPlayer::PlaySoundDelay(AudioSource* source, float delay, bool restart) {
  if (SoundWorld == 0 || !source) return;
  StartCoroutine(PlaySoundDelayC(source, delay, restart));
}

engine::Routine AudioPlayer::PlaySoundDelayC(SourceRef source, float delay, bool restart) {
  co_await engine::WaitForSeconds(delay);
  // PlaySound checks the switch again, so a sound turned off during the delay stays silent.
  PlaySound(source.Get(), restart);
}

// Three numbers after the name select this ducking form; one number and a bool select the delayed
// play.
void AudioPlayer::PlaySound(std::string_view name, float fadeDownTime, float pauseTime,
                            float fadeupTime) {
  PlaySoundFade(GetAudioSource(name), fadeDownTime, pauseTime, fadeupTime);
}

void AudioPlayer::PlaySoundFade(AudioSource* source, float fadeDownTime, float pauseTime,
                                float fadeupTime) {
  if (SoundWorld == 0) return;
  // Another fade is already driving the music volume, so the sound plays without a duck of its
  // own. A nested duck would take a half-faded volume as the level to return to.
  if (isFading) {
    PlaySound(source, true);
    return;
  }
  StartCoroutine(PlaySoundFade_C(source, fadeDownTime, pauseTime, fadeupTime));
}

// Plays the sound at once, lowers the music to 0, holds it there for pauseTime and raises it to
// where it began. Music at 0.6 passes 0.3 halfway through each fade.
engine::Routine AudioPlayer::PlaySoundFade_C(SourceRef source, float fadeDownTime, float pauseTime,
                                             float fadeupTime) {
  // Drops a settings change from before this duck, which would otherwise end it on the first pass.
  soundOpenorClose = false;
  if (!source) co_return;
  source->Play();
  float start = MusicVolume();
  float factor = 0;
  isFading = true;
  while (factor < 1) {
    // The settings changed the music: their volume stands.
    if (soundOpenorClose) {
      isFading = false;
      co_return;
    }
    // Written before factor advances, so the first pass keeps the starting level and the final 0
    // is set after the loop.
    SetMusicVolume(engine::Mathf::SmoothStep(start, 0, factor));
    factor += FadeStep(fadeDownTime);
    co_await engine::NextFrame();
  }
  SetMusicVolume(0);
  co_await engine::WaitForSeconds(pauseTime);
  factor = 0;
  while (factor < 1) {
    // Also catches a settings change made during the pause, before the rise overwrites it.
    if (soundOpenorClose) {
      isFading = false;
      co_return;
    }
    // Here factor advances first, so the last pass writes the end of the curve and finishes
    // without waiting another frame.
    factor += FadeStep(fadeupTime);
    SetMusicVolume(engine::Mathf::SmoothStep(0, start, factor));
    if (factor < 1) co_await engine::NextFrame();
  }
  isFading = false;
}

void AudioPlayer::PlaySound(std::string_view name, engine::Vector3 position) {
  PlaySoundASR(GetAudioSource(name), position);
}

void AudioPlayer::PlaySoundASR(AudioSource* source, engine::Vector3 position) {
  if (!source) return;
  // With no pitch given, the source's own pitch is used, which is why null is ruled out before
  // this call.
  PlaySoundASR(source, source->pitch, position);
}

void AudioPlayer::PlaySoundWithAudioSource(AudioSource* source, engine::Vector3 position) {
  PlaySoundASR(source, position);
}

// A single number before the position is a pitch; a delay is given together with a pitch.
void AudioPlayer::PlaySound(std::string_view name, float pitch, engine::Vector3 position) {
  PlaySoundASR(GetAudioSource(name), pitch, position);
}

void AudioPlayer::PlaySoundASR(AudioSource* source, float pitch, engine::Vector3 position) {
  if (SoundWorld == 0 || !source) return;
  StartCoroutine(PlaySoundASR_C(source, pitch, position));
}

// Plays a pooled copy at the position, so overlapping plays of one sound do not cut each other
// off. The copy is held for the clip's length and then released for reuse.
engine::Routine AudioPlayer::PlaySoundASR_C(SourceRef source, float pitch,
                                            engine::Vector3 position) {
  if (!source) co_return;
  AudioSoundRecycle* pool = GetOrNewAudioSourceRecycle(source.Get());
  if (!pool) co_return;
  AudioRecycleItem* item = pool->Retain();
  if (!item) co_return;  // every copy is busy: this play is skipped
  // The item is a raw pointer owned by the pool, so the pool's own life is checked after the wait
  // before the item is touched.
  engine::Ref<AudioSoundRecycle> poolRef(pool);
  // Stays 0 when the copy or its clip is gone, and the item is then released after a wait of no
  // length.
  float length = 0;
  if (AudioSource* copy = item->audio.Get()) {
    copy->transform()->SetPosition(position);
    // Copies are reused, so position and pitch are set for each play; otherwise those of the
    // previous play would remain.
    copy->pitch = pitch;
    if (copy->clip) length = copy->clip->length();
  }
  co_await engine::WaitForSeconds(length);
  if (poolRef) item->Release();  // items live as long as their pool
}

void AudioPlayer::PlaySound(std::string_view name, float delay, float pitch,
                            engine::Vector3 position) {
  PlaySoundASRDelay(GetAudioSource(name), delay, pitch, position);
}

void AudioPlayer::PlaySoundASRDelay(AudioSource* source, float delay, float pitch,
                                    engine::Vector3 position) {
  if (SoundWorld == 0 || !source) return;
  StartCoroutine(PlaySoundASRDelayC(source, delay, pitch, position));
}

engine::Routine AudioPlayer::PlaySoundASRDelayC(SourceRef source, float delay, float pitch,
                                                engine::Vector3 position) {
  co_await engine::WaitForSeconds(delay);
  // The switch is checked again here, after the delay.
  PlaySoundASR(source.Get(), pitch, position);
}

void AudioPlayer::StopSound(std::string_view name) {
  StopSound(GetAudioSource(name));
}

void AudioPlayer::StopSound(AudioSource* source) {
  if (source) source->Stop();
}

void AudioPlayer::StopAllSounds() {
  for (const SourceRef& s : soundSrcs)
    if (AudioSource* src = s.Get()) src->Stop();
  // Pooled copies are separate sources that the loop above does not reach.
  for (const auto& r : audioSoundRecycles)
    if (AudioSoundRecycle* pool = r.Get()) pool->Stop();
}

void AudioPlayer::StopSoundDelay(AudioSource* source, float delay) {
  if (source) StartCoroutine(StopSoundDelayC(source, delay));
}

engine::Routine AudioPlayer::StopSoundDelayC(SourceRef source, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (source) source->Stop();
}

void AudioPlayer::PauseSound(std::string_view name) {
  PauseSound(GetAudioSource(name));
}

void AudioPlayer::PauseSound(AudioSource* source) {
  if (source) source->Pause();
}

// ---- music ----

float AudioPlayer::MusicVolume() const {
  AudioSource* m = currentMusicAudioSource.Get();
  return m ? m->volume : 0.0f;
}

void AudioPlayer::SetMusicVolume(float v) {
  // Without a living current track the write is ignored, so a fade can run to its end after its
  // track is destroyed.
  if (AudioSource* m = currentMusicAudioSource.Get()) m->volume = Volume01(v);
}

void AudioPlayer::PlayMusic(std::string_view name, bool restart) {
  PlayMusic(GetAudioSource(name, musicSrcs), restart);
}

void AudioPlayer::PlayMusic(AudioSource* source, bool restart) {
  if (!source || source == currentMusicAudioSource.Get()) return;
  AudioSource* current = currentMusicAudioSource.Get();
  if (source->isPlaying()) {
    if (restart && current) {
      current->Stop();
      current->Play();
    }
    return;
  }
  if (current) {
    // The new track takes over the old one's share of its full volume. An old track at 0.3 of a
    // full 0.6 gives a ratio of 0.5, so a new track at 0.8 starts at 0.4 and has 0.8 as its full
    // volume.
    current->Stop();
    // With music off the full volume is 0; the new track takes the switch's level, not 0/0.
    float ratio = currentMusicMaxVolume > 0 ? current->volume / currentMusicMaxVolume
                                            : (MusicWorld != 0 ? 1.0f : 0.0f);
    // Restored only after the ratio was read from it; a later play takes the source's volume as
    // its full level.
    current->volume = Volume01(currentMusicMaxVolume);
    // Stored before the next statement scales the source down, or the full level would be lost.
    currentMusicMaxVolume = Volume01(source->volume);
    source->volume = Volume01(ratio * source->volume);
  } else {
    // The first track: its full volume is its own, and with music off it stays silent too.
    currentMusicMaxVolume = MusicWorld != 0 ? Volume01(source->volume) : 0.0f;
    if (MusicWorld == 0) source->volume = 0;
  }
  currentMusicAudioSource = source;
  source->Play();
}

void AudioPlayer::PlayMusic(std::string_view name, float fadeDownTime, float pauseTime,
                            float fadeupTime) {
  PlayMusicFade(GetAudioSource(name, musicSrcs), fadeDownTime, pauseTime, fadeupTime);
}

void AudioPlayer::PlayMusicFade(AudioSource* source, float fadeDownTime, float pauseTime,
                                float fadeupTime) {
  if (!source) return;
  // With nothing to fade out, only the fade-in is left to do.
  if (!currentMusicAudioSource) {
    PlayMusicFade(source, fadeupTime);
    return;
  }
  // A second fade would write the same volume in the same frames, so the track is switched at once
  // instead.
  if (isFading) {
    PlayMusic(source, false);
    return;
  }
  StartCoroutine(CrossFadeC(source, fadeDownTime, pauseTime, fadeupTime));
}

// Fades the old track out, swaps the tracks and fades the new one in, with pauseTime spent on both
// sides of the swap. Times of 1, 0.5 and 2 seconds take about 4 seconds in all.
engine::Routine AudioPlayer::CrossFadeC(SourceRef source, float fadeDownTime, float pauseTime,
                                        float fadeupTime) {
  isFading = true;
  float start = MusicVolume();
  float factor = 0;
  while (factor < 1) {
    SetMusicVolume(engine::Mathf::SmoothStep(start, 0, factor));
    factor += FadeStep(fadeDownTime);
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(pauseTime);
  if (!source) {
    // Cleared on this early exit too, or later fade requests would keep falling back to immediate
    // switches.
    isFading = false;
    co_return;
  }
  // Looked up again after the waits, because PlayMusic may have changed the current track during
  // the fade.
  if (AudioSource* old = currentMusicAudioSource.Get()) {
    old->volume = 0;
    old->Stop();
    // The stopped source gets its level back for its next play; currentMusicMaxVolume still
    // belongs to the old track at this point.
    old->volume = MusicWorld != 0 ? Volume01(currentMusicMaxVolume) : 0.0f;
  }
  // Read before the source is silenced on the next line.
  currentMusicMaxVolume = MusicWorld != 0 ? Volume01(source->volume) : 0.0f;
  source->volume = 0;
  currentMusicAudioSource = source;
  source->Play();
  co_await engine::WaitForSeconds(pauseTime);
  factor = 0;
  while (true) {
    factor += FadeStep(fadeupTime);
    if (factor >= 1) {
      // The last step sets the full volume itself instead of a point on the curve.
      SetMusicVolume(currentMusicMaxVolume);
      isFading = false;
      co_return;
    }
    // The current track and its full volume are read anew each frame, so after an immediate switch
    // the rise goes on with the new track.
    SetMusicVolume(engine::Mathf::SmoothStep(0, currentMusicMaxVolume, factor));
    co_await engine::NextFrame();
  }
}

void AudioPlayer::PlayMusic(std::string_view name, float fadeupTime) {
  PlayMusicFade(GetAudioSource(name, musicSrcs), fadeupTime);
}

void AudioPlayer::PlayMusicFade(AudioSource* source, float fadeupTime) {
  if (!source) return;
  if (isFading) {
    PlayMusic(source, false);
    return;
  }
  // The old track is cut without a fade-out.
  if (AudioSource* current = currentMusicAudioSource.Get()) {
    current->Stop();
    current->volume = Volume01(currentMusicMaxVolume);
  }
  currentMusicAudioSource = source;
  currentMusicMaxVolume = MusicWorld != 0 ? 1.0f : 0.0f;
  source->volume = 0;
  source->Play();
  // Set before the coroutine starts, so another request in the same frame already sees a fade in
  // progress.
  isFading = true;
  StartCoroutine(FadeInC(fadeupTime));
}

// Rises in a straight line, unlike the smoothed curves of the other fades.
engine::Routine AudioPlayer::FadeInC(float fadeupTime) {
  float factor = 0;
  while (factor < 1) {
    factor += FadeStep(fadeupTime);
    SetMusicVolume(engine::Mathf::Lerp(0, currentMusicMaxVolume, factor));
    co_await engine::NextFrame();
  }
  // Settles on the exact level, as the last step may carry factor past 1.
  SetMusicVolume(currentMusicMaxVolume);
  isFading = false;
}

// ---- pools ----

AudioSoundRecycle* AudioPlayer::GetAudioSourceRecycle(std::string_view name) const {
  for (const auto& r : audioSoundRecycles) {
    AudioSoundRecycle* pool = r.Get();
    // Warmup names a source's object after its clip, so a clip name finds the pool too.
    if (pool && pool->origGo && pool->origGo->Name() == name) return pool;
  }
  return nullptr;
}

// Adds a pool without looking for an existing one; the GetOrNew forms look first, so that a sound
// keeps a single pool.
AudioSoundRecycle* AudioPlayer::AddAudioSourceRecycle(AudioSource* source) {
  if (!source) return nullptr;
  Transform* holder = transform()->Find("Recycle");
  // Recreated here if the holder child is missing.
  if (!holder) holder = GameObject::Create("Recycle", transform())->transform();
  GameObject* go = GameObject::Create(source->gameObject()->Name() + "_recycle", holder);
  auto* pool = go->AddComponent<AudioSoundRecycle>();
  pool->origGo = source->gameObject();
  audioSoundRecycles.emplace_back(pool);
  return pool;
}

AudioSoundRecycle* AudioPlayer::AddAudioSourceRecycle(std::string_view name) {
  return AddAudioSourceRecycle(GetAudioSource(name));
}

AudioSoundRecycle* AudioPlayer::GetOrNewAudioSourceRecycle(AudioSource* source) {
  if (!source) return nullptr;
  if (AudioSoundRecycle* pool = GetAudioSourceRecycle(source->gameObject()->Name())) return pool;
  return AddAudioSourceRecycle(source);
}

AudioSoundRecycle* AudioPlayer::GetOrNewAudioSourceRecycle(std::string_view name) {
  if (AudioSoundRecycle* pool = GetAudioSourceRecycle(name)) return pool;
  return AddAudioSourceRecycle(name);
}

void AudioPlayer::WarmUp(std::string_view name) {
  // A name without a source gives no pool, and nothing happens.
  if (AudioSoundRecycle* pool = GetOrNewAudioSourceRecycle(name)) pool->WarmUp();
}

// ---- application pause ----

void AudioPlayer::OnApplicationPause(bool paused) {
  AudioSource* current = currentMusicAudioSource.Get();
  if (paused) {
    if (!current) return;
    engine::Log::Info("Stop Music", this);
    // Set only when there is a current track, so a resume without such a pause starts nothing.
    audioPlayPaused = true;
    // Taken before the stop, so the resume can go on from this point in the track.
    currentMusicAudioSourceTime = current->time();
    if (current->isPlaying()) current->Stop();
  } else if (audioPlayPaused) {
    engine::Log::Info("Replay Music", this);
    // Cleared even when the track was destroyed during the pause, so the next resume does not act
    // on it.
    audioPlayPaused = false;
    if (!current) return;
    current->SetTime(currentMusicAudioSourceTime);
    current->Play();
  }
}
