#pragma once
// The game's audio service: one source per configured sound and music clip, played by clip
// name; one current music track with cross-fades, fade-ins and ducking under a sound; pooled
// positional copies of sounds; the "SoundWorld" and "MusicWorld" switches; the music stops
// while the application is paused and resumes where it was.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "src/app/AudioSoundRecycle.h"

class AudioPlayer : public engine::Component {
  ENGINE_COMPONENT(AudioPlayer)

 public:
  struct AudioClipInfo {
    std::shared_ptr<engine::AudioClip> Clip;
    float minPitch = 0.8f;
    float maxPitch = 1.1f;
    float minVolume = 0.5f;
    float maxVolume = 0.7f;
    bool playOnAwake = false;
    bool loop = false;
    engine::AudioRolloffMode Rollof = engine::AudioRolloffMode::Linear;

    template <class A>
    void Fields(A& a) {
      a("Clip", Clip);
      a("minPitch", minPitch);
      a("maxPitch", maxPitch);
      a("minVolume", minVolume);
      a("maxVolume", maxVolume);
      a("playOnAwake", playOnAwake);
      a("loop", loop);
      a("Rollof", Rollof);
    }
  };
  using SourceList = std::vector<engine::Ref<engine::AudioSource>>;

  // Set on the object.
  std::vector<AudioClipInfo> musics;
  std::vector<AudioClipInfo> sounds;

  template <class A>
  void Fields(A& a) {
    a("musics", musics);
    a("sounds", sounds);
  }

  // Run-time state.
  SourceList musicSrcs, soundSrcs;
  std::vector<engine::Ref<AudioSoundRecycle>> audioSoundRecycles;
  engine::Ref<engine::AudioSource> currentMusicAudioSource;
  bool isFading = false;
  float currentMusicMaxVolume = 0;
  float musicVolumnRateWithSound = 0;  // not read
  bool audioPlayPaused = false;
  float currentMusicAudioSourceTime = 0;
  bool soundOpenorClose = false;

  // 1 on, 0 off; read from the stored preferences when the component is created.
  static int SoundWorld;
  static int MusicWorld;

  // The first audio manager created (while it lives), or null.
  static AudioPlayer* Instance();

  // Switches.
  static void InitSoundMusic();
  static void SetSound(int on);
  static void SetMusic(int on);
  // The settings' music-change event: ends a running duck, leaving the volume the settings set.
  void changeVolume();

  // Lookup.
  engine::AudioSource* GetAudioSource(std::string_view name) const;
  static engine::AudioSource* GetAudioSource(std::string_view name, const SourceList& list);
  bool IsPlaying(std::string_view name) const;
  static bool IsPlaying(const engine::AudioSource* source);
  bool IsMusicPlaying(std::string_view name) const;
  void Loop(std::string_view name);

  // Sounds; all do nothing while SoundWorld is 0.
  void PlaySound(std::string_view name, bool restart = false);
  void PlaySound(engine::AudioSource* source, bool restart = false);
  void PlaySound(std::string_view name, float delay, bool restart);
  void PlaySoundDelay(engine::AudioSource* source, float delay, bool restart);
  void PlaySound(std::string_view name, float fadeDownTime, float pauseTime, float fadeupTime);
  void PlaySoundFade(engine::AudioSource* source, float fadeDownTime, float pauseTime,
                     float fadeupTime);
  void PlaySound(std::string_view name, engine::Vector3 position);
  void PlaySoundASR(engine::AudioSource* source, engine::Vector3 position);
  void PlaySoundWithAudioSource(engine::AudioSource* source, engine::Vector3 position);
  void PlaySound(std::string_view name, float pitch, engine::Vector3 position);
  void PlaySoundASR(engine::AudioSource* source, float pitch, engine::Vector3 position);
  void PlaySound(std::string_view name, float delay, float pitch, engine::Vector3 position);
  void PlaySoundASRDelay(engine::AudioSource* source, float delay, float pitch,
                         engine::Vector3 position);
  // Stopping and pausing work whatever the switch, so a loop never outlives a switch-off.
  void StopSound(std::string_view name);
  void StopSound(engine::AudioSource* source);
  // Every sound source and pooled copy stops (the sound switch went off); music plays on.
  void StopAllSounds();
  void StopSoundDelay(engine::AudioSource* source, float delay);
  void PauseSound(std::string_view name);
  void PauseSound(engine::AudioSource* source);

  // Music; the name forms look among musicSrcs.
  void PlayMusic(std::string_view name, bool restart = false);
  void PlayMusic(engine::AudioSource* source, bool restart = false);
  void PlayMusic(std::string_view name, float fadeDownTime, float pauseTime, float fadeupTime);
  void PlayMusicFade(engine::AudioSource* source, float fadeDownTime, float pauseTime,
                     float fadeupTime);
  void PlayMusic(std::string_view name, float fadeupTime);
  void PlayMusicFade(engine::AudioSource* source, float fadeupTime);

  // Pools of positional copies, one per sound, found by the source object's name.
  AudioSoundRecycle* GetAudioSourceRecycle(std::string_view name) const;
  AudioSoundRecycle* AddAudioSourceRecycle(engine::AudioSource* source);
  AudioSoundRecycle* AddAudioSourceRecycle(std::string_view name);
  AudioSoundRecycle* GetOrNewAudioSourceRecycle(engine::AudioSource* source);
  AudioSoundRecycle* GetOrNewAudioSourceRecycle(std::string_view name);
  void WarmUp(std::string_view name);

  // Builds the "Sound", "Music" and "Recycle" children and their sources when missing.
  void Resetss();
  // A child named after the clip with a source set from the entry; null without a clip.
  static engine::AudioSource* Warmup(const AudioClipInfo& info, engine::Transform* parent);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  using SourceRef = engine::Ref<engine::AudioSource>;
  engine::Routine StopAfter(SourceRef source, float seconds);
  engine::Routine PlaySoundDelayC(SourceRef source, float delay, bool restart);
  engine::Routine PlaySoundFade_C(SourceRef source, float fadeDownTime, float pauseTime,
                                  float fadeupTime);
  engine::Routine PlaySoundASR_C(SourceRef source, float pitch, engine::Vector3 position);
  engine::Routine PlaySoundASRDelayC(SourceRef source, float delay, float pitch,
                                     engine::Vector3 position);
  engine::Routine StopSoundDelayC(SourceRef source, float delay);
  engine::Routine CrossFadeC(SourceRef source, float fadeDownTime, float pauseTime,
                             float fadeupTime);
  engine::Routine FadeInC(float fadeupTime);
  void SetMusicVolume(float v);
  float MusicVolume() const;

  bool listening_ = false;  // to the settings' music-change event, while enabled
  static engine::Ref<AudioPlayer> _instance;
};
