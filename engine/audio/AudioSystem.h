#pragma once
// Advances every playing source once a frame (before the updates, by real frame time) and
// hands the frame's voices to the back end at the end of the frame. Made on first use of a
// source in a world.

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;

class AudioSystem final : public WorldSystem {
 public:
  static AudioSystem& Of(World& world);
  ~AudioSystem() override;

  // A source with something to play; untracked again once it has nothing.
  void Track(AudioSource* source);

  void PreUpdate() override;
  void EndOfFrame() override;
  // After the other systems, so adding it during a frame moves no one else.
  int Order() const override { return 1000; }

  // What was handed to the back end at the end of the last frame.
  const std::vector<MixVoice>& Voices() const { return voices_; }

 private:
  explicit AudioSystem(World& world) : world_(world) {}
  World& world_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<MixVoice> voices_;
  bool submittedSome_ = false;
};

}  // namespace engine
