// The lottery wheel, the video box and a trial through the real menu scene with a fixed clock:
// the wheel spins once free and once by video, each prize lands in the profile once and is
// still there after a restart (the profile read back from its files); the video box drops on
// the menu stage (only when the menu stands alone), pays its offer for one video and comes
// back 3 minutes later; a character trial is tried after a video and owned once its slots are
// filled.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UIEventSystem.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdk.h"
#include "src/app/OrbisSdkListener.h"
#include "src/common/PropType.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/profile/Utility.h"
#include "src/rewards/FreeViewBox.h"
#include "src/rewards/GetFreeRewardPopup.h"
#include "src/rewards/TrialManager.h"
#include "src/rewards/WatchFreeViewPopup.h"
#include "src/rewards/WheelSurfPopup.h"
#include "src/run/GameStats.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/WorldFixture.h"

namespace {

using Character = Characters::CharacterType;

// What a prize can change in the profile.
struct Holdings {
  int coins = 0, keys = 0, scorebooster = 0, headstart = 0, exp = 0, level = 0, tokens = 0;
  bool operator==(const Holdings&) const = default;
};

Holdings Read(PlayerInfo& p) {
  Holdings h{p.amountOfCoins(),
             p.amountOfKeys(),
             p.GetUpgradeAmount(PropType::scorebooster),
             p.GetUpgradeAmount(PropType::headstart2000),
             p.amountOfExp(),
             p.amountOfLevel(),
             0};
  for (Character c : Characters::characterOrder()) h.tokens += p.GetCollectedSymbols(c, 0);
  return h;
}

class WheelBoxTrialLoopTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    savedW_ = engine::Screen::Width();
    savedH_ = engine::Screen::Height();
    engine::Screen::SetSize(540, 960);
    UIScreenController::isGetBtnPressed = false;
    Clock::SetFixed(DateTime::FromCivil(2026, 12, 28, 10));
  }
  void TearDown() override {
    engine::Screen::SetSize(savedW_, savedH_);
    WorldFixture::TearDown();
  }
  void Load() {
    engine::ScriptedInput::Install(*world);
    ASSERT_TRUE(engine::SceneManager::LoadScene("FrontUIPreview"));
    Step(3);
    controller = UIScreenController::Instance();
    ASSERT_NE(controller, nullptr);
    PlayerInfo& p = PlayerInfo::Instance();
    p.ReceiveDailyLandingPayout(1);
    p.AddCoins(1000 - p.amountOfCoins());
    p.SaveIfDirty();
    controller->CloseAllPopups();
    Step(40);
    log->Clear();
    OrbisSdk::Instance().JO = std::make_shared<DesktopAdBridge>();
  }
  bool Tap(const std::string& name) {
    bool found = engine::ui::UIEventSystem::Get().TapObject(name);
    Step(2);
    return found;
  }
  template <class T>
  T* Popup(const char* name) {
    return dynamic_cast<T*>(controller->GetScreenFromCache(name));
  }
  // The player collects what the reward popup shows.
  void Collect() {
    auto* reward = Popup<GetFreeRewardPopup>("GetFreeRewardPopup");
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(controller->GetCurrentPopupName(), "GetFreeRewardPopup");
    reward->GetBtnOnClick();
    Step(150);
  }
  static void Answer(int rewardId) {
    OrbisSdkListener::OnAdEvent()(OrbisSdk::AdEventType::RewardAdShowFinished, rewardId, "");
  }
  std::string Errors() const {
    std::string out;
    for (const auto& e : log->Entries())
      if (e.level == engine::LogLevel::Error) out += e.message + "\n";
    return out;
  }
  // The drawn slot's prize is in the profile (once) as soon as the wheel starts.
  void PaidOnce(const WheelSurfPopup& wheel, Holdings before) {
    PlayerInfo& p = PlayerInfo::Instance();
    const WheelReward& r = wheel.rewardItems_Selected[wheel.currentId];
    Holdings now = Read(p);
    switch (r.type) {
      case WheelRewardType::Coin:
        before.coins += r.count;
        break;
      case WheelRewardType::Key:
        before.keys += r.count;
        break;
      case WheelRewardType::Scorebooster:
        before.scorebooster += r.count;
        break;
      case WheelRewardType::Headstart:
        before.headstart += r.count;
        break;
      case WheelRewardType::Symbol:
        before.tokens += r.count;
        break;
      default:  // an experience bottle, which may reach a level
        EXPECT_TRUE(now.exp > before.exp || now.level > before.level);
        before.exp = now.exp;
        before.level = now.level;
        break;
    }
    EXPECT_EQ(now, before) << "slot " << wheel.currentId;
  }
  // The player collects what the reward popup shows; it shows the prize, it does not pay it
  // again (what it reports may finish a mission, which pays a little on its own).
  void Collect(const WheelSurfPopup& wheel) {
    PlayerInfo& p = PlayerInfo::Instance();
    Holdings paid = Read(p);
    Collect();
    const WheelReward& r = wheel.rewardItems_Selected[wheel.currentId];
    Holdings now = Read(p);
    if (r.type == WheelRewardType::Coin) EXPECT_LT(now.coins, paid.coins + r.count);
    if (r.type == WheelRewardType::Key) EXPECT_EQ(now.keys, paid.keys);
    if (r.type == WheelRewardType::Symbol) EXPECT_EQ(now.tokens, paid.tokens);
    EXPECT_EQ(now.scorebooster, paid.scorebooster);
    EXPECT_EQ(now.headstart, paid.headstart);
  }
  void SpinToTheEnd(WheelSurfPopup& wheel) {
    for (int i = 0; i < 900 && wheel.spinning(); ++i) Step(1);
    ASSERT_FALSE(wheel.spinning());
    // The pointer on top points into the drawn slot, 2 units clear of its borders.
    float z = std::fmod(std::fmod(wheel.turn().angle, 360.0f) + 360.0f, 360.0f);
    EXPECT_GE(z, 45.0f * wheel.currentId + 1.9f) << wheel.currentId;
    EXPECT_LE(z, 45.0f * wheel.currentId + 43.1f) << wheel.currentId;
    Step(5);
  }

  UIScreenController* controller = nullptr;

 private:
  int savedW_ = 0, savedH_ = 0;
};

TEST_F(WheelBoxTrialLoopTest, SpinsFreeThenByVideoAndKeepsEachPrizeOnceAfterARestart) {
  Load();
  PlayerInfo& p = PlayerInfo::Instance();
  // Two spins already came with this run's openings; the button decides from here.
  GameStats::Instance().gameOverPlayLotteryCount(2);
  OrbisSdk::Instance().RewardVideoIsLoaded = true;
  ASSERT_TRUE(Tap("WheelBtn"));
  Step(20);
  ASSERT_EQ(controller->GetCurrentPopupName(), "WheelSurfPopup");
  auto* wheel = Popup<WheelSurfPopup>("WheelSurfPopup");
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->rewardItems_Selected.size(), 8u);
  LotteryButtonHelp* button = wheel->buttonHelp.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->type, 2);  // free
  wheel->randomGen.Seed(11);

  // The free spin: paid and saved before the wheel turns.
  Holdings expected = Read(p);
  ASSERT_TRUE(Tap("Spin"));
  ASSERT_TRUE(wheel->spinning());
  PaidOnce(*wheel, expected);
  EXPECT_TRUE(wheel->mask->ActiveSelf());
  EXPECT_FALSE(p.CheckIfLotteryCanFree());
  SpinToTheEnd(*wheel);
  Collect(*wheel);
  EXPECT_FALSE(wheel->mask->ActiveSelf());

  // The free spin is used: the button asks for a video now.
  EXPECT_EQ(button->type, 1);
  EXPECT_EQ(p.LotteryFreeTimeSpan(), "04:00:00");
  expected = Read(p);
  ASSERT_TRUE(Tap("Spin"));
  EXPECT_EQ(controller->GetCurrentPopupName(), "VideoLoadingPopup");
  controller->ClosePopup("VideoLoadingPopup");
  Answer(LotteryButtonHelp::kRewardId);
  ASSERT_TRUE(wheel->spinning());
  PaidOnce(*wheel, expected);
  // Both prizes are in the files now, before the second wheel has stopped.
  Holdings saved = Read(p);
  SpinToTheEnd(*wheel);
  Collect(*wheel);
  Answer(3);  // another feature's video spins nothing here
  EXPECT_FALSE(wheel->spinning());
  EXPECT_EQ(Errors(), "");
  // The restart: the next launch reads the files.
  PlayerInfo::ResetInstance();
  Characters::LoadFile();
  PlayerInfo& again = PlayerInfo::Instance();
  EXPECT_EQ(Read(again), saved);
  EXPECT_FALSE(again.CheckIfLotteryCanFree());
  EXPECT_TRUE(again.CheckIfLotteryCanWatchFreeView());  // one video spin left today
  again.UseLotteryWatchView();
  EXPECT_FALSE(again.CheckIfLotteryCanWatchFreeView());
  // 4 hours after the free spin it is free again.
  Clock::SetFixed(DateTime::FromCivil(2026, 12, 28, 14, 0, 1));
  EXPECT_TRUE(again.CheckIfLotteryCanFree());
}

TEST_F(WheelBoxTrialLoopTest, TheVideoBoxDropsPaysItsOfferOnceAndComesBackAfterThreeMinutes) {
  Load();
  PlayerInfo& p = PlayerInfo::Instance();
  auto* box = engine::FindObjectOfType<FreeViewBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsShowBox);
  EXPECT_LT(box->transform()->Position().y, 100.0f);  // on the stage, not out of sight

  box->OnClick();
  Step(20);
  ASSERT_EQ(controller->GetCurrentPopupName(), "WatchVideoPopup");
  auto* popup = Popup<WatchFreeViewPopup>("WatchVideoPopup");
  ASSERT_NE(popup, nullptr);
  OrbisSdk::Instance().RewardVideoIsLoaded = true;
  popup->randomGen.Seed(4);
  popup->ChoosePrizeEntryType();
  popup->RefreshLabels();
  int coins = p.amountOfCoins(), keys = p.amountOfKeys();
  bool isCoin = popup->IsCoin;
  int amount = isCoin ? popup->CoinNum : popup->GemNum;
  int left = p.watchFreeVideoTime();
  ASSERT_TRUE(Tap("Watch"));
  EXPECT_EQ(controller->GetCurrentPopupName(), "VideoLoadingPopup");
  controller->ClosePopup("VideoLoadingPopup");
  Answer(WatchFreeViewPopup::rewardId);
  Step(2);
  EXPECT_EQ(p.amountOfCoins(), coins + (isCoin ? amount : 0));
  EXPECT_EQ(p.amountOfKeys(), keys + (isCoin ? 0 : amount));
  EXPECT_EQ(p.watchFreeVideoTime(), left - 1);
  EXPECT_FALSE(box->IsShowBox);
  // In the files at once: a restart now holds it.
  PlayerInfo::ResetInstance();
  Characters::LoadFile();
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + (isCoin ? amount : 0));
  EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + (isCoin ? 0 : amount));
  EXPECT_EQ(PlayerInfo::Instance().watchFreeVideoTime(), left - 1);
  PlayerInfo& q = PlayerInfo::Instance();
  // Shown, not paid again (what the popup reports may finish a mission, which pays a little).
  Collect();
  controller->CloseAllPopups();
  Step(20);
  EXPECT_LT(q.amountOfCoins(), coins + 2 * (isCoin ? amount : 0) + (isCoin ? 0 : 300));
  EXPECT_EQ(q.amountOfKeys(), keys + (isCoin ? 0 : amount));
  EXPECT_FALSE(box->IsShowBox);

  // Three minutes on the box is back.
  Clock::Advance(TimeSpan::FromSeconds(179));
  Step(5);
  EXPECT_FALSE(box->IsShowBox);
  Clock::Advance(TimeSpan::FromSeconds(1));
  Step(5);
  EXPECT_TRUE(box->IsShowBox);

  Answer(WatchFreeViewPopup::rewardId);  // the popup is closed: nobody pays
  EXPECT_EQ(q.watchFreeVideoTime(), left - 1);

  // It drops only on the menu alone: not under a popup, another screen or the tutorial's
  // first steps; it goes when the time is not yet there.
  auto sendAway = [&] {
    Utility::SaveDateTimeInPlayerPrefs(WatchFreeViewPopup::kNextTimeKey,
                                       Clock::UtcNow() + TimeSpan::FromHours(1));
    Step(2);
    EXPECT_FALSE(box->IsShowBox);
  };
  struct Case {
    const char* what;
    std::function<void()> block, unblock;
  } cases[] = {
      {"a popup", [&] { controller->PushPopup("SettingsPopup"); },
       [&] { controller->ClosePopup("SettingsPopup"); }},
      {"another screen", [&] { controller->PushScreen("UpgradesUI_shop"); },
       [&] { controller->BackToPrevious(); }},
      {"the tutorial", [&] { q.tutorialStep(2); }, [&] { q.tutorialStep(5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sendAway();
    c.block();
    Step(60);
    engine::Prefs::DeleteKey(WatchFreeViewPopup::kNextTimeKey);  // its time has come
    Step(30);
    EXPECT_FALSE(box->IsShowBox);
    c.unblock();
    Step(60);
    EXPECT_TRUE(box->IsShowBox);
  }
  // With the day's videos used it leaves and stops looking.
  q.watchFreeVideoTime(0);
  Step(2);
  EXPECT_FALSE(box->IsShowBox);
  EXPECT_FALSE(box->enabled());
  q.watchFreeVideoTime(left - 1);
}

TEST_F(WheelBoxTrialLoopTest, ACharacterTrialIsTriedAfterAVideoAndOwnedWhenItsSlotsAreFull) {
  Load();
  PlayerInfo& p = PlayerInfo::Instance();
  TrialManager& trials = TrialManager::Instance();
  ASSERT_TRUE(trials.currentTrialInfo);
  const TrialInfo offer = *trials.currentTrialInfo;
  ASSERT_EQ(offer.type, TrialType::Character);
  EXPECT_EQ(offer.characterType, Character::Torvik);
  EXPECT_FALSE(p.IsCollectionComplete(Character::Torvik));

  OrbisSdk::Instance().RewardVideoIsLoaded = true;
  ASSERT_TRUE(Tap("TrialBtn"));
  Step(20);
  ASSERT_EQ(controller->GetCurrentPopupName(), "TrialPopup");
  ASSERT_TRUE(Tap("Try"));
  EXPECT_EQ(controller->GetCurrentPopupName(), "VideoLoadingPopup");
  controller->ClosePopup("VideoLoadingPopup");
  Character before = p.currentCharacter();
  Answer(11);
  Step(60);
  EXPECT_TRUE(trials.IsTestChar);
  EXPECT_EQ(p.currentCharacter(), Character::Torvik);
  EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");

  // Three tries of a minute each fill the three slots (the game over adds the run time).
  for (int run = 0; run < offer.aim; ++run) {
    if (run > 0) trials.Begin();
    p.IncreaseTrialProgress(offer.taskAim * 1000);
    trials.End();
  }
  EXPECT_TRUE(p.IsCollectionComplete(Character::Torvik));
  EXPECT_FALSE(trials.currentTrialInfo);
  EXPECT_EQ(p.currentCharacter(), before);  // the try's end gives back what was chosen
  EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
  PlayerInfo::ResetInstance();
  Characters::LoadFile();
  EXPECT_TRUE(PlayerInfo::Instance().IsCollectionComplete(Character::Torvik));
}

}  // namespace
