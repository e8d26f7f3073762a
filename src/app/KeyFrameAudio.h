#pragma once
// Records for sound cues at animation frames. Kept for the data that names them; no code
// creates or reads them.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

ENGINE_ENUM(AudioKeyFrameType, int, oneShot, Recycles, loopStop)

struct KeyFrameBase {
  std::string clip;
  int KeyFrame = 0;
  bool state = false;

  template <class A>
  void Fields(A& a) {
    a("clip", clip);
    a("KeyFrame", KeyFrame);
    a("state", state);
  }
};

struct KeyFrameAudio : KeyFrameBase {
  using ExtraKeyframeCall = std::function<void(KeyFrameAudio&)>;

  AudioKeyFrameType audioKeyFrameType = AudioKeyFrameType::oneShot;
  std::string audio;
  engine::Ref<engine::Transform> point;
  ExtraKeyframeCall Callback;

  template <class A>
  void Fields(A& a) {
    KeyFrameBase::Fields(a);
    a("audioKeyFrameType", audioKeyFrameType);
    a("audio", audio);
    a("point", point);
  }
};
