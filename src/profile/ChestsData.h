#pragma once
// Chest and prize tables. For now only the kinds and the prize templates the profile looks up;
// the loaders and the chest roll come with the chest tables.

#include <string>

#include "engine/core/Enum.h"
#include "src/pickups/PropType.h"
#include "src/profile/Characters.h"
#include "src/profile/LanguageKey.h"
#include "src/run/OrderedMap.h"

ENGINE_ENUM(ChestType, int, Normal, Sliver, Gold, View, Free, Game, None)

ENGINE_ENUM(PrizeEntryType, int, Coin, Key, Symbol, Headspirnt, Scorebooster, SEB, MEB, LEB,
            Symboleva, Symbolexplorer, Symbolfrank, Symbolspike, SymbolSlick, Symboldarcy,
            SymbolCaesar, SymbolJack, SymbolPia, SymbolAnna, SymbolEily, SymbolVelanna, SymbolSeven,
            SymbolTorvik, None)

struct PrizeEntryTemplate {
  PrizeEntryType kind = PrizeEntryType::None;  // the table key, kept for lookups by record
  LanguageKey description = LanguageKey::NULL_;
  std::string bg_small, bg_large, icon;
  bool isSymbol = false;
  Characters::CharacterType characterType = Characters::CharacterType::slick;
  bool isProp = false;
  PropType propType = PropType::helmet;
  bool isExp = false;
  int ExpPoint = 0;
};

class ChestsData {
 public:
  static OrderedMap<PrizeEntryType, PrizeEntryTemplate>& prizeEntryTemplates();
  // Null when the table has no entry.
  static const PrizeEntryTemplate* GetPrizeEntryTemplate(PrizeEntryType type);
};
