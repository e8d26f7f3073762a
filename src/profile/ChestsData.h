#pragma once
// Chest and prize tables, read once at start-up: the chests (price, how they are paid, one
// weighted prize pool per prize) from "Text/Chest/chest", their presentation from
// "Text/Chest/chestTemplate" and what each prize kind is and how it pays from
// "Text/Chest/prizeEntryTemplate". Records are read by field name, enumerations as numbers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "src/common/PropType.h"
#include "src/profile/Characters.h"
#include "src/common/LanguageKey.h"
#include "src/common/OrderedMap.h"

ENGINE_ENUM(ChestType, int, Normal, Sliver, Gold, View, Free, Game, None)

ENGINE_ENUM(PrizeEntryType, int, Coin, Key, Symbol, Headspirnt, Scorebooster, SEB, MEB, LEB,
            Symboleva, Symbolexplorer, Symbolfrank, Symbolspike, SymbolSlick, Symboldarcy,
            SymbolCaesar, SymbolJack, SymbolPia, SymbolAnna, SymbolEily, SymbolVelanna, SymbolSeven,
            SymbolTorvik, None)

// One prize of a pool; a rolled prize carries its drawn amount as both min and max.
struct PrizeEntry {
  PrizeEntryType itemType = PrizeEntryType::None;
  float weight = 0;
  int min = 0;
  int max = 0;
  std::string discription;

  template <class A>
  void Fields(A& a) {
    a("itemType", itemType);
    a("weight", weight);
    a("min", min);
    a("max", max);
    a("discription", discription);
  }
};

struct PrizeEntryPool {
  std::vector<PrizeEntry> prizeEntries;

  template <class A>
  void Fields(A& a) {
    a("prizeEntries", prizeEntries);
  }
  // One weighted draw, leaving out token prizes the player cannot use now. With nothing to
  // draw (an empty pool, or every entry left out) an empty prize of kind None.
  PrizeEntry Roll() const;
};

struct Chest {
  // How a chest is paid.
  ENGINE_NESTED_ENUM(UnlockType, int, coin, key, view, free)

  ChestType type = ChestType::None;
  UnlockType unlockType = UnlockType::coin;
  int price = 0;
  int entryCount = 0;  // prizes per opening
  std::vector<PrizeEntryPool> PrizeEntryses;

  template <class A>
  void Fields(A& a) {
    a("type", type);
    a("unlockType", unlockType);
    a("price", price);
    a("entryCount", entryCount);
    a("PrizeEntryses", PrizeEntryses);
  }
  // One prize per pool, each with its drawn amount.
  std::vector<PrizeEntry> Roll() const;
  Chest& Parse(std::string_view json);
};

struct ChestTemplate {
  struct XY {
    std::string icon;
    int min = 0;
    int max = 0;
    template <class A>
    void Fields(A& a) {
      a("icon", icon);
      a("min", min);
      a("max", max);
    }
  };

  LanguageKey description = LanguageKey::NULL_;
  XY one, two;
  std::vector<PrizeEntryType> features;

  template <class A>
  void Fields(A& a) {
    a("description", description);
    a("one", one);
    a("two", two);
    a("features", features);
  }
  ChestTemplate& Parse(std::string_view json);
};

struct PrizeEntryTemplate {
  PrizeEntryType kind = PrizeEntryType::None;  // the table key, kept for lookups by record
  LanguageKey description = LanguageKey::NULL_;
  std::string bg_small, bg_large, icon;
  bool isSymbol = false;
  Characters::CharacterType characterType = Characters::CharacterType::slick;
  bool isProp = false;
  PropType propType = PropType::helmet;
  bool isExp = false;
  int ExpPoint = 0;  // experience of one unit

  template <class A>
  void Fields(A& a) {
    a("description", description);
    a("bg_small", bg_small);
    a("bg_large", bg_large);
    a("icon", icon);
    a("isSymbol", isSymbol);
    a("characterType", characterType);
    a("isProp", isProp);
    a("propType", propType);
    a("isExp", isExp);
    a("ExpPoint", ExpPoint);
  }
  PrizeEntryTemplate& Parse(std::string_view json);

  bool UseSlider() const { return isSymbol; }
  // Tokens needed: -1 for a prize that is no token; the character's price when it is unlocked
  // by tokens, else the price of its first outfit (1 to 9) unlocked by tokens; else -1.
  int Total() const;
  // Tokens the player holds for the character; -1 for a prize that is no token.
  int Have() const;
  // Pays a prize that is not coins or keys (those the caller pays).
  void PayoutReward(ChestType chestType, int amount) const;
};

class ChestsData {
 public:
  static OrderedMap<ChestType, Chest>& chests();
  static OrderedMap<ChestType, ChestTemplate>& chestTemplates();
  static OrderedMap<PrizeEntryType, PrizeEntryTemplate>& prizeEntryTemplates();

  // The three tables in order; false when one of them did not load.
  static bool LoadFile();
  static bool LoadChestFile();
  static bool LoadChestTemplateFile();
  static bool LoadPrizeEntryTemplateFile();
  // The readers over a text, for tools and tests; each refills its table.
  static bool ReadChests(std::string_view text, std::string_view source);
  static bool ReadChestTemplates(std::string_view text, std::string_view source);
  static bool ReadPrizeEntryTemplates(std::string_view text, std::string_view source);

  // Null when the table has no entry.
  static const Chest* GetChest(ChestType type);
  static const ChestTemplate* GetChestTemplate(ChestType type);
  static const PrizeEntryTemplate* GetPrizeEntryTemplate(PrizeEntryType type);
};
