#pragma once
// The weekly scoring challenge as the device knows it: the season's start, length and reward
// window in stored preferences, its status, and the board and reward bands of the server's
// answer (none arrives with the game's transport, so the status stays 0).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "src/common/RewardType.h"

struct HornorRankInfo {
  std::string playerName = "player";
  std::string playerLvl;
  std::string subscription = "no";
  std::string hornorlevel = "6";
  std::string headiconID = "1";
  std::string country = "US";
  std::string userId = "000";
  std::string facebookName;
  std::string pictureUrl;
  bool IsME = false;
  int score = 0;
  int last_season_score = 0;
  int last_season_rank = 0;
  bool IsChampion = false;
  std::string FacebookID;

  // {"playerName","headiconID","country","pictureUrl"} as JSON text, values escaped.
  std::string ToJsonScoringChallenge() const;
};

class ScoringChallengeData : public engine::Component {
  ENGINE_COMPONENT(ScoringChallengeData)

 public:
  struct RankReward2 {
    int min = 0;  // the worst place (rs_lower)
    int max = 0;  // the best place (rs_ceil)
    std::optional<std::vector<std::pair<int, int>>> rewardcells;  // goods type, amount
    std::string name;
  };

  template <class A>
  void Fields(A& a) {}

  static ScoringChallengeData* Instance();
  std::optional<std::vector<HornorRankInfo>> toprun;
  std::optional<std::vector<RankReward2>> topreward;

  // Shared with the challenge screen; one set per world.
  struct Shared {
    int left_seconds = 0;
    int timestartime = 0;
    double pullLastTime = -1e9;
    bool GetServerData = false;
  };
  static Shared& shared();

  static int current_season();
  static void current_season(int v);
  static int last_season();
  static int RewardTimeMultiple();
  static void RewardTimeMultiple(int v);
  static int activityTimeAC();
  static void activityTimeAC(int v);
  static int HasReward(int season);
  static void HasReward(int season, int v);

  static int getCurStatus();
  static bool NeedPullData();
  void GetScore();
  void PullGlobalListListener(int status, const engine::Json& data);
  int getMyRank();
  int GetMyLastSeasonRank() const;
  int GetMyLastSeasonScore() const;
  void FreshMyRank();
  void OrderRankReward();
  static void SortBoard(std::vector<HornorRankInfo>& board);
  // The reward kind of a goods type, given the kind of the goods before it.
  static RewardType GoodsKind(int goodsType, RewardType before);

  void Awake() override;
};
