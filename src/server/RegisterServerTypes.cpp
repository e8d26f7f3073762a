/*
 * Registers the component classes of the leaderboard and the scoring challenge with the engine, in
 * one function made up of ENGINE_REGISTER_COMPONENT lines. The function takes nothing, returns
 * nothing and has no branches, so a single call covers the whole list. The headers included above
 * it supply the class names that the macro lines use.
 */
#include "src/server/RegisterServerTypes.h"

#include "src/server/HighestScoreHelper.h"
#include "src/server/HighestScoreSystem.h"
#include "src/server/NetworkRequestHost.h"
#include "src/server/NewHighScoreHandler.h"
#include "src/server/RankCell.h"
#include "src/server/RankHelper.h"
#include "src/server/RankLists.h"
#include "src/server/RankRows.h"
#include "src/server/RankScreen.h"
#include "src/server/ScoringChallengeData.h"
#include "src/server/ScoringChallengeScreen.h"
#include "src/server/ScoringReward.h"
#include "src/server/ScrollViewRecycleTypes.h"
#include "src/server/ScrollViewRecyclel.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterServerTypes() {
  // Names stand in byte order, capitals before small letters, which is why scoringReward comes
  // last. A change made here by hand lasts only until the tool writes the file again.
  ENGINE_REGISTER_COMPONENT(FriendsScrollView);
  ENGINE_REGISTER_COMPONENT(GlobalScrollView);
  ENGINE_REGISTER_COMPONENT(HighestScoreHelper);
  ENGINE_REGISTER_COMPONENT(HighestScoreSystem);
  ENGINE_REGISTER_COMPONENT(HornorRewardCell);
  ENGINE_REGISTER_COMPONENT(HornorRewardPopup);
  ENGINE_REGISTER_COMPONENT(MyRankCell);
  ENGINE_REGISTER_COMPONENT(NetworkRequestHost);
  ENGINE_REGISTER_COMPONENT(NewHighScoreHandler);
  ENGINE_REGISTER_COMPONENT(NoNetworkPopup);
  ENGINE_REGISTER_COMPONENT(RankCell);
  ENGINE_REGISTER_COMPONENT(RankCellScrollView);
  ENGINE_REGISTER_COMPONENT(RankHelper);
  ENGINE_REGISTER_COMPONENT(RankLoadingPopup);
  ENGINE_REGISTER_COMPONENT(RankRewardCell);
  ENGINE_REGISTER_COMPONENT(RankScreen);
  ENGINE_REGISTER_COMPONENT(RankToggles);
  ENGINE_REGISTER_COMPONENT(ScoringChallengeData);
  ENGINE_REGISTER_COMPONENT(ScoringChallengePopup);
  ENGINE_REGISTER_COMPONENT(ScoringChallengeScreen);
  ENGINE_REGISTER_COMPONENT(ScrollViewRecyclel);
  ENGINE_REGISTER_COMPONENT(TimeLeft);
  ENGINE_REGISTER_COMPONENT(TopRunCell);
  ENGINE_REGISTER_COMPONENT(TopRunTipCell);
  ENGINE_REGISTER_COMPONENT(TopRunToggle);
  ENGINE_REGISTER_COMPONENT(VipScrollView);
  ENGINE_REGISTER_COMPONENT(scoringReward);
}
