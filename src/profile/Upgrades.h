#pragma once
// The upgrade table, read once at start-up from "Text/Upgrades": one record per PropType with
// its texts, its tiers (one value per tier, for timed power-ups the duration in seconds), the
// price of each tier, its spawn weight and its icon. The profile keeps the current tier; its
// accessors combine the two.
//
// The file is an object whose members are PropType names and whose values are strings holding
// each record's JSON; list fields are one string with the items joined by "-".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/common/PropType.h"
#include "src/common/LanguageKey.h"
#include "src/common/OrderedMap.h"

struct Upgrade {
  LanguageKey name = LanguageKey::NULL_;
  LanguageKey nameTwoLines = LanguageKey::NULL_;
  // Its text is a format whose {0} is the current tier's plusDescrip item.
  LanguageKey description = LanguageKey::NULL_;
  LanguageKey mysteryBoxDescription = LanguageKey::NULL_;
  int numberOfTiers = 0;
  std::optional<std::vector<float>> durations;  // indexed by the current tier (0: none bought)
  float speed = 0;
  float landSpeed = 0;
  int spawnProbability = 0;
  int minimumMeters = 0;
  int coinmagnetRange = 0;
  std::optional<std::vector<int>> pricesRaw;  // element 0: the price of one single item
  int levelPriceMultiplyer = 0;               // extra coins per storyline set reached
  std::string iconName;
  int weight = 0;
  std::optional<std::vector<std::string>> plusDescrip;

  // Coin price of buying `tier`; -1 without a price list or past its end.
  int getPrice(int tier) const;
  // The two-line name when its text is not empty, else the name.
  LanguageKey GetName() const;
  // A text that is not a JSON object gives a record with every default; a value of the wrong
  // kind or a list item that is not a number is a table_json::TableError.
  static Upgrade Parse(std::string_view json);
};

class Upgrades {
 public:
  static OrderedMap<PropType, Upgrade>& upgrades();
  // Loads the table; false (with an error) when it is missing or does not read, keeping the rows
  // read before the error.
  static bool LoadFile();
  static OrderedMap<PropType, Upgrade>& Load();
  static bool ReadText(std::string_view text, std::string_view source);
};
