#pragma once
// The helmet catalogue, read once at start-up from "Text/Helm" (one record per helmet kind) and
// "Text/HelmOrder" (the order in which the helmet screen lists them).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "src/common/LanguageKey.h"
#include "src/common/OrderedMap.h"

class Helmets {
 public:
  // The names are stored in the save file.
  ENGINE_NESTED_ENUM(HelmType, int, notset, normal, bouncer, snowhelm, miami, monster, rome, star)
  ENGINE_NESTED_ENUM(UnlockType, int, alwaysUnlocked, free, coins, hiddenUntillUnlocked, keys)

  struct Helm {
    LanguageKey name = LanguageKey::NULL_;
    std::string helmModelName;
    int price = 0;  // coins or keys, as unlockType says
    UnlockType unlockType = UnlockType::alwaysUnlocked;
    int level = 0;  // player level needed to buy it
    LanguageKey description = LanguageKey::NULL_;
    bool useMagent = false;
    bool useMutiplier = false;

    // Keys as the field names, every one optional; a value of the wrong kind or an unknown name
    // is a table_json::TableError.
    static Helm Parse(std::string_view json);
  };

  static constexpr std::string_view path = "Text/Helm";

  static OrderedMap<HelmType, Helm>& helmData();
  // Display order; a helmet's position names its analytics events.
  static std::vector<HelmType>& helmOrder();

  // False when either text is missing, empty or does not read, or names a kind twice (the
  // name followed by " has exist!" is logged); what was read before stays.
  static bool Load();
  // The sources name the two texts in the log.
  static bool ReadText(std::string_view helmText, std::string_view orderText,
                       std::string_view helmSource = "Text/Helm",
                       std::string_view orderSource = "Text/HelmOrder");
};
