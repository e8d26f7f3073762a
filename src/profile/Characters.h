#pragma once
// The character table, read once at start-up from "Characters/data": one record per character
// kind (name, price, unlock rule, required level, token, button and outfit sprites, display
// position). The table holds exactly the kinds 0 to n - 1, which is how every walk over the
// characters counts them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "src/common/LanguageKey.h"
#include "src/profile/TaskTarget.h"
#include "src/common/OrderedMap.h"

class Characters {
 public:
  // The names are keys of the data tables and of the save file.
  ENGINE_NESTED_ENUM(CharacterType, int, slick, spike, frank, nijia, darcy, explorer, princess,
                     Caesar, Jack, Pia, Anna, Eily, Velanna, Seven, Torvik, none)
  // A fifth kind, number 4, has no name; the shop sells it for coins like coins.
  ENGINE_NESTED_ENUM(UnlockType, int, free, symbols, coins, keys)

  struct Model {
    LanguageKey name = LanguageKey::NULL_;
    std::string modelName;
    int Price = 0;  // tokens for symbols, else coins or keys
    UnlockType unlockType = UnlockType::free;
    int Level = 0;  // player level needed before it can be unlocked
    LanguageKey symbolName = LanguageKey::NULL_;
    std::string symbolSprite2dName;
    TaskTarget taskTargetKey = TaskTarget::none;  // reported when bought with coins
    std::string buttonBgSpriteName;
    std::string buttonIconSpriteName;
    int freeReviveCount = 0;
    int order = 0;  // display position, 0-based
    int CoinBonus = 0;
    std::string Theme0, Theme1, Theme2;

    // Null for an empty text or one that is not a non-empty JSON object; an unknown name or a
    // value of the wrong kind is a table_json::TableError.
    static std::optional<Model> Parse(std::string_view json);
  };

  // Kinds 0 to size - 1, in the order they were read.
  static OrderedMap<CharacterType, Model>& characterData();
  // One kind per display position.
  static std::vector<CharacterType>& characterOrder();

  // False when the resource is missing, empty, not an object or an empty object, and on a load
  // error (the records read before it stay).
  static bool LoadFile();
  static bool ReadText(std::string_view text, std::string_view source);
};
