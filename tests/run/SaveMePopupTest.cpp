// The save-me offer after a death, shown by the navigation controller from its template: which
// buttons it offers, the key and video revives, the cancel and the clock running out.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "src/app/OrbisSdk.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/PlayerInfo.h"
#include "src/rewards/InAppManager.h"
#include "src/rewards/NotEnoughCurencyPopup.h"
#include "src/run/Revive.h"
#include "src/run/SaveMeManager.h"
#include "src/ui/SaveMePopup.h"
#include "src/ui/UIScreenController.h"
#include "tests/run/SharedRun.h"
#include "tests/support/MissionProbe.h"

namespace {

class SaveMePopupTest : public run_test::SharedRun<> {
 protected:
  void SetUp() override {
    SharedRun::SetUp();
    if (!UIScreenController::isInstanced || !UIScreenController::Instance()) {
      engine::GameObject* root = engine::GameObject::Create("UIRoot");
      root->AddComponent<engine::ui::UIRoot>();
      engine::GameObject* popups = engine::GameObject::Create("Popups", root->transform());
      engine::GameObject* c = engine::GameObject::Create("Controller", root->transform());
      c->SetActive(false);
      auto* ui = c->AddComponent<UIScreenController>();
      ui->popupAnchor = popups;
      ui->screenAnchor = popups;
      ui->root = root->GetComponent<engine::ui::UIRoot>();
      c->SetActive(true);
      Step(1);
    }
    ui = UIScreenController::Instance();
    ASSERT_TRUE(ui);
    ui->CloseAllPopups();
    Step(2);
    OrbisSdk::Instance().RewardVideoIsLoaded = false;
    PlayerInfo::Instance().amountOfKeys(0);
    missions = std::make_unique<testing_support::MissionProbe>(
        std::initializer_list<TaskTarget>{TaskTarget::SpendKeys});
  }
  void TearDown() override {
    missions.reset();
    SharedRun::TearDown();
  }
  // The keys the missions were told were spent.
  int Spent() const { return missions->Reported(TaskTarget::SpendKeys); }

  // A run that has just died and shows its offer.
  SaveMePopup* DieAndOffer(int freeRevives = 0) {
    Running();
    Step(10);
    GameStats::Instance().reviveCount = freeRevives;
    character->lastHitTag = "HitTrain";
    character->NotifyCriticalHit();
    for (int i = 0; i < 180 && ui->GetCurrentPopupName() != "SaveMePopup"; ++i) Step();
    Step(2);
    return SaveMePopup::Instance();
  }
  static bool Shown(engine::GameObject* go) { return go && go->ActiveSelf(); }
  SaveMeButton* Button(engine::GameObject* go) { return go->GetComponent<SaveMeButton>(); }

  UIScreenController* ui = nullptr;
  std::unique_ptr<testing_support::MissionProbe> missions;
};

TEST_F(SaveMePopupTest, TheOfferFreezesTheRunAndShowsTheButtonsOfItsCase) {
  // A free revive of the character's skill comes first, and counts as used when offered.
  SaveMePopup* p = DieAndOffer(1);
  ASSERT_TRUE(p);
  EXPECT_EQ(ui->GetCurrentPopupName(), "SaveMePopup");
  EXPECT_TRUE(SaveMeManager::IS_PURCHASE_RUNNING_INGAME());
  EXPECT_TRUE(Shown(p->FreeBtn.Get()));
  EXPECT_FALSE(Shown(p->WatchVideoBtn.Get()));
  EXPECT_FALSE(Shown(p->UseKeysBtn.Get()));
  EXPECT_EQ(GameStats::Instance().reviveCount, 0);
  EXPECT_EQ(SaveMeManager::_numberInCurrentRun(), 1);
  // The free revive: back to running, the run unfrozen.
  Button(p->FreeBtn.Get())->OnFreeReviveClick();
  Step(30);
  EXPECT_TRUE(game->IsInRunningMode());
  EXPECT_FALSE(SaveMeManager::IS_PURCHASE_RUNNING_INGAME());
  EXPECT_NE(ui->GetCurrentPopupName(), "SaveMePopup");
  // The next death of the run without a video loaded: keys only.
  character->lastHitTag = "HitTrain";
  character->NotifyCriticalHit();
  for (int i = 0; i < 180 && ui->GetCurrentPopupName() != "SaveMePopup"; ++i) Step();
  EXPECT_FALSE(Shown(p->FreeBtn.Get()));
  EXPECT_FALSE(Shown(p->WatchVideoBtn.Get()));
  EXPECT_TRUE(Shown(p->UseKeysBtn.Get()));
}

TEST_F(SaveMePopupTest, KeysPayTheDoublingPriceAndAVideoAnswerRevives) {
  OrbisSdk::Instance().RewardVideoIsLoaded = true;
  PlayerInfo::Instance().amountOfKeys(10);
  SaveMePopup* p = DieAndOffer();
  ASSERT_TRUE(p);
  // The first offer of a run with a video: the video alone.
  EXPECT_TRUE(Shown(p->WatchVideoBtn.Get()));
  EXPECT_FALSE(Shown(p->UseKeysBtn.Get()));
  Button(p->WatchVideoBtn.Get())->WatchVideoOnClick();
  EXPECT_EQ(OrbisSdk::Instance().RewardCurID, 3);
  OrbisSdkListener::Instance()->AdCallBack("RewardAdShowFinished");
  Step(30);
  EXPECT_TRUE(game->IsInRunningMode());
  EXPECT_EQ(SaveMeManager::_numberOfFreeVideoInCurrentRun(), 1);
  EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
  // Second offer: the video (two left) and the keys at 4.
  character->lastHitTag = "HitTrain";
  character->NotifyCriticalHit();
  for (int i = 0; i < 180 && ui->GetCurrentPopupName() != "SaveMePopup"; ++i) Step();
  Step(2);
  EXPECT_TRUE(Shown(p->WatchVideoBtn.Get()));
  EXPECT_TRUE(Shown(p->UseKeysBtn.Get()));
  EXPECT_EQ(p->VideoTimes->text, "2");
  EXPECT_EQ(Button(p->UseKeysBtn.Get())->saveMePrice->text, "4");
  Button(p->UseKeysBtn.Get())->OnClick();
  EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 6);
  EXPECT_EQ(Spent(), 4);
  EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 8);
  Step(30);
  EXPECT_TRUE(game->IsInRunningMode());
}

// At the second offer both buttons show; one finished video is one revive and one price step,
// whichever button asked.
TEST_F(SaveMePopupTest, OneVideoAnswerAtTheSecondOfferIsHandledOnce) {
  SaveMeManager::ResetSaveMeForNewRun();  // the shared run may carry offers of a test before
  OrbisSdk::Instance().RewardVideoIsLoaded = true;
  PlayerInfo::Instance().amountOfKeys(10);
  SaveMePopup* p = DieAndOffer();
  ASSERT_TRUE(p);
  // The video's answer arrives at once (the desktop stand-in's own card is not waited for).
  OrbisSdk::Instance().RewardCurID = 3;
  OrbisSdkListener::Instance()->AdCallBack("RewardAdShowFinished");
  Step(30);
  ASSERT_TRUE(game->IsInRunningMode());
  character->lastHitTag = "HitTrain";
  character->NotifyCriticalHit();
  for (int i = 0; i < 180 && ui->GetCurrentPopupName() != "SaveMePopup"; ++i) Step();
  Step(2);
  ASSERT_TRUE(Shown(p->UseKeysBtn.Get()));
  ASSERT_TRUE(Shown(p->WatchVideoBtn.Get()));
  int revives = 0;
  Listen(Revive::Instance()->OnRevive, [&] { ++revives; });
  // The video's answer arrives at once (the desktop stand-in's own card is not waited for).
  OrbisSdk::Instance().RewardCurID = 3;
  OrbisSdkListener::Instance()->AdCallBack("RewardAdShowFinished");
  EXPECT_EQ(SaveMeManager::_numberOfFreeVideoInCurrentRun(), 2);
  EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 8);
  EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 10) << "a video revive costs no keys";
  Step(30);
  EXPECT_EQ(revives, 1);
  EXPECT_TRUE(game->IsInRunningMode());
}

TEST_F(SaveMePopupTest, TooFewKeysPayNothingAndTheClockEndsTheRun) {
  PlayerInfo::Instance().amountOfKeys(1);
  SaveMePopup* p = DieAndOffer();
  ASSERT_TRUE(p);
  ASSERT_TRUE(Shown(p->UseKeysBtn.Get()));
  Button(p->UseKeysBtn.Get())->OnClick();
  EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 1);
  EXPECT_EQ(Spent(), 0);
  EXPECT_TRUE(game->isDead);
  // The cancel does nothing in the first second.
  engine::GameObject* cancel = p->transform()->Find("Frame/Cancel")->gameObject();
  cancel->GetComponent<SaveMeCancelButton>()->OnClick();
  EXPECT_EQ(ui->GetCurrentPopupName(), "SaveMePopup");
  // In the last second the buttons stop answering; at -0.2 s the offer closes and the run ends.
  Seconds(4.3);
  EXPECT_FALSE(SaveMeButton::ColliderEnable());
  PlayerInfo::Instance().amountOfKeys(50);
  Button(p->UseKeysBtn.Get())->OnClick();
  EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 50);
  Seconds(1.5);
  EXPECT_NE(ui->GetCurrentPopupName(), "SaveMePopup");
  EXPECT_FALSE(game->IsInGame.Value());
  EXPECT_TRUE(game->IsInTopMenu.Value());
  EXPECT_EQ(SaveMeManager::_numberInCurrentRun(), 0);
}

TEST_F(SaveMePopupTest, TheNotEnoughPopupInARunOffersNoVideo) {
  Running();
  Step(10);
  ASSERT_TRUE(game->IsInGame.Value());
  InAppManager::instance().SetupNativePopup(50, true, InAppData::DataType::Key);
  Step(2);
  auto* p = dynamic_cast<NotEnoughCurencyPopup*>(ui->GetScreenFromCache("NotEnoughCurencyPopup"));
  ASSERT_TRUE(p);
  EXPECT_EQ(ui->GetCurrentPopupName(), "NotEnoughCurencyPopup");
  EXPECT_FALSE(p->video->ActiveSelf());
  EXPECT_FALSE(p->videoLable->ActiveSelf());
  p->OnCancelClick();
  Step(30);
  EXPECT_EQ(ui->GetCurrentPopupName(), "");
}

}  // namespace
