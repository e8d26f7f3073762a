#pragma once
// Level brackets read from "Characters/levelExp": each gives the experience coefficient of the
// level-up cost (coefficient x (level - 1) + 8), the level rewards and a weighted list of
// experience bottles. Also holds the wait before the next mission set
// ("GetNextTaskCoolingDown", four hours).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "src/profile/TimeCoolDown.h"
#include "src/common/OrderedMap.h"

class LevelExpManager {
 public:
  ENGINE_NESTED_ENUM(LevelAwardType, int, Coin, Exp, Gem)
  ENGINE_NESTED_ENUM(PrizeEntryType, int, SEB, MEB, LEB, None)

  struct LevelAwardStruct {
    LevelAwardType levelAwardType = LevelAwardType::Coin;
    int awardNum = 0;
    template <class A>
    void Fields(A& a) {
      a("levelAwardType", levelAwardType);
      a("awardNum", awardNum);
    }
  };

  struct PrizeEntry {
    PrizeEntryType itemType = PrizeEntryType::None;
    float weight = 0;
    int min = 0;
    int max = 0;
    template <class A>
    void Fields(A& a) {
      a("itemType", itemType);
      a("weight", weight);
      a("min", min);
      a("max", max);
    }
  };

  struct LevelExpData {
    int minLevel = 0;
    int maxLevel = 0;  // exclusive
    int expCoefficient = 0;
    int levelAwardAmount = 0;
    std::vector<LevelAwardStruct> levelAwards;
    std::vector<PrizeEntry> prizeEntries;
    template <class A>
    void Fields(A& a) {
      a("minLevel", minLevel);
      a("maxLevel", maxLevel);
      a("expCoefficient", expCoefficient);
      a("levelAwardAmount", levelAwardAmount);
      a("levelAwards", levelAwards);
      a("prizeEntries", prizeEntries);
    }
    // Fills the record in place from its JSON (a table_json::TableError when malformed).
    LevelExpData& Parse(std::string_view json);
    // Weighted draw; an empty prize (None) when the bracket has no entries.
    PrizeEntry Roll() const;
  };

  // Created on first use, with its cool-down.
  static LevelExpManager& Instance();

  // Keyed by the file's member names, in file order.
  static OrderedMap<int, LevelExpData>& levelExpDatas();
  // False when the resource is missing or empty (two default brackets are then used) or when
  // it does not read.
  static bool LoadFile();
  static bool ReadText(std::string_view text, std::string_view source);

  // The bracket of a level: the first in file order that holds it, or that comes with a key not
  // below the number of brackets (the catch-all); null when none does.
  static const LevelExpData* FindBracket(int level);
  // The bracket's coefficient; 29 without one.
  static float GetExpCoefficient(int level);
  // The bracket's rewards by kind; empty without one.
  static std::map<LevelAwardType, int> GetTaskLevelRewards(float level);
  // A bottle drawn from the bracket; an empty prize without one.
  static PrizeEntry GetLevelFreeViewBox(float level);

  bool IsCoolingDownOver() const { return _freeCoolDown.IsCoolingDownOver(); }
  std::string GetCoolingDownTime() const { return _freeCoolDown.GetCoolingDownTime3(); }
  void SetNewTime() { _freeCoolDown.SetFreeTime(); }
  void ForceCoolingDownOver() { _freeCoolDown.ForceCoolingDownOver(); }

  LevelExpManager() : _freeCoolDown("GetNextTaskCoolingDown", 14400) {}

 private:
  TimeCoolDown _freeCoolDown;
};
