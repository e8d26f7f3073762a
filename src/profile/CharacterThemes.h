#pragma once
// Each character's custom outfits. For now only the records and lookups the profile relies on;
// the loader of "Text/CharacterThemes" comes with the character tables.

#include <string>
#include <vector>

#include "src/profile/Characters.h"

struct CharacterTheme {
  int price = 0;
  Characters::UnlockType unlockType = Characters::UnlockType::coins;
  std::string buttonBgSpriteName;
  std::string buttonIconSpriteName;
  LanguageKey unlockDescription = LanguageKey::TAG_THEME_UNLOCK_DESCRIPTION;
  LanguageKey title = LanguageKey::TAG_SMOOTH_THEME_TITLE;
  std::string description;
  int uiPriority = 0;
};

class CharacterThemes {
 public:
  static OrderedMap<Characters::CharacterType, std::vector<CharacterTheme>>&
  characterCustomThemes();
  // Null when the character has no list.
  static const std::vector<CharacterTheme>* TryGetCustomThemesForChar(
      Characters::CharacterType type);
  // Outfit 0 is the default look and has no record; outfit i is element i - 1.
  static const CharacterTheme* GetThemeForCharacter(Characters::CharacterType type, int index);
};
