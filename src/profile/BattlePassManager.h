#pragma once
// The season from the event server: its window, its name and its steps (distance goal and free
// reward per level). Dormant like the campaign packs: no season ever arrives, so no season runs.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "src/profile/DateTime.h"
#include "src/common/RewardType.h"

class BattlePassManager {
 public:
  struct BattlePassItemData {
    int idx = 0;
    int distance = 0;
    RewardType Freereward = RewardType::coins;
    int FreerewardNum = 0;

    // Server reward codes 1 to 4 are coins, keys, head start and score booster; anything else
    // is coins.
    static RewardType GetRewardType(int val);
    // One step from the reply: "level" and "distance" required; "free" {"id", "num"}. A reward
    // amount that is not a positive whole number drops the step's reward. False when a member
    // is missing or malformed.
    bool InitItemData(const engine::Json& dict);
  };

  // Created on first use, kept for the life of the app.
  static BattlePassManager& Instance();

  void RequestBattlePassInfo();
  bool Analysis(const std::string& data, bool server) { return false; }
  // The season runs now (and has steps); an ended or renamed season resets the season values.
  bool IsInBattlePass();
  // The first step of that level; null without one.
  const BattlePassItemData* GetBattlePassItemData(int idx) const;

  float packTime = 0;
  DateTime startPackTime;
  DateTime endPackTime;
  static DateTime lastLocalTime;
  bool campaignInfoFromServer = false;
  std::string season;
  bool haveseason = false;
  std::vector<BattlePassItemData> BattlePassData;
};
