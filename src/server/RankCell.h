/*
 * Defines the row components and the one variant through which lists hand them data. A list calls
 * RefreshUI on a RankCell without knowing which kind of row it holds, and the override picks out
 * the alternative it can show. The widget refs are bound by name in each Fields method, and the
 * rows keep only what they need to redraw or to skip a redraw.
 */
#pragma once
// The rows of the leaderboard lists: a board entry (TopRunCell), a reward band header
// (RankRewardCell) and a cup header (TopRunTipCell). RefreshUI takes the row's data.

#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "src/server/TopRun.h"

// One reward band of the global list.
struct RankReward {
  // Both bounds are inclusive and places count from 1: min 4 with max 10 covers seven places, and
  // min equal to max covers one.
  int min = 1;
  int max = 0;  // 0 or less: open-ended
  int coinReward = 0;
  int keyReward = 0;
  template <class A>
  void Fields(A& a) {
    a("min", min);
    a("max", max);
    a("coinReward", coinReward);
    a("keyReward", keyReward);
  }
};

using RankCellData = std::variant<std::monostate, TopRun, RankReward>;

// Common base that lets RowFill refresh a header or an entry through one pointer; its own
// RefreshUI ignores the data.
class RankCell : public engine::Component {
  ENGINE_COMPONENT(RankCell)

 public:
  virtual void RefreshUI(const RankCellData& obj) {}
};

// Most widgets come in pairs, one for the first three places and one for the rest. A refresh shows
// one of a pair and hides the other, so a cell can be reused for an entry of any rank.
class TopRunCell : public RankCell {
  ENGINE_COMPONENT(TopRunCell)

 public:
  engine::Ref<engine::ui::UISprite> rankSpr, fillTopSpr, fillSpr, avatarTopSpr, avatarSpr;
  engine::Ref<engine::ui::UILabel> rankLbl, playerNameToplbl, playerNamelbl, scroeTopLbl, scroeLbl,
      playerLevelLbl;
  engine::Ref<engine::ui::UITexture> headTopTxt, headTxt;
  engine::Ref<engine::ui::UISprite> countrySpr, vipTip;

  template <class A>
  void Fields(A& a) {
    a("rankSpr", rankSpr);
    a("rankLbl", rankLbl);
    a("fillTopSpr", fillTopSpr);
    a("fillSpr", fillSpr);
    a("avatarTopSpr", avatarTopSpr);
    a("avatarSpr", avatarSpr);
    a("headTopTxt", headTopTxt);
    a("headTxt", headTxt);
    a("playerNameToplbl", playerNameToplbl);
    a("playerNamelbl", playerNamelbl);
    a("scroeTopLbl", scroeTopLbl);
    a("scroeLbl", scroeLbl);
    a("playerLevelLbl", playerLevelLbl);
    a("countrySpr", countrySpr);
    a("vipTip", vipTip);
  }

  // Copies taken by the last RefreshUI. Later changes to the shared records do not show until
  // RefreshUI runs again.
  TopRun _data;
  TopRunInfo _info;

  void Awake() override;
  void RefreshUI(const RankCellData& obj) override;
  void RefreshImage();
  void RefreshPlayerName();
  void RefreshCoutryCode();
  void RefreshPlayrLevel();
  void RefreshVIP() {}
};

// The key icon and key amount are shown only for a non-zero key reward; the coin amount is set for
// every band.
class RankRewardCell : public RankCell {
  ENGINE_COMPONENT(RankRewardCell)

 public:
  engine::Ref<engine::ui::UILabel> rankID, keyAmount, coinAmount;
  engine::Ref<engine::ui::UISprite> keySpr;
  template <class A>
  void Fields(A& a) {
    a("rankID", rankID);
    a("keyAmount", keyAmount);
    a("coinAmount", coinAmount);
    a("keySpr", keySpr);
  }
  void Refresh(int min, int max, int coin, int key);
  void RefreshUI(const RankCellData& obj) override;
};

class TopRunTipCell : public RankCell {
  ENGINE_COMPONENT(TopRunTipCell)

 public:
  engine::Ref<engine::ui::UILabel> title;
  engine::Color goldColor{1, 0.8f, 0.2f, 1}, silveryColor{0.8f, 0.84f, 0.9f, 1},
      copperColor{0.8f, 0.5f, 0.3f, 1};
  std::vector<engine::Ref<engine::ui::UISprite>> cupIcons;
  template <class A>
  void Fields(A& a) {
    a("title", title);
    a("goldColor", goldColor);
    a("silveryColor", silveryColor);
    a("copperColor", copperColor);
    a("cupIcons", cupIcons);
  }
  // The rank shown last. It starts at 0, so data of rank 0 has no effect on a fresh cell.
  int _rankId = 0;
  void RefreshUI(const RankCellData& obj) override;
};
