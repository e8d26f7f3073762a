/*
 * Raises one reward popup, picked by show, with made-up rewards. Awake settles the texts, the
 * choice and the SDK; Start then connects the menu hooks and launches Open as a coroutine. Open
 * switches to the background screen, waits, and either calls the manager that owns the popup or
 * fills in its data and pushes it directly.
 */
#include "tests/support/scenes/RewardsTestOpener.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "src/app/OrbisSdk.h"
#include "src/app/start/Wiring.h"
#include "src/profile/Strings.h"
#include "src/profile/RewardManager.h"
#include "src/rewards/CelebrationPopup.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/rewards/RecodeManager.h"
#include "src/rewards/RedeemPopup.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "tests/support/scenes/TestSceneOptions.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(RewardsTestOpener)

void RewardsTestOpener::Awake() {
  test_scene::UseEnglishTexts();
  test_scene::ReadShow(show, "Single, Two, Three, VideoLoading, VideoCard, Redeem or Celebration", this);
  OrbisSdk::Instance().Init();
}

void RewardsTestOpener::Start() {
  WireMenuHooks();  // the menu's parts reach their owners as at start-up
  StartCoroutine(Open());
}

engine::Routine RewardsTestOpener::Open() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) {
    engine::Log::Error("The test scene has no UIScreenController", this);
    co_return;
  }
  if (!screenName.empty()) c->SwitchScreen(screenName);
  // The pause gives the screen time to come up before a popup is laid over it.
  co_await engine::WaitForSeconds(delay);
  FreeRewardManager& rewards = FreeRewardManager::Instance();
  switch (show) {
    case Show::Single:
      rewards.SetRewardType(RewardType::coins, "test", "", 400, true, nullptr);
      break;
    case Show::Two:
      rewards.SetRewardType(RewardType::coins, RewardType::keys, "", "", "", "", 250, 5, nullptr,
                            nullptr);
      break;
    case Show::Three:
      // Amounts follow the order of the types: 1200 coins, 2 of headstart2000 and 10 keys.
      rewards.SetRewardType(RewardType::coins, RewardType::headstart2000, RewardType::keys, "", "",
                            "", "", "", "", 1200, 2, 10, nullptr);
      break;
    case Show::VideoLoading:
      VideoLoadingPopup::adType = 0;  // stays on the loading text
      c->PushPopup(VideoLoadingPopup::kPopupName);
      break;
    case Show::VideoCard:
      OrbisSdk::Instance().ShowRewardAd(0);
      break;
    case Show::Redeem: {
      RecodeManager& codes = RecodeManager::Instance();
      // No code is redeemed here. The outcome and the two goods are put in place before the push,
      // so they are there when the popup opens.
      codes.result = RecodeResult::Success;
      codes.goods = {{"", "1", "1500"}, {"", "2", "5"}};
      c->PushPopup(RedeemPopup::kPopupName);
      break;
    }
    case Show::Celebration: {
      // A chest of 2500 coins, pressed open at once.
      CelebrationReward r;
      r.CelebrationRewardOrigin = CelebrationRewardOrigin::Chest;
      r.rewardType = CelebrationRewardType::coins;
      r.amount = 2500;
      // Added before QueueChest, so that the chest has a reward to reveal.
      RewardManager::AddRewardToUnlock(r, true);
      c->QueueChest();
      co_await engine::WaitForSeconds(0.5f);
      // The popup is looked up only after the wait, once the queue has had time to show it. If it
      // is not in the cache the cast gives null and nothing is pressed; otherwise press and
      // release together make one tap.
      if (auto* p = dynamic_cast<CelebrationPopup*>(c->GetScreenFromCache(CelebrationPopup::kPopupName))) {
        p->OnPressed();
        p->OnReleased();
      }
      break;
    }
  }
}
