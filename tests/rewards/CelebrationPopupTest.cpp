// The celebration screen with its real template on a fixed frame clock: each origin's steps
// (a chest waits for its press, unlocks and new bests start at once), what each reward type
// credits, the once-only doubling by video on the game-over screen, chaining several rewards,
// and the prize label's texts.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/Upgrades.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/rewards/CelebrationClone.h"
#include "src/rewards/CelebrationPopup.h"
#include "src/rewards/CelebrationPopupLabelTemplate.h"
#include "src/rewards/SuperChestEffect.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

using Origin = CelebrationRewardOrigin;
using Type = CelebrationRewardType;
// Used both for the reward and for the expected gain, so the two cannot drift apart.
constexpr int kSuperKeys = 2;

// Builds the common part of a reward. Powerups still need their powerupType, and symbols and
// characters their characterType, which the callers set afterwards.
CelebrationReward Reward(Origin origin, Type type, int amount = 0) {
  CelebrationReward r;
  r.CelebrationRewardOrigin = origin;
  r.rewardType = type;
  r.amount = amount;
  return r;
}

// The helpers follow the player's path: Open(), then PressChest() if a chest is in front,
// UntilWaiting() for the end of the reveal, and Continue() for the tap that goes on or closes.
class CelebrationPopupTest : public rewards_test::RewardsWorld {
 protected:
  // The rewards are listed before the controller queues the popup, since the popup takes what is
  // pending when it opens. With all set to true, one popup shows the rewards one after the other.
  CelebrationPopup* Open(std::vector<CelebrationReward> rewards, bool all = true) {
    for (auto& r : rewards) RewardManager::AddRewardToUnlock(r, true);
    RewardManager::canShowMultipleQueuedCelebrations() = all;
    controller->QueueChest();
    Step(2);
    // The popup is looked up in the screen cache, so a pointer does not prove that it is in front.
    // Tests ask FrontPopup() for that. The result is null if no such screen was made.
    return dynamic_cast<CelebrationPopup*>(controller->GetScreenFromCache("CelebrationPopup"));
  }
  std::string BigLabel(CelebrationPopup* p) {
    // A missing label gives a readable text, so the comparison fails with a message instead of
    // crashing the test.
    auto* l = p->celPopLabelTemple.Get();
    return l && l->bigLabel ? l->bigLabel.Get()->text : "(none)";
  }
  // A press needs both halves, down and up, just as the input would send them.
  void PressChest(CelebrationPopup* p) {
    p->OnPressed();
    p->OnReleased();
  }
  // Steps until the continue hint waits for the tap (at most ten seconds).
  bool UntilWaiting(CelebrationPopup* p) {
    // The limit of 600 frames turns a reveal that gets stuck into a failed check instead of an
    // endless loop. Reaching it gives false.
    for (int i = 0; i < 600 && !p->isWaitingForInput; ++i) Step(1);
    return p->isWaitingForInput;
  }
  void Continue(CelebrationPopup* p) {
    p->OnContinueClick();
    Step(2);
  }
};

// Per origin: whether the reveal waits for a press, the label and what is credited and saved.
TEST_F(CelebrationPopupTest, EachOriginRevealsAndPaysOnceThenATapCloses) {
  // The numbers are gains, not totals, because the profile carries over from one case to the next.
  // An empty label means that the text is not compared.
  struct Case {
    const char* name;
    CelebrationReward reward;
    bool waitsForPress;
    std::string label;
    int coins, keys, headstarts;
  } cases[] = {
      {"chest coins", Reward(Origin::Chest, Type::coins, 12345), true, "12,345 Coins", 12345, 0, 0},
      {"mini chest key", Reward(Origin::ChestMini, Type::keys, 1), true, "1 Key", 0, 1, 0},
      {"chest head starts",
       [] {
         auto r = Reward(Origin::SuperChest, Type::powerup, 2);
         r.powerupType = PropType::headstart2000;
         return r;
       }(),
       true, "", 0, 0, 2},
      {"character unlock",
       [] {
         auto r = Reward(Origin::CharacterUnlock, Type::character);
         r.characterType = Characters::CharacterType::spike;
         return r;
       }(),
       false, "Brix unlocked!", 0, 0, 0},
      {"new best", Reward(Origin::NewHighScore, Type::highscore), false, "", 0, 0, 0},
  };
  // Spike's icon and name are set by hand before the popup opens. The picture check in the unlock
  // case looks for this sprite name.
  auto& spike = Characters::characterData()[Characters::CharacterType::spike];
  spike.buttonIconSpriteName = "spike_icon";
  spike.name = LanguageKey::CHARACTERS_TAG;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerInfo& before = Profile();
    // Taken before the popup opens and compared after Reload(). The coins of the first case are
    // still there in the later ones, so fixed totals would not work.
    int coins = before.amountOfCoins(), keys = before.amountOfKeys();
    int heads = before.GetUpgradeAmount(PropType::headstart2000);
    CelebrationPopup* p = Open({c.reward});
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(FrontPopup(), "CelebrationPopup");
    // Two seconds give an origin that starts by itself the time to do so. A chest that has not
    // started by then is really waiting for its press.
    Seconds(2);
    EXPECT_EQ(p->celebrationHasStarted, !c.waitsForPress);
    if (c.waitsForPress) {
      EXPECT_TRUE(p->openButton->enabled());
      EXPECT_EQ(p->tapToStartLabel->text, "Click to open");
      EXPECT_EQ(Profile().amountOfCoins(), coins) << "nothing before the press";
      PressChest(p);
    }
    // Past this point the reveal is over and the prize is credited, while the popup is still open
    // for the tap.
    ASSERT_TRUE(UntilWaiting(p));
    if (!c.label.empty()) EXPECT_EQ(BigLabel(p), c.label);
    if (c.reward.rewardType == Type::character)
      EXPECT_EQ(p->unlockPicture->spriteName, "spike_icon");
    // A new best uses its own view in place of the prize label, so the label object has to be off
    // and not merely empty.
    if (c.reward.CelebrationRewardOrigin == Origin::NewHighScore) {
      EXPECT_TRUE(p->_currentNewHighScoreHandler) << "the new-best view shows";
      EXPECT_FALSE(p->celPopLabelTemple->gameObject()->ActiveSelf()) << "without a label";
    }
    EXPECT_EQ(p->tapToStartLabel->text, "Click to continue");
    EXPECT_FALSE(p->watchDoublePrefab->ActiveSelf()) << "the offer is for the game-over screen";
    // Paid and saved: a new start finds the prize and nothing pending.
    PlayerInfo& again = Reload();
    // The profile is reloaded before the tap, which shows that payment and saving belong to the
    // reveal. Leaving the popup without a tap would not lose the prize.
    EXPECT_EQ(again.amountOfCoins(), coins + c.coins);
    EXPECT_EQ(again.amountOfKeys(), keys + c.keys);
    EXPECT_EQ(again.GetUpgradeAmount(PropType::headstart2000), heads + c.headstarts);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    Continue(p);
    Seconds(1);
    EXPECT_TRUE(FrontPopup().empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
  }
}

TEST_F(CelebrationPopupTest, ThreeChestsAreOpenedOneAfterTheOtherAndEachPaysOnce) {
  CelebrationPopup* p =
      Open({Reward(Origin::Chest, Type::coins, 100), Reward(Origin::Chest, Type::keys, 2),
            Reward(Origin::Chest, Type::coins, 300)});
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->_numberOfRewards, 3);
  // Read before the first press, as each reward is paid at its own reveal. The sums at the end are
  // 100 and 300 for coins and 2 for keys.
  int coins = Profile().amountOfCoins(), keys = Profile().amountOfKeys();
  EXPECT_TRUE(p->anotherReward);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Half a second lets the next chest slide to the front before its position is checked.
    Seconds(0.5);
    EXPECT_EQ(p->_currentReward, i);
    EXPECT_FALSE(p->celebrationHasStarted) << "each chest waits for its press";
    ASSERT_TRUE(p->CurrentChest());
    EXPECT_EQ(p->CurrentChest()->transform()->LocalPosition().z, 0)
        << "the chest slid into the front slot";
    PressChest(p);
    ASSERT_TRUE(UntilWaiting(p));
    // After the first two chests the tap brings the next one forward, and after the third it
    // closes the popup.
    Continue(p);
  }
  Seconds(1);
  EXPECT_TRUE(FrontPopup().empty());
  EXPECT_EQ(Profile().amountOfCoins(), coins + 400);
  EXPECT_EQ(Profile().amountOfKeys(), keys + 2);
  EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
  // Open() had set this flag to true. It is false again after the popup closes, so it must be set
  // anew for another popup that shows several rewards.
  EXPECT_FALSE(RewardManager::canShowMultipleQueuedCelebrations());
}

// The super chest's glow lights for a super chest in front, stays dark for a plain chest, and
// goes out when the chest is pressed open.
TEST_F(CelebrationPopupTest, TheGlowLightsForASuperChestInFrontAndGoesOutAtItsPress) {
  // The plain chest comes first, so one popup shows the glow dark, then lit, then dark again.
  CelebrationPopup* p = Open({Reward(Origin::Chest, Type::coins, 100),
                              Reward(Origin::SuperChest, Type::keys, kSuperKeys)});
  ASSERT_NE(p, nullptr);
  SuperChestEffect* glow = p->_containerEffect.Get();
  ASSERT_NE(glow, nullptr) << "the glow is cloned from its template";
  Seconds(0.5);
  EXPECT_FALSE(glow->isRendering()) << "a plain chest in front";
  PressChest(p);
  ASSERT_TRUE(UntilWaiting(p));
  Continue(p);
  Seconds(0.5);
  ASSERT_EQ(p->_currentReward, 1);
  EXPECT_TRUE(glow->isRendering()) << "the super chest came to the front";
  // With the half second before it, three seconds have passed, more than the two the fade takes.
  Seconds(2.5);
  EXPECT_GT(glow->_glowAniFactor, 0.9f) << "faded in over two seconds";
  int keys = Profile().amountOfKeys();
  PressChest(p);
  // Checked right after the press without a step in between, so the glow must go out in the press
  // itself and not at the reveal.
  EXPECT_FALSE(glow->isRendering());
  ASSERT_TRUE(UntilWaiting(p));
  EXPECT_EQ(Profile().amountOfKeys(), keys + kSuperKeys);
  Continue(p);
}

TEST_F(CelebrationPopupTest, ThePaymentTableCreditsByTypeAndTakesTheRewardOffTheList) {
  struct Case {
    // The columns hold the expected gains. Coins have none, because PayReward() leaves them
    // unchanged in all these cases, even for the reward of 500 coins.
    CelebrationReward reward;
    int keys, scoreboosters, spikeTokens;
    bool offered;
  } cases[] = {
      {Reward(Origin::Chest, Type::keys, 3), 3, 0, 0, true},
      {[] {
         auto r = Reward(Origin::Chest, Type::powerup, 2);
         r.powerupType = PropType::scorebooster;
         return r;
       }(),
       0, 2, 0, true},
      {[] {
         auto r = Reward(Origin::Chest, Type::symbol, 5);
         r.characterType = Characters::CharacterType::spike;
         return r;
       }(),
       0, 0, 5, true},
      {Reward(Origin::Chest, Type::coins, 500), 0, 0, 0, true},  // the count-up credits coins
      {Reward(Origin::Chest, Type::trophy, 1), 0, 0, 0, false},
      {Reward(Origin::Chest, Type::medal, 1), 0, 0, 0, false},
      {Reward(Origin::CharacterUnlock, Type::character, 0), 0, 0, 0, false},
      {Reward(Origin::HelmetUnlock, Type::specialHelm, 0), 0, 0, 0, false},
      {Reward(Origin::NewHighScore, Type::highscore, 0), 0, 0, 0, false},
  };
  for (auto c : cases) {
    // Puts the reward type in the failure message, since the cases have no names of their own.
    SCOPED_TRACE(engine::EnumName(c.reward.rewardType));
    PlayerInfo& p = Profile();
    int keys = p.amountOfKeys(), boosters = p.GetUpgradeAmount(PropType::scorebooster);
    int tokens = p.GetCollectedSymbols(Characters::CharacterType::spike, 0);
    int coins = p.amountOfCoins();
    // The reward must be on the pending list first, so that the count of 0 afterwards shows that
    // paying took it off.
    RewardManager::AddRewardToUnlock(c.reward, true);
    CelebrationPopup::PayReward(c.reward);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    // Reloading shows that the payment was saved and did not just change the profile in memory.
    PlayerInfo& again = Reload();
    EXPECT_EQ(again.amountOfKeys(), keys + c.keys);
    EXPECT_EQ(again.GetUpgradeAmount(PropType::scorebooster), boosters + c.scoreboosters);
    EXPECT_EQ(again.GetCollectedSymbols(Characters::CharacterType::spike, 0),
              tokens + c.spikeTokens);
    EXPECT_EQ(again.amountOfCoins(), coins);
    EXPECT_EQ(CelebrationPopup::IsDoubleOffered(c.reward), c.offered);
  }
}

TEST_F(CelebrationPopupTest, AtGameOverAVideoDoublesTheKeysOnceOnly) {
  // The game-over screen has to be on the stack before the popup opens, because the doubling is
  // offered over that screen.
  controller->PushScreen("GameoverUI");
  Step(2);
  ASSERT_EQ(controller->GetTopScreenName(), "GameoverUI");
  log->Clear();
  CelebrationPopup* p = Open({Reward(Origin::Chest, Type::keys, 2)});
  ASSERT_NE(p, nullptr);
  int keys = Profile().amountOfKeys();
  PressChest(p);
  ASSERT_TRUE(UntilWaiting(p));
  EXPECT_EQ(Profile().amountOfKeys(), keys + 2) << "paid at the reveal";
  EXPECT_TRUE(p->watchDoublePrefab->ActiveSelf());
  ASSERT_TRUE(p->canDoubleReward);
  // Plays the part of the ad service: it sends the event for a finished video with the id of the
  // doubling offer, with no real ad shown.
  auto finished = [] {
    OrbisSdkListener::OnAdEvent().Invoke(OrbisSdk::AdEventType::RewardAdShowFinished,
                                         CelebrationPopup::kDoubleRewardId, "");
  };
  finished();
  // 2 keys came at the reveal and the video adds 2 more. The label then shows the total of 4, not
  // the extra 2.
  EXPECT_EQ(Profile().amountOfKeys(), keys + 4);
  EXPECT_EQ(BigLabel(p), "4 Keys");
  EXPECT_FALSE(p->watchDoublePrefab->ActiveSelf());
  finished();  // a second answer finds nothing on offer
  EXPECT_EQ(Profile().amountOfKeys(), keys + 4);
  EXPECT_EQ(Reload().amountOfKeys(), keys + 4) << "the doubling is saved";
  Continue(p);
  Seconds(1);
  EXPECT_TRUE(FrontPopup().empty());
}

TEST_F(CelebrationPopupTest, TheBackKeysFastForwardEndsAtTheHintAndTheOldScaleReturns) {
  // The scale goes through 0.5 before the popup, 1 while it is open, 4 during the fast-forward, 1
  // at the hint and 0.5 after closing. The odd start value tells restoring the old scale from
  // simply setting it to 1.
  engine::Time::SetTimeScale(0.5f);
  CelebrationPopup* p = Open({Reward(Origin::Chest, Type::keys, 1)});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 1) << "the popup runs at normal speed";
  PressChest(p);
  // The skip has to come while the prize animation is running, so that there is something left to
  // speed up.
  Seconds(0.6);  // the prize animation runs
  p->SkipNow();
  EXPECT_EQ(engine::Time::TimeScale(), 4);
  ASSERT_TRUE(UntilWaiting(p));
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  Continue(p);
  Seconds(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  // The time scale is global, so it is set back to normal for the tests that follow.
  engine::Time::SetTimeScale(1);
}

// Opened as the run ends, over the save-me popup that froze time when it lost its focus: the
// celebration must not hand the frozen scale back to the game-over screen behind it.
TEST_F(CelebrationPopupTest, AFrozenScaleFromAPopupBehindIsNotHandedBack) {
  // Time is frozen before the popup opens. The popup still runs to its hint, and at the end the
  // scale is 1, unlike the 0.5 above, which is handed back.
  engine::Time::SetTimeScale(0);
  CelebrationPopup* p = Open({Reward(Origin::Chest, Type::keys, 1)});
  ASSERT_NE(p, nullptr);
  PressChest(p);
  ASSERT_TRUE(UntilWaiting(p));
  Continue(p);
  Seconds(1);
  EXPECT_TRUE(FrontPopup().empty());
  EXPECT_EQ(engine::Time::TimeScale(), 1) << "the screen behind goes on";
}

TEST_F(CelebrationPopupTest, WithNothingPendingThePopupClosesAtOnce) {
  // The popup is queued with an empty list. It is still created, which the pointer shows, but it
  // closes without a press or a tap.
  CelebrationPopup* p = Open({});
  ASSERT_NE(p, nullptr);
  Seconds(1);
  EXPECT_TRUE(FrontPopup().empty());
}

TEST_F(CelebrationPopupTest, TheLabelTextsCountKeysAndTokens) {
  // The label is built by hand without a popup, so its two text fields have to be connected before
  // a setup method is called.
  engine::GameObject* go = engine::GameObject::Create("Label");
  auto* label = go->AddComponent<CelebrationPopupLabelTemplate>();
  auto* big =
      engine::GameObject::Create("Big", go->transform())->AddComponent<engine::ui::UILabel>();
  auto* sub =
      engine::GameObject::Create("Sub", go->transform())->AddComponent<engine::ui::UILabel>();
  label->bigLabel = big;
  label->subLabel = sub;
  label->UpdateCoins(1234567);
  EXPECT_EQ(big->text, "1,234,567 Coins");
  label->SetupKeys(1);
  EXPECT_EQ(big->text, "1 Key");
  // The argument is the total to show and is not doubled again: 2 stays 2.
  label->SetupDoubleKeys(2);
  EXPECT_EQ(big->text, "2 Keys");
  // spike costs 50 tokens.
  Profile().CollectSymbol(Characters::CharacterType::spike, 40);
  // 40 tokens in the profile and 5 from the prize make 45, below the price of 50, so the text must
  // not speak of an unlock. With 10 the sum is exactly 50, and reaching the price is enough.
  label->SetupSymbol(Characters::CharacterType::spike, 5);
  EXPECT_NE(sub->text.find("5"), std::string::npos) << sub->text;
  EXPECT_EQ(sub->text.find("unlocked"), std::string::npos) << sub->text;
  label->SetupSymbol(Characters::CharacterType::spike, 10);
  EXPECT_NE(sub->text.find("unlocked"), std::string::npos) << "the price is reached: " << sub->text;
}

// With four copies and radius 1, copy 0 sits at (1, 0), copy 1 at (0, 1), and so on, a quarter
// turn further each time, with z staying 0.
TEST(CalcCircularPointTest, FourCopiesOnZSitAQuarterTurnApart) {
  CalcCircularPoint c(4, CalcCircularPoint::Axis::Z, 1);
  const engine::Vector3 want[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
  for (int i = 0; i < 4; ++i) {
    engine::Vector3 v = c.CalcCenterOffset(i);
    // Compared with a small tolerance, since sines and cosines of a quarter turn in floating point
    // do not come out as exact zeros.
    EXPECT_NEAR(v.x, want[i].x, 1e-5);
    EXPECT_NEAR(v.y, want[i].y, 1e-5);
    EXPECT_NEAR(v.z, 0, 1e-5);
  }
  // Around the Y axis the circle lies in x and z. Copy 1 of four is a quarter turn along, so the
  // whole radius of 2 appears in z.
  EXPECT_NEAR(CalcCircularPoint(4, CalcCircularPoint::Axis::Y, 2).CalcCenterOffset(1).z, 2, 1e-5);
}

}  // namespace
