#pragma once
// Where the player's ears are (usually on the camera). Positional sources are attenuated by
// their distance to the first enabled listener and panned by its right-hand direction; with no
// listener they are heard as plain stereo. The master volume scales everything.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  ENGINE_COMPONENT(AudioListener)

 public:
  // Master volume of all sound, heard within [0, 1].
  static float volume;

  // The listener positional sound is heard from, or null.
  static AudioListener* Active();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
