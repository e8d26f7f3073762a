// The update popup's reward form over the menu's update rewards: each claim pays the shown
// pair once and moves the rotation on by one; the notice form offers no claim.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/UpdateRewardManager.h"
#include "src/rewards/NewUpdatePopup.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

class UpdatePopupTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Characters::LoadFile();
    PlayerInfo::ResetInstance();
    auto* m = GameObject::Create("UpdateRewardManager")->AddComponent<UpdateRewardManager>();
    m->updateRewards = {Reward(UpdateRewardType::Coins, 50), Reward(UpdateRewardType::Keys, 2),
                        Reward(UpdateRewardType::Coins, 7)};
    GameObject* go = GameObject::Create("NewUpdatePopup");
    popup = go->AddComponent<NewUpdatePopup>();
    GameObject* claim = GameObject::Create("GetReward");
    claim->transform()->SetParent(go->transform(), false);
    popup->getRewardGo = claim;
  }
  static UpdateReward Reward(UpdateRewardType type, int n) {
    UpdateReward r;
    r.rewardType = type;
    r.number = n;
    return r;
  }
  NewUpdatePopup* popup = nullptr;
};

TEST_F(UpdatePopupTest, EachClaimPaysThePairOnceAndMovesTheRotationOn) {
  PlayerInfo& p = PlayerInfo::Instance();
  NewUpdatePopup::ShowUpdate() = false;
  struct Step {
    int coins, keys, nextIndex;
  } steps[] = {{50, 2, 1}, {7, 2, 2}, {57, 0, 0}};  // (A, B), (B, C), (C, A)
  for (const Step& s : steps) {
    int coins = p.amountOfCoins(), keys = p.amountOfKeys();
    popup->Show();
    EXPECT_TRUE(popup->getRewardGo->ActiveSelf());
    popup->OnGetRewardClick();
    popup->OnGetRewardClick();  // a second tap pays nothing more
    EXPECT_EQ(p.amountOfCoins() - coins, s.coins);
    EXPECT_EQ(p.amountOfKeys() - keys, s.keys);
    EXPECT_EQ(p.updateRewardIndex(), s.nextIndex);
  }
  NewUpdatePopup::ShowUpdate() = true;
  popup->Show();
  EXPECT_FALSE(popup->getRewardGo->ActiveSelf()) << "the notice form has no claim";
}

}  // namespace
