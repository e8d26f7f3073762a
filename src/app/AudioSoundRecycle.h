#pragma once
// The audio manager's per-sound pool: copies of one sound source's object, so a positional
// sound can play at several places at once.

#include "engine/audio/AudioSource.h"
#include "src/app/AbsRecycle.h"

class AudioRecycleItem : public AbsRecycleItem {
 public:
  engine::Ref<engine::AudioSource> audio;  // the copy's source
  bool isUsing = false;

  bool IsUsing() const override { return isUsing; }
  // Plays the copy.
  void Retain() override;
  // Stops the copy.
  void Release() override;
};

class AudioSoundRecycle : public AbsRecycle<AudioRecycleItem> {
  ENGINE_COMPONENT(AudioSoundRecycle)

 public:
  std::unique_ptr<AudioRecycleItem> NewRecycleItem(engine::GameObject* copy) override;
  // Fills the pool at once with idle copies under the pool.
  void WarmUp() override;
  void Pause();
  void Stop();
};
