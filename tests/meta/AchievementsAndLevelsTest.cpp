// The achievements screen (its order, its claim that pays once) and the level-up popup (its
// award rows and multiplier digits), through the real templates.

#include <gtest/gtest.h>

#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "src/meta/AchievementScreen.h"
#include "src/profile/PlayerInfo.h"
#include "src/rewards/LevelUpPopUp.h"
#include "src/rewards/NewLevelVersionTip.h"
#include "src/rewards/UnlockNewScreenPopup.h"
#include "src/track/TrackDatas.h"
#include "tests/meta/ProgressionWorld.h"

namespace meta_test {
namespace {

// The fixture gives each test the same table of twenty achievements on top of what
// ProgressionWorld sets up, such as the controller, the log and the frame stepping. A test changes
// progress or claims first and then calls Open, since the expected row order is the one the screen
// works out from that state. Screen pointers come from the controller's cache, so they stay owned
// by the controller.
class AchievementsAndLevelsTest : public ProgressionWorld {
 protected:
  void SetUp() override {
    ProgressionWorld::SetUp();
    // Twenty achievements counting jumps, the n-th with aim n + 1, paying coins; number 7
    // pays keys.
    std::vector<Task> tasks;
    // Entry n gets the aim 1000 + n and the pay 50 + n. Achievement 4 is therefore complete at
    // 1004 and achievement 2 pays 52, numbers the tests below rely on.
    for (int n = 0; n < 20; ++n)
      tasks.push_back(profile_test::MakeTask(T::Jump, 1000 + n, RewardType::coins, 50 + n));
    AchievementTasks(tasks);
    auto& infos = *Achievements::achievementInfo();
    // The display records are indexed directly, so the list must already hold at least twenty
    // entries here. The keys reward of number 7 exists only in these records, because the tasks
    // above are all built with coins.
    for (int n = 0; n < 20; ++n) {
      infos[n].icon = "ach_jump";
      infos[n].rewardType = n == 7 ? RewardType::keys : RewardType::coins;
      infos[n].rewardAmount = 50 + n;
    }
  }
  // Progress of achievement n (entry n + 3), completing it at its aim.
  void Progress(int n, int value) {
    // The shift by 3 applies to progress alone. The claimed flags are read and set with the plain
    // achievement number, as in SetCurrentAchivementReward(0, true), so mixing the two numberings
    // would touch another achievement.
    PlayerInfo::Instance().SetCurrentTaskProgress(n + 3, value);
  }
  // Three steps are enough for the rows to be filled but not for the entrance animation to finish,
  // which the entrance test relies on. The result is null when the cached object is not an
  // AchievementScreen, hence the assertion after each call.
  AchievementScreen* Open() {
    controller->SwitchScreen("AchievementScreen");
    Step(3);
    return dynamic_cast<AchievementScreen*>(controller->GetScreenFromCache("AchievementScreen"));
  }
};

// The setup puts achievements in all three groups: 4 and 9 are complete and unclaimed, 0 is
// complete and claimed, and the rest are unfinished. Within a group the order is by number, so
// achievement 3 gains nothing from its progress of 20 and still follows 1 and 2.
TEST_F(AchievementsAndLevelsTest, RowsShowClaimableThenInProgressThenClaimed) {
  Progress(4, 1004);
  Progress(9, 5000);  // past its aim
  Progress(0, 1000);
  Profile().SetCurrentAchivementReward(0, true);
  Progress(3, 20);
  AchievementScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  std::vector<int> expected = {4, 9, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0};
  EXPECT_EQ(screen->orders, expected);
  ASSERT_EQ(screen->achievementCells.size(), 20u);
  // Row j shows achievement orders[j], with its texts, icon and button.
  AchievementCell* first = screen->achievementCells[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->index, 4);
  EXPECT_EQ(first->progressLabel->text, "Completed");
  EXPECT_TRUE(first->bCollider->enabled());
  AchievementCell* fifth = screen->achievementCells[4].Get();
  EXPECT_EQ(fifth->index, 3);
  // Achievement 3 has 20 of 1003, which is 1.99 percent; the figure drops the fraction instead of
  // rounding up to 2.
  EXPECT_EQ(fifth->progressLabel->text, "1%") << "a row filled afresh shows a percentage";
  EXPECT_FALSE(fifth->bCollider->enabled());
  // Row 7 happens to hold achievement 7: number 9 has moved ahead of it while number 0 has moved
  // behind, so the two shifts cancel out. This is the one row that pays keys, so its icon must
  // differ from that of a coin row.
  AchievementCell* key = screen->achievementCells[7].Get();
  EXPECT_EQ(key->index, 7);
  EXPECT_EQ(key->rewardIconSpr->spriteName, "diamond");
  EXPECT_EQ(fifth->rewardIconSpr->spriteName, "jinbi");
  AchievementCell* last = screen->achievementCells[19].Get();
  EXPECT_EQ(last->index, 0);
  // A claimed row swaps its button for the claimed mark, so both objects are checked; testing one
  // alone would miss a row that shows both.
  EXPECT_TRUE(last->hasGetReward->ActiveSelf());
  EXPECT_FALSE(last->getRewardBtn->ActiveSelf());
  EXPECT_EQ(log->Errors(), 0);
}

// The screen grows into place, its rows pop in one after another from the sixth on together,
// and it shrinks away before it hides; the list, its page and the title's shadow fit the design.
TEST_F(AchievementsAndLevelsTest, TheScreenEntersRowByRowAndLeavesAfterItsExit) {
  AchievementScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->animatorCtrl.Get(), nullptr);
  engine::Transform* panel = screen->transform();
  EXPECT_LT(panel->LocalScale().x, 1.0f) << "growing in";
  auto rowScale = [&](int j) {
    return screen->achievementCells[static_cast<size_t>(j)]->transform()->LocalScale().x;
  };
  // Together with the three steps in Open this is 18 steps. Row 5 must still be at exactly zero
  // scale, which shows that waiting rows are held at nothing instead of being visible before their
  // turn.
  Step(15);  // 0.3 s: the first rows are in, the later ones wait
  EXPECT_NEAR(panel->LocalScale().x, 1.0f, 0.01f);
  EXPECT_GT(rowScale(0), 0.9f);
  EXPECT_EQ(rowScale(5), 0.0f);
  EXPECT_EQ(rowScale(12), 0.0f);
  Step(60);
  for (int j : {0, 5, 6, 12, 19}) EXPECT_NEAR(rowScale(j), 1.0f, 0.01f) << j;

  // The expected sizes are derived from the root's height, so they hold for whatever height the
  // test world uses. The page gives up 84 units of it and the list's clip 210, which leaves the
  // clip 126 units shorter than the page.
  int H = controller->root->manualHeight;
  auto* page = screen->transform()->Find("Page")->gameObject()->GetComponent<engine::ui::UIWidget>();
  EXPECT_EQ(page->height, H - 84);
  auto* clip = screen->scrollView->GetComponent<engine::ui::UIPanel>();
  EXPECT_FLOAT_EQ(clip->baseClipRegion.w, static_cast<float>(H - 210));
  auto* title = screen->titleLbl.Get();
  auto* shadow = screen->transform()->Find("Top/TitlePlate/TitleShadow")->gameObject()
                     ->GetComponent<engine::ui::UILabel>();
  EXPECT_EQ(shadow->text, title->text);
  EXPECT_EQ(shadow->depth, title->depth - 1);

  // TryHide only starts the exit. The object has to stay active while it shrinks, since
  // deactivating it at once would cut the animation off; after 22 steps in all it must be
  // inactive.
  screen->TryHide();
  Step(2);
  EXPECT_TRUE(screen->gameObject()->ActiveSelf()) << "still shrinking away";
  EXPECT_LT(panel->LocalScale().x, 1.0f);
  Step(20);
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
  EXPECT_EQ(log->Errors(), 0);
}

// Percent is checked without a screen. Progress beyond the aim stops at 100, negative progress
// stops at 0, and an aim of zero gives 0 instead of dividing by it.
TEST_F(AchievementsAndLevelsTest, TheProgressFigureIsClampedAndAnAimOfZeroIsEmpty) {
  EXPECT_EQ(AchievementCell::Percent(5000, 1009), "100%");
  EXPECT_EQ(AchievementCell::Percent(-3, 10), "0%");
  EXPECT_EQ(AchievementCell::Percent(7, 0), "0%");
  EXPECT_EQ(AchievementCell::Percent(505, 1010), "50%");
}

TEST_F(AchievementsAndLevelsTest, AClaimPaysOnceAndTheRowTurnsClaimedWhenCollected) {
  Progress(2, 1002);
  AchievementScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  AchievementCell* row = screen->achievementCells[0].Get();
  // Achievement 2 is the only claimable one, so it sorts to the top and the row pointer taken
  // above is the one to tap.
  ASSERT_EQ(row->index, 2);
  int coins = Profile().amountOfCoins();
  // No step runs between the taps and the coin check, so the pay of 50 + 2 and the claimed flag
  // must both be written inside the first OnClick. The second tap finds the flag set even though
  // the row still shows its button.
  row->OnClick();
  row->OnClick();  // a fast second tap
  EXPECT_EQ(Profile().amountOfCoins(), coins + 52) << "paid at once, once";
  EXPECT_TRUE(Profile().GetCurrentAchievementAward(2));
  Step(2);
  EXPECT_EQ(FrontPopup(), "GetFreeRewardPopup");
  EXPECT_TRUE(row->getRewardBtn->ActiveSelf()) << "the row waits for the popup";
  // Closing the reward popup another way than collecting leaves the pay as it was.
  controller->ClosePopup();
  Seconds(2);
  row->OnClick();
  EXPECT_EQ(Profile().amountOfCoins(), coins + 52);
  // A row that is not complete pays nothing.
  screen->achievementCells[1]->OnClick();
  EXPECT_EQ(Profile().amountOfCoins(), coins + 52);
  // Shown again: the claimed achievement moves to the end.
  screen->Show();
  EXPECT_EQ(screen->orders.back(), 2);
}

TEST_F(AchievementsAndLevelsTest, TheLevelUpPopupShowsItsAwardRowsAndDigits) {
  struct Case {
    int level;
    std::vector<float> xs;
    std::vector<std::string> icons;
    std::vector<std::string> digits;  // before the climb to the level
  };
  // Each case lists the awards that are visible at that level, centred as a group: one at 0, two
  // at -100 and 100, three at -180, 0 and 180. The digits are those of the level before, highest
  // place first, so level 10 starts from 9 and level 123 from 1, 2, 2.
  const Case cases[] = {
      {4, {0}, {"A_new_level_score_icon"}, {"A_sz3"}},
      {5, {-100, 100}, {"A_new_level_score_icon", "skill_coin"}, {"A_sz4"}},
      {10, {-180, 0, 180}, {"A_new_level_score_icon", "score_up", "map_icon"}, {"A_sz9"}},
      {123, {0}, {"A_new_level_score_icon"}, {"A_sz1", "A_sz2", "A_sz2"}},
  };
  controller->PushPopup("LevelUpPopup");
  Step(2);
  auto* popup = dynamic_cast<LevelUpPopUp*>(controller->GetScreenFromCache("LevelUpPopup"));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->levelUpAwards.size(), 3u);
  ASSERT_EQ(popup->scoreMultiple.size(), 3u);
  // One popup is refreshed for every case, so leftovers count. Going from level 10 to 123 must
  // hide two award rows again and switch on two more digits.
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    popup->Refresh(c.level);
    for (size_t i = 0; i < 3; ++i) {
      LevelUpAwardUI* row = popup->levelUpAwards[i].Get();
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->gameObject()->ActiveSelf(), i < c.xs.size());
      // The case vectors hold entries for visible rows only, so a hidden row has to be skipped
      // before they are indexed.
      if (i >= c.xs.size()) continue;
      EXPECT_EQ(row->transform()->LocalPosition().x, c.xs[i]);
      EXPECT_EQ(row->transform()->LocalPosition().y, -140);
      EXPECT_EQ(row->icon->spriteName, c.icons[i]);
    }
    EXPECT_EQ(popup->levelUpAwards[0]->title->text, "Score Multiplier");
    EXPECT_EQ(popup->MaxMultiple->text, "x" + std::to_string(c.level));
    for (size_t i = 0; i < 3; ++i) {
      auto* s = popup->scoreMultiple[i].Get();
      EXPECT_EQ(s->gameObject()->ActiveSelf(), i < c.digits.size());
      if (i < c.digits.size()) {
        EXPECT_EQ(s->spriteName, c.digits[i]);
      }
    }
  }
  // The climb shows the level itself.
  Profile().amountOfLevel(9);
  // UpScoreMultiple takes the stored level and not the 123 of the last Refresh. With level 9 one
  // digit remains, and the second one, visible a moment ago, must be switched off.
  popup->UpScoreMultiple();
  EXPECT_EQ(popup->scoreMultiple[0]->spriteName, "A_sz9");
  EXPECT_FALSE(popup->scoreMultiple[1]->gameObject()->ActiveSelf());
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(AchievementsAndLevelsTest, TheNewLevelVersionTipShowsTheLevelAtLeastOneAndAnEmptyBar) {
  struct Case {
    int level;
    std::string shown, exp;
    std::vector<std::string> digits;  // units first, as the number widget names them
  } cases[] = {
      {0, "LV. 1", "0/8", {"1"}},
      {1, "LV. 1", "0/8", {"1"}},
      {9, "LV. 9", "0/" + std::to_string(static_cast<int>(PlayerLevelPopup::Need(9))), {"9"}},
      {123, "LV. 123", "0/" + std::to_string(static_cast<int>(PlayerLevelPopup::Need(123))),
       {"3", "2", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Profile().amountOfLevel(c.level);
    // A nonzero experience is stored on purpose: with 5 of 8 a bar that read the profile would not
    // be empty.
    Profile().amountOfExp(5);
    controller->PushPopup(NewLevelVersionTip::kPopupName);
    Step(2);
    auto* tip = dynamic_cast<NewLevelVersionTip*>(
        controller->GetScreenFromCache(NewLevelVersionTip::kPopupName));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->levelLabel->text, c.shown);
    EXPECT_EQ(tip->expLabel->text, c.exp) << "the bar starts empty whatever the experience";
    EXPECT_EQ(tip->expSlider->value(), 0);
    EXPECT_EQ(tip->titleLabel->text, Strings::Get(LanguageKey::UI_POPUP_NEWVERSIONTIP_TITLE));
    NumberSprite* n = tip->scoreMultiple.Get();
    ASSERT_NE(n, nullptr);
    engine::ui::UISprite* sprites[] = {n->num1.Get(), n->num2.Get(), n->num3.Get()};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(sprites[i]->gameObject()->ActiveSelf(), i < c.digits.size()) << i;
      if (i < c.digits.size()) EXPECT_EQ(sprites[i]->spriteName, c.digits[i]) << i;
    }
    // The tip has to leave the queue before the next case pushes it again, so that every case goes
    // through a real opening with its own level.
    tip->OnCloseClick();
    Step(30);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
  }
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(AchievementsAndLevelsTest, TheUnlockAnnouncementShowsOnceThenClosesAtOnce) {
  // Only Forest gets a record here. The last part of the test depends on Snow having none.
  auto forest = std::make_shared<Environment>();
  forest->envType = EnvType::Forest;
  forest->envName = LanguageKey::Sence_name01;
  TrackDatas::AddEnv(forest);
  auto open = [&] {
    controller->PushPopup(UnlockNewScreenPopup::kPopupName);
    Step(30);
    return dynamic_cast<UnlockNewScreenPopup*>(
        controller->GetScreenFromCache(UnlockNewScreenPopup::kPopupName));
  };
  // Nothing to announce: the popup leaves the queue at once, and the one behind it comes up.
  controller->QueuePopup("PlayerLevelPopup");
  Step(2);
  UnlockNewScreenPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(FrontPopup(), "PlayerLevelPopup");
  controller->ClosePopup();
  Step(30);

  // The pending environment is what makes the popup stay. Opening it resets the value to -1 before
  // any button is pressed, so the announcement counts as made once it has been shown.
  Profile().forceNextEnvType(EnvType::Forest);
  open();
  EXPECT_EQ(FrontPopup(), UnlockNewScreenPopup::kPopupName);
  EXPECT_EQ(popup->titleLbl->text, "New World Unlocked!");
  EXPECT_EQ(popup->tipLbl->text, "Welcome to the Forest!");
  EXPECT_EQ(popup->contentLbl->text, "Pick the Forest on the map and start running!");
  EXPECT_EQ(static_cast<int>(Profile().forceNextEnvType()), -1) << "marked as announced";
  popup->OnCloseClick();
  Step(30);
  EXPECT_TRUE(controller->IsPopupQueueEmpty());
  // The value is still -1 from the first showing, so this opening has nothing to announce and
  // takes the early exit.
  open();
  EXPECT_TRUE(controller->IsPopupQueueEmpty()) << "a second opening closes at once";
  EXPECT_EQ(static_cast<int>(Profile().forceNextEnvType()), -1);

  // An environment without a record: empty texts, nothing marked.
  Profile().forceNextEnvType(EnvType::Snow);
  open();
  EXPECT_EQ(FrontPopup(), UnlockNewScreenPopup::kPopupName);
  EXPECT_EQ(popup->tipLbl->text, "");
  EXPECT_EQ(popup->contentLbl->text, "");
  EXPECT_EQ(Profile().forceNextEnvType(), EnvType::Snow);
  EXPECT_EQ(log->Errors(), 0);
}

}  // namespace
}  // namespace meta_test
