#pragma once
// The lists of the leaderboard screen: the weekly global board (with reward bands, read from
// the rank-list cache when today's copy exists), the weekly VIP board and the friends board.
// Each asks the server for its board, waits behind "RankLoadingPopup" for up to 30 s, reuses a
// good answer for 60 s and puts the player into the board by the weekly score.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "src/server/RankCell.h"
#include "src/server/ScrollViewRecycleTypes.h"
#include "src/server/TopRun.h"
#include "src/server/ScrollViewRecyclel.h"

enum class PullListResult : int { NetError = 0, NoData, DataError, ServerError, Success, TimeOut, None };

// What the three lists share: the pull state and its per-frame timer.
class RankListBase : public engine::Component {
 public:
  PullListResult result = PullListResult::None;
  double pullListTime = 0;
  std::vector<TopRun> topRunList;
  bool isShow = false;
  int remainCount = -1;
  float time = 0;
  bool timerOn = false;

  virtual void Show() = 0;
  void Hide() { isShow = false; }
  void Update() override;

 protected:
  void StartPull();
  virtual void Fill() = 0;
  // Inserts the own entry into a board of at most `top` places; true when placed.
  bool InsertPlayerInto(int top, int ownScore, bool vip);
  static void CloseLoadingPopup();
  // One download pass over the entries' missing pictures, one a frame; a row whose picture
  // arrived shows it again.
  void DownloadPictures(const std::vector<std::string>& ids);
  virtual TopRunCell* Row(size_t index) { return nullptr; }
};

class GlobalScrollView : public RankListBase {
  ENGINE_COMPONENT(GlobalScrollView)

 public:
  engine::Ref<RankRewardCell> rewardPrefab;
  engine::Ref<TopRunCell> rankcellPrefab;
  engine::Ref<ScrollViewRecyclel> scrollView;
  engine::Ref<engine::GameObject> table;
  int topRunCellCachedCount = 10;
  std::vector<RankReward> rankRewards;

  template <class A>
  void Fields(A& a) {
    a("rewardPrefab", rewardPrefab);
    a("rankcellPrefab", rankcellPrefab);
    a("scrollView", scrollView);
    a("table", table);
    a("topRunCellCachedCount", topRunCellCachedCount);
    a("rankRewards", rankRewards);
  }

  std::vector<engine::Ref<RankRewardCell>> _cacheRankRewardCells;
  std::vector<engine::Ref<TopRunCell>> _cacheCells;

  void Awake() override;
  void Show() override;
  void PullGlobalListListener(int status, const engine::Json& data);
  void InsertPlayer();
  void PlaceHandler(int status, const engine::Json& data);
  void ReadCached(const std::string& text);
  void GlobalScrollDelayMove();

 protected:
  void Fill() override;

 private:
  void RowFill(int type, int number, RankCell* row);
};

class VipScrollView : public RankListBase {
  ENGINE_COMPONENT(VipScrollView)

 public:
  engine::Ref<TopRunCell> rankcellPrefab;
  engine::Ref<RankCellScrollView> scrollView;
  engine::Ref<engine::GameObject> table;
  template <class A>
  void Fields(A& a) {
    a("rankcellPrefab", rankcellPrefab);
    a("scrollView", scrollView);
    a("table", table);
  }
  std::vector<engine::Ref<TopRunCell>> _cacheCells;

  void Show() override;
  void PullVipsListListener(int status, const engine::Json& data);

 protected:
  void Fill() override;
  TopRunCell* Row(size_t i) override { return i < _cacheCells.size() ? _cacheCells[i].Get() : nullptr; }
};

class FriendsScrollView : public RankListBase {
  ENGINE_COMPONENT(FriendsScrollView)

 public:
  engine::Ref<TopRunCell> rankcellPrefab;
  engine::Ref<engine::GameObject> table, _separateGo;
  template <class A>
  void Fields(A& a) {
    a("rankcellPrefab", rankcellPrefab);
    a("table", table);
    a("_separateGo", _separateGo);
    a("rowHeight", rowHeight);
  }
  std::vector<engine::Ref<TopRunCell>> _cacheCells;
  // Height of one row in the table.
  float rowHeight = 112;

  void Show() override;
  // The board: user id to weekly score; false entries are skipped.
  void PullFriendsListListener(int status, const engine::Json& data);
  // The listed players' public profiles: their social names and pictures.
  void PullFriendsInfoListener(int status, const engine::Json& data);

 protected:
  void Fill() override;
  TopRunCell* Row(size_t i) override { return i < _cacheCells.size() ? _cacheCells[i].Get() : nullptr; }
};
