/*
 * Makes the component types of the rewards folder known to the engine, one registration for each
 * type, in alphabetical order. It is a straight run without conditions or shared state. The list
 * is generated from the types in the folder, so a line added by hand lasts only until the
 * generator runs again; a new component belongs in the folder first, and then the list is written
 * anew.
 */
#include "src/rewards/RegisterRewardsTypes.h"

#include "src/rewards/BoxPreviewPopup.h"
#include "src/rewards/CelebrationBackground.h"
#include "src/rewards/CelebrationClone.h"
#include "src/rewards/CelebrationPopup.h"
#include "src/rewards/CelebrationPopupLabelTemplate.h"
#include "src/rewards/ChestModelFactory.h"
#include "src/rewards/DailyLandingHelp.h"
#include "src/rewards/DailyLandingPopup.h"
#include "src/rewards/DailyLandingTipPopup.h"
#include "src/rewards/FlyEffect.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/rewards/FreeRolePopup.h"
#include "src/rewards/FreeViewBox.h"
#include "src/rewards/GameOverDoubleConfirmPopup.h"
#include "src/rewards/GetFreeRewardPopup.h"
#include "src/rewards/GlobalShow.h"
#include "src/rewards/LevelUpPopUp.h"
#include "src/rewards/LotteryButtonHelp.h"
#include "src/rewards/LotteryHelper.h"
#include "src/rewards/NewLevelVersionTip.h"
#include "src/rewards/NewTipsPopup.h"
#include "src/rewards/NewUpdatePopup.h"
#include "src/rewards/NotEnoughCurencyPopup.h"
#include "src/rewards/OpenBoxPopup.h"
#include "src/rewards/RatingPopup.h"
#include "src/rewards/RedeemPopup.h"
#include "src/rewards/SetUISpriteToGray.h"
#include "src/rewards/SuperChestEffect.h"
#include "src/rewards/TrialHelper.h"
#include "src/rewards/TrialManager.h"
#include "src/rewards/TrialPopup.h"
#include "src/rewards/UIChestReward.h"
#include "src/rewards/UIRewardFlyingEffects.h"
#include "src/rewards/UnlockCharacterPopup.h"
#include "src/rewards/UnlockNewScreenPopup.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/rewards/WatchFreeViewPopup.h"
#include "src/rewards/WheelSurfPopup.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterRewardsTypes() {
  ENGINE_REGISTER_COMPONENT(BoxPreviewPopup);
  ENGINE_REGISTER_COMPONENT(CelebrationBackground);
  ENGINE_REGISTER_COMPONENT(CelebrationClone);
  ENGINE_REGISTER_COMPONENT(CelebrationPopup);
  ENGINE_REGISTER_COMPONENT(CelebrationPopupLabelTemplate);
  ENGINE_REGISTER_COMPONENT(ChestModelFactory);
  ENGINE_REGISTER_COMPONENT(DailyLandingHelp);
  ENGINE_REGISTER_COMPONENT(DailyLandingPopup);
  ENGINE_REGISTER_COMPONENT(DailyLandingTipPopup);
  ENGINE_REGISTER_COMPONENT(FlyEffect);
  ENGINE_REGISTER_COMPONENT(FreeRewardManager);
  ENGINE_REGISTER_COMPONENT(FreeRolePopup);
  ENGINE_REGISTER_COMPONENT(FreeViewBox);
  ENGINE_REGISTER_COMPONENT(GameOverDoubleConfirmPopup);
  ENGINE_REGISTER_COMPONENT(GetFreeRewardPopup);
  // No header in the include list carries this name, so the class comes in through one of the
  // other headers. The same holds for LevelUpAwardUI, PlayerLevelPopup, UICard, UIFinishPanel and
  // WeeklyShow, which is why there are more registrations than rewards headers.
  ENGINE_REGISTER_COMPONENT(GlobalBattlePassItem);
  ENGINE_REGISTER_COMPONENT(GlobalShow);
  ENGINE_REGISTER_COMPONENT(LevelUpAwardUI);
  ENGINE_REGISTER_COMPONENT(LevelUpPopUp);
  ENGINE_REGISTER_COMPONENT(LotteryButtonHelp);
  ENGINE_REGISTER_COMPONENT(LotteryHelper);
  ENGINE_REGISTER_COMPONENT(NewLevelVersionTip);
  ENGINE_REGISTER_COMPONENT(NewTipsPopup);
  ENGINE_REGISTER_COMPONENT(NewUpdatePopup);
  ENGINE_REGISTER_COMPONENT(NotEnoughCurencyPopup);
  ENGINE_REGISTER_COMPONENT(OpenBoxPopup);
  ENGINE_REGISTER_COMPONENT(PlayerLevelPopup);
  ENGINE_REGISTER_COMPONENT(RatingPopup);
  // RecodeManager, which supplies this popup's amounts, has no line of its own: it is a plain
  // class fetched as a service of the world, not a component.
  ENGINE_REGISTER_COMPONENT(RedeemPopup);
  ENGINE_REGISTER_COMPONENT(SetUISpriteToGray);
  ENGINE_REGISTER_COMPONENT(SuperChestEffect);
  ENGINE_REGISTER_COMPONENT(TrialHelper);
  // This type is also created from code: TrialManager::Instance adds it to a new object when the
  // scene has none, so it is used even where no scene object names it.
  ENGINE_REGISTER_COMPONENT(TrialManager);
  ENGINE_REGISTER_COMPONENT(TrialPopup);
  ENGINE_REGISTER_COMPONENT(UICard);
  ENGINE_REGISTER_COMPONENT(UIChestReward);
  ENGINE_REGISTER_COMPONENT(UIFinishPanel);
  ENGINE_REGISTER_COMPONENT(UIRewardFlyingEffects);
  ENGINE_REGISTER_COMPONENT(UnlockCharacterPopup);
  ENGINE_REGISTER_COMPONENT(UnlockNewScreenPopup);
  ENGINE_REGISTER_COMPONENT(VideoLoadingPopup);
  ENGINE_REGISTER_COMPONENT(WatchFreeViewPopup);
  ENGINE_REGISTER_COMPONENT(WeeklyShow);
  ENGINE_REGISTER_COMPONENT(WheelSurfPopup);
}
