/*
 * Toggles one outfit button's picture, frames and lock, each skipped when its sprite is not set,
 * and passes a press to the single stored handler with the button's _index.
 */
#include "src/meta/CharacterThemeNewButton.h"

#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(CharacterThemeNewButton)

void CharacterThemeNewButton::isSelectTheme(bool on) {
  if (selectPic) selectPic->SetEnabled(on);
  // Turning the frame off does not bring the lock back; that takes a later changeThemePic call.
  if (on && lockPic) lockPic->SetEnabled(false);
}

void CharacterThemeNewButton::isChoseTheme(bool on) {
  if (chosePic) chosePic->SetEnabled(on);
}

void CharacterThemeNewButton::changeThemePic(const std::string& picture, bool unlocked) {
  if (characterThemePic) {
    characterThemePic->spriteName = picture;
    characterThemePic->SetEnabled(!picture.empty());
  }
  if (lockPic) lockPic->SetEnabled(!unlocked);
}

void CharacterThemeNewButton::AddOnPressListener(std::function<void(int)> handler) {
  if (handler) _onPress = std::move(handler);
}

void CharacterThemeNewButton::RemoveOnPressListener() { _onPress = nullptr; }

void CharacterThemeNewButton::clickForChose() {
  if (_onPress) _onPress(_index);
}
