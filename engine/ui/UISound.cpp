/*
 * Routes UI sounds to the game's player at a shared volume, dropping those with no clip, no player
 * or almost no volume. UIPlaySound calls it when the event matches its trigger.
 */
#include "engine/ui/UISound.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIPlaySound)

namespace {
// A local static is built on first use, so setting a player during static initialisation works
// whatever the order of source files.
UISound::Player& ThePlayer() {
  static UISound::Player p;
  return p;
}
std::function<float()>& TheSwitch() {
  static std::function<float()> s;
  return s;
}
}  // namespace

float UISound::volume = 1;

void UISound::SetPlayer(Player player) {
  ThePlayer() = std::move(player);
}

void UISound::SetSoundSwitch(std::function<float()> soundSwitch) {
  TheSwitch() = std::move(soundSwitch);
}

float UISound::EffectiveVolume() {
  float on = TheSwitch() ? TheSwitch()() : 1.0f;
  return on * volume;
}

void UISound::Play(std::string_view clip, float, float pitch) {
  if (clip.empty() || !ThePlayer()) return;
  float v = EffectiveVolume();
  if (v <= 0.01f) return;
  // Calls a copy, so a player that replaces or resets itself while running isn't destroyed during
  // its own call.
  auto player = ThePlayer();
  player(std::string(clip), v, pitch);
}

void UISound::Reset() {
  ThePlayer() = nullptr;
  TheSwitch() = nullptr;
  volume = 1;
}

void UIPlaySound::Play() {
  UISound::Play(audioClip, volume, pitch);
}
void UIPlaySound::OnEnable() {
  if (trigger == Trigger::OnEnable) Play();
}
void UIPlaySound::OnDisable() {
  if (trigger == Trigger::OnDisable) Play();
}
void UIPlaySound::OnClick() {
  if (enabled() && trigger == Trigger::OnClick) Play();
}
void UIPlaySound::OnHover(bool over) {
  if (!enabled()) return;
  if ((over && trigger == Trigger::OnMouseOver) || (!over && trigger == Trigger::OnMouseOut))
    Play();
}
void UIPlaySound::OnPress(bool pressed) {
  if (!enabled()) return;
  if ((pressed && trigger == Trigger::OnPress) || (!pressed && trigger == Trigger::OnRelease))
    Play();
}

}  // namespace engine::ui
