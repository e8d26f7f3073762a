#include "src/run/TimeLineAudioCtrl.h"

#include "src/app/AudioPlayer.h"

ENGINE_DEFINE_COMPONENT(TimeLineAudioCtrl)

void TimeLineAudioCtrl::Start() {
  AS = GetComponent<engine::AudioSource>();
  Apply();
}

// The switch is read each frame while enabled, so a change from any screen reaches it.
void TimeLineAudioCtrl::Update() {
  Apply();
}

void TimeLineAudioCtrl::Apply() {
  if (engine::AudioSource* s = AS.Get()) s->volume = AudioPlayer::SoundWorld != 0 ? 1.0f : 0.0f;
}
