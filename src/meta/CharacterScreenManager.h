#pragma once
// The character screen's shared state. This is its least working form; the character screen
// proper replaces it.

class CharacterScreenManager {
 public:
  // Created on first use, never absent.
  static CharacterScreenManager& Instance();
  int currentCThemeShownIndex = 0;
};
