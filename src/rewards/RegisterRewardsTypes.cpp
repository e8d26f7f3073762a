#include "src/rewards/RegisterRewardsTypes.h"

#include "src/rewards/ChestModelFactory.h"
#include "src/rewards/DailyLandingPopup.h"
#include "src/rewards/FlyHelper.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/rewards/GameOverDoubleConfirmPopup.h"
#include "src/rewards/GetFreeRewardPopup.h"
#include "src/rewards/GlobalShow.h"
#include "src/rewards/LevelUpPopUp.h"
#include "src/rewards/NewLevelVersionTip.h"
#include "src/rewards/NewTipsPopup.h"
#include "src/rewards/NewUpdatePopup.h"
#include "src/rewards/NotEnoughCurencyPopup.h"
#include "src/rewards/OpenBoxPopup.h"
#include "src/rewards/RatingPopup.h"
#include "src/rewards/RedeemPopup.h"
#include "src/rewards/UIChestReward.h"
#include "src/rewards/UnlockNewScreenPopup.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/rewards/WheelSurfPopup.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterRewardsTypes() {
  ENGINE_REGISTER_COMPONENT(ChestModelFactory);
  ENGINE_REGISTER_COMPONENT(DailyLandingPopup);
  ENGINE_REGISTER_COMPONENT(Fly);
  ENGINE_REGISTER_COMPONENT(FlyHelper);
  ENGINE_REGISTER_COMPONENT(FreeRewardManager);
  ENGINE_REGISTER_COMPONENT(GameOverDoubleConfirmPopup);
  ENGINE_REGISTER_COMPONENT(GetFreeRewardPopup);
  ENGINE_REGISTER_COMPONENT(GlobalBattlePassItem);
  ENGINE_REGISTER_COMPONENT(GlobalShow);
  ENGINE_REGISTER_COMPONENT(LevelUpAwardUI);
  ENGINE_REGISTER_COMPONENT(LevelUpPopUp);
  ENGINE_REGISTER_COMPONENT(NewLevelVersionTip);
  ENGINE_REGISTER_COMPONENT(NewTipsPopup);
  ENGINE_REGISTER_COMPONENT(NewUpdatePopup);
  ENGINE_REGISTER_COMPONENT(NotEnoughCurencyPopup);
  ENGINE_REGISTER_COMPONENT(OpenBoxPopup);
  ENGINE_REGISTER_COMPONENT(PlayerLevelPopup);
  ENGINE_REGISTER_COMPONENT(RatingPopup);
  ENGINE_REGISTER_COMPONENT(RedeemPopup);
  ENGINE_REGISTER_COMPONENT(UICard);
  ENGINE_REGISTER_COMPONENT(UIChestReward);
  ENGINE_REGISTER_COMPONENT(UIFinishPanel);
  ENGINE_REGISTER_COMPONENT(UnlockNewScreenPopup);
  ENGINE_REGISTER_COMPONENT(VideoLoadingPopup);
  ENGINE_REGISTER_COMPONENT(WeeklyShow);
  ENGINE_REGISTER_COMPONENT(WheelSurfPopup);
}
