#pragma once
// The character screen's shared state and the single entry for selecting and buying a
// character or outfit: purchases are serialised (one open at a time) and a success queues the
// unlock popup and saves the profile.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "src/profile/Characters.h"

class CharacterScreenManager {
 public:
  // Created on first use, never absent.
  static CharacterScreenManager& Instance();

  // The character the screen shows: the profile's current one until the screen sets it.
  Characters::CharacterType currenCharacterShown();
  void currenCharacterShown(Characters::CharacterType type) { _shown = type; }
  int currentCThemeShownIndex = 0;

  // The carousel's characters: every character of the table's order (owned or not).
  void InitCharacters();
  const std::vector<std::pair<Characters::CharacterType, Characters::Model>>& GetCharacterList()
      const {
    return _characterList;
  }

  // Makes the character and outfit the ones the player runs with.
  void SelectCharacter(Characters::CharacterType type, int themeIndex);
  // The stored outfit when the character has it, else 0.
  static int GetLastSelectedThemeForCharacterType(Characters::CharacterType type);

  // Buys the character (outfit 0) or the outfit through the shop; ignored while one is open.
  void PurchaseCharacter(Characters::CharacterType type, int themeIndex);
  // The shop's answers; exactly one follows every request. A success with no request open
  // does nothing.
  void CharacterPurchaseSuccessful(Characters::CharacterType type, int themeIndex);
  void CharacterPurchaseFailure();
  bool purchaseInProgress() const { return _purchaseInProgress; }

  engine::Event<>::Id AddOnCharacterUnlockedListener(
      std::function<void(Characters::CharacterType, int)> handler);
  void RemoveOnCharacterUnlockedListener(engine::Event<>::Id id);
  engine::Event<>::Id AddOnShownCharacterSelectedListener(std::function<void()> handler);
  void RemoveOnShownCharacterSelectedListener(engine::Event<>::Id id);

 private:
  std::vector<std::pair<Characters::CharacterType, Characters::Model>> _characterList;
  std::optional<Characters::CharacterType> _shown;
  bool _purchaseInProgress = false;
  engine::Event<Characters::CharacterType, int> _onCharacterUnlocked;
  engine::Event<> _onCharacterSelected;
};
