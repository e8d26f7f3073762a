#pragma once
// Each character's custom outfits, read once at start-up from "Text/CharacterThemes". Outfit 0
// is the character's default look and has no record; outfit i (from 1) is element i - 1 of the
// character's list.

#include <string>
#include <string_view>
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

  // Every key optional; an unknown name in "unlockType", "unlockDescription" or "title" keeps
  // that field's default.
  static CharacterTheme Parse(std::string_view json);
};

class CharacterThemes {
 public:
  static OrderedMap<Characters::CharacterType, std::vector<CharacterTheme>>&
  characterCustomThemes();
  // Null when the character has no list.
  static const std::vector<CharacterTheme>* TryGetCustomThemesForChar(
      Characters::CharacterType type);
  // Null for index 0, a character without list and an index past the list.
  static const CharacterTheme* GetThemeForCharacter(Characters::CharacterType type, int index);

  // False when missing, empty or not an object, and on a load error.
  static bool LoadFile();
  static bool ReadText(std::string_view text, std::string_view source);
};
