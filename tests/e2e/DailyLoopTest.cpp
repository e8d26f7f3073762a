// Seven log-ins in a row through the real menu scene on a fixed clock that crosses the end of a
// leap year: each day the menu opens the daily popup, the player collects (coins and keys through
// the reward popup, the chests opened card by card, the seventh day's character celebrated),
// closes it and reads the tip. After a restart the profile holds every prize once, owns the
// character and has nothing left to celebrate.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UIEventSystem.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Characters.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/rewards/CelebrationPopup.h"
#include "src/rewards/OpenBoxPopup.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/WorldFixture.h"

namespace {

using Kind = DailyLandingAward::DailyLandingRewardType;

class DailyLoopTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    savedW_ = engine::Screen::Width();
    savedH_ = engine::Screen::Height();
    engine::Screen::SetSize(540, 960);
    // 2028 is a leap year: the streak runs through 31 December, day 366.
    Clock::SetFixed(DateTime::FromCivil(2028, 12, 27, 12));
  }
  void TearDown() override {
    engine::Screen::SetSize(savedW_, savedH_);
    WorldFixture::TearDown();
  }
  bool Tap(const std::string& name) {
    bool found = engine::ui::UIEventSystem::Get().TapObject(name);
    Step(2);
    return found;
  }
  void Settle(int frames = 40) { Step(frames); }
  std::string Front() const { return controller->GetCurrentPopupName(); }
  std::string Errors() const {
    std::string out;
    for (const auto& e : log->Entries())
      if (e.level == engine::LogLevel::Error) out += e.message + "\n";
    return out;
  }

  UIScreenController* controller = nullptr;

 private:
  int savedW_ = 0, savedH_ = 0;
};

TEST_F(DailyLoopTest, SevenDaysInARowPayEveryAwardOnceAndTheCharacterOnTheSeventh) {
  engine::ScriptedInput::Install(*world);
  ASSERT_TRUE(engine::SceneManager::LoadScene("FrontUIPreview"));
  Step(3);
  controller = UIScreenController::Instance();
  ASSERT_NE(controller, nullptr);
  OrbisSdk::Instance().JO = std::make_shared<DesktopAdBridge>();
  controller->CloseAllPopups();
  Settle();
  log->Clear();
  PlayerInfo& p = PlayerInfo::Instance();
  const auto& awards = DailyLandingAwards::awards();
  ASSERT_EQ(awards.size(), 7u);
  ASSERT_EQ(awards[6].type, Kind::Character);
  Characters::CharacterType seventh = awards[6].characterType;
  ASSERT_FALSE(p.IsCollectionComplete(seventh));
  int coins = p.amountOfCoins(), keys = p.amountOfKeys();
  int chests = 0;

  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    Clock::Advance(TimeSpan::FromDays(1));
    controller->SwitchScreen("FrontUI");
    Settle();
    ASSERT_EQ(Front(), "DailyRewardsPopup");
    EXPECT_FALSE(Tap("Close")) << "closed only once collected";
    const DailyLandingAward& award = awards[day - 1];
    int coinsBefore = coins;
    engine::Random::InitState(day);
    ASSERT_TRUE(Tap("Collect"));
    Settle();
    switch (award.type) {
      case Kind::Coins:
      case Kind::Keys:
        ASSERT_EQ(Front(), "GetFreeRewardPopup");
        Settle(30);
        ASSERT_TRUE(Tap("Button"));
        Settle(200);
        (award.type == Kind::Coins ? coins : keys) += award.Amount;
        break;
      case Kind::Chest: {
        ASSERT_EQ(Front(), "Box_Open");
        auto* box = dynamic_cast<OpenBoxPopup*>(controller->GetScreenFromCache("Box_Open"));
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(box->_priceEntries.empty());
        for (const PrizeEntry& e : box->_priceEntries) {
          if (e.itemType == PrizeEntryType::Coin) coins += e.min;
          if (e.itemType == PrizeEntryType::Key) keys += e.min;
        }
        for (size_t i = 0; i < box->_priceEntries.size(); ++i) {
          Settle(60);
          ASSERT_TRUE(Tap("Box"));
          Settle(400);
        }
        ASSERT_TRUE(Tap("Collect"));
        Settle();
        ASSERT_TRUE(Tap("Ok"));
        Settle();
        ++chests;
        break;
      }
      case Kind::Character: {
        ASSERT_EQ(Front(), "CelebrationPopup");
        auto* cel =
            dynamic_cast<CelebrationPopup*>(controller->GetScreenFromCache("CelebrationPopup"));
        ASSERT_NE(cel, nullptr);
        for (int i = 0; i < 600 && !cel->isWaitingForInput; ++i) Step(1);
        ASSERT_TRUE(cel->isWaitingForInput);
        EXPECT_TRUE(cel->unlockPicture->gameObject()->ActiveSelf());
        EXPECT_TRUE(p.IsCollectionComplete(seventh));
        ASSERT_TRUE(Tap("Continue"));
        Settle();
        break;
      }
    }
    ASSERT_EQ(Front(), "DailyRewardsPopup");
    ASSERT_TRUE(Tap("Close"));
    Settle();
    // A chest prize that reached a level queued the level-up behind the daily popup.
    for (int i = 0; i < 3 && Front() == "LevelUpPopup"; ++i) {
      Tap("Ok");
      Settle();
    }
    ASSERT_EQ(Front(), "DailyLandingTipPopup");
    ASSERT_TRUE(Tap("Know"));
    Settle();
    EXPECT_TRUE(Front().empty());
    EXPECT_FALSE(p.DailyLandingPayOut());
    // The award once; a mission it completes (logging in, collecting coins) may pay on top,
    // never the award a second time.
    EXPECT_GE(p.amountOfCoins(), coins);
    EXPECT_LT(p.amountOfCoins() - coins, std::max(coins - coinsBefore, 1) + 500);
    EXPECT_EQ(p.amountOfKeys(), keys);
    coins = p.amountOfCoins();
    keys = p.amountOfKeys();
  }
  EXPECT_EQ(chests, 2);
  EXPECT_TRUE(p.IsCollectionComplete(seventh));
  EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
  EXPECT_EQ(Errors(), "");

  // The restart: the next launch reads the files.
  PlayerInfo::ResetInstance();
  Characters::LoadFile();
  PlayerInfo& again = PlayerInfo::Instance();
  EXPECT_EQ(again.amountOfCoins(), coins);
  EXPECT_EQ(again.amountOfKeys(), keys);
  EXPECT_TRUE(again.IsCollectionComplete(seventh));
  EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
  bool today = false;
  EXPECT_EQ(again.GetDailyLandingDaysInRow(today), 0) << "the streak wrapped after day 7";
  EXPECT_TRUE(today);
  // The next day opens day 1 again.
  Clock::Advance(TimeSpan::FromDays(1));
  EXPECT_EQ(again.GetDailyLandingDaysInRow(today), 0);
  EXPECT_FALSE(today);
}

}  // namespace
