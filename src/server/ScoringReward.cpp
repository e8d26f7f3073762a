/*
 * Fills one reward cell from a reward type and an amount, and adds the booster's running time when
 * the type is a score booster.
 */
#include "src/server/ScoringReward.h"

#include "engine/core/GameObject.h"
#include "src/common/PropType.h"
#include "src/profile/PlayerInfo.h"
#include "src/server/RankUi.h"

ENGINE_DEFINE_COMPONENT(scoringReward)

std::string scoringReward::IconOf(RewardType type) {
  switch (type) {
    case RewardType::coins: return "jinbi";
    case RewardType::keys: return "diamond";
    case RewardType::headstart2000: return "headstart2000";
    case RewardType::helmet: return "prop_helmet";
    case RewardType::scorebooster: return "scorebooster";
    default: return "";
  }
}

void scoringReward::FreshReward(RewardType type, int amount) {
  // Hidden first, so that a cell reused for another reward does not keep the seconds of an earlier
  // score booster.
  rank_ui::Show(ScorePlus, false);
  rank_ui::Text(Lab, "+" + std::to_string(amount));
  if (engine::ui::UISprite* s = Spr.Get()) {
    // Our icons are drawn large: the cell keeps its own size.
    if (std::string icon = IconOf(type); !icon.empty()) s->spriteName = icon;
  }
  if (type == RewardType::scorebooster && ScorePlus.Get()) {
    // The cast drops the fraction: a duration of 12.7 reads "+12".
    int seconds = static_cast<int>(PlayerInfo::Instance().GetPowerupDuration(PropType::scorebooster));
    rank_ui::Show(ScorePlus, true);
    rank_ui::Text(ScorePlus, rank_ui::Format("+{0}", std::to_string(seconds)));
  }
}
