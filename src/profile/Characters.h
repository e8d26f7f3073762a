#pragma once
// The character table. For now only the records and the kinds the profile relies on; the loader
// of "Characters/data" comes with the character tables.

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "src/profile/LanguageKey.h"
#include "src/run/OrderedMap.h"

class Characters {
 public:
  // The names are keys of the data tables and of the save file.
  ENGINE_NESTED_ENUM(CharacterType, int, slick, spike, frank, nijia, darcy, explorer, princess,
                     Caesar, Jack, Pia, Anna, Eily, Velanna, Seven, Torvik, none)
  ENGINE_NESTED_ENUM(UnlockType, int, free, symbols, coins, keys)

  struct Model {
    LanguageKey name = LanguageKey::NULL_;
    std::string modelName;
    int Price = 0;
    UnlockType unlockType = UnlockType::free;
    int Level = 0;
    LanguageKey symbolName = LanguageKey::NULL_;
    std::string symbolSprite2dName;
    int taskTargetKey = 0;  // a TaskTarget value
    std::string buttonBgSpriteName;
    std::string buttonIconSpriteName;
    int freeReviveCount = 0;
    int order = 0;
    int CoinBonus = 0;
    std::string Theme0, Theme1, Theme2;
  };

  // Kinds 0 to size - 1, in the order they were added.
  static OrderedMap<CharacterType, Model>& characterData();
  static std::vector<CharacterType>& characterOrder();
};
