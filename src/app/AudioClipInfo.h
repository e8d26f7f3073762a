#pragma once
// A clip with the ranges its source's volume and pitch are drawn from (track-object sounds).

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

struct AudioClipInfo {
  std::shared_ptr<engine::AudioClip> Clip;
  float minPitch = 0.8f;
  float maxPitch = 1.1f;
  float minVolume = 0.5f;
  float maxVolume = 0.7f;
  engine::AudioRolloffMode Rollof = engine::AudioRolloffMode::Linear;

  template <class A>
  void Fields(A& a) {
    a("Clip", Clip);
    a("minPitch", minPitch);
    a("maxPitch", maxPitch);
    a("minVolume", minVolume);
    a("maxVolume", maxVolume);
    a("Rollof", Rollof);
  }
};
