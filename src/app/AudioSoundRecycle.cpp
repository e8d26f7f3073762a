/*
 * Wraps copies of one source object as pool items. Retain and Release change playback and isUsing
 * together, while the pool-wide Pause and Stop touch only the audio.
 */
#include "src/app/AudioSoundRecycle.h"

ENGINE_DEFINE_COMPONENT(AudioSoundRecycle)

void AudioRecycleItem::Retain() {
  if (audio) audio->Play();
  isUsing = true;
}

void AudioRecycleItem::Release() {
  if (audio) audio->Stop();
  isUsing = false;
}

std::unique_ptr<AudioRecycleItem> AudioSoundRecycle::NewRecycleItem(engine::GameObject* copy) {
  auto item = std::make_unique<AudioRecycleItem>();
  if (copy) item->audio = copy->GetComponent<engine::AudioSource>();
  return item;
}

void AudioSoundRecycle::WarmUp() {
  // Fills just the gap: with max at 5 and 2 items present, 3 copies are made.
  while (static_cast<int>(recycleItems.size()) < max && origGo) {
    engine::GameObject* copy = engine::Instantiate(origGo.Get(), transform());
    if (!copy) return;
    recycleItems.push_back(NewRecycleItem(copy));
  }
}

void AudioSoundRecycle::Pause() {
  for (auto& item : recycleItems)
    if (item->audio) item->audio->Pause();
}

void AudioSoundRecycle::Stop() {
  // Items in use stay marked so until Release is called on them.
  for (auto& item : recycleItems)
    if (item->audio) item->audio->Stop();
}
