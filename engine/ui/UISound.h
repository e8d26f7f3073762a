#pragma once
// UI sounds. The toolkit plays them through a player the game sets, at the game's sound switch
// (0 or 1, from a getter the game sets) times the toolkit volume, whatever volume the caller
// passes. Without a player nothing is heard.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

namespace engine::ui {

class UISound {
 public:
  using Player = std::function<void(const std::string& clip, float volume, float pitch)>;
  static void SetPlayer(Player player);
  static void SetSoundSwitch(std::function<float()> soundSwitch);
  // The toolkit volume.
  static float volume;
  // The volume a sound is played at: the switch times the toolkit volume.
  static float EffectiveVolume();
  // The caller's volume is not used.
  static void Play(std::string_view clip, float callerVolume = 1, float pitch = 1);
  static void Reset();
};

// Plays a sound on a pointer event of its object, or when enabled or disabled.
class UIPlaySound : public Component, public UIEventHandler {
  ENGINE_COMPONENT(UIPlaySound)

 public:
  ENGINE_NESTED_ENUM(Trigger, int, OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, Custom,
                     OnEnable, OnDisable)
  std::string audioClip;
  Trigger trigger = Trigger::OnClick;
  float volume = 1;
  float pitch = 1;
  template <class A>
  void Fields(A& a) {
    a("audioClip", audioClip);
    a("trigger", trigger);
    a("volume", volume);
    a("pitch", pitch);
  }
  void Play();
  void OnEnable() override;
  void OnDisable() override;
  void OnClick() override;
  void OnHover(bool over) override;
  void OnPress(bool pressed) override;
};

}  // namespace engine::ui
