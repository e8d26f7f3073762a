// The character and helmet screens on their real templates and on a small table of characters
// (slick free, spike 50 tokens, frank 5000 coins from level 3, nijia 30 keys from level 2):
// swipe classification, the tap on the carousel, the select button's states and presses, the
// token outfit that unlocks itself, purchases one at a time, the helmet carousel's scale and
// filter, the try listeners, the unlock popup and the free character's video counter.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "src/app/OrbisSdkListener.h"
#include "src/meta/CenterOnChild.h"
#include "src/meta/CharacterScreen.h"
#include "src/meta/CharacterScreenManager.h"
#include "src/meta/CharacterScreenSelectButton.h"
#include "src/meta/HelmScreen.h"
#include "src/meta/HelmetSelectButton.h"
#include "src/meta/UIDrag.h"
#include "src/profile/Helmets.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/rewards/FreeRolePopup.h"
#include "src/rewards/UnlockCharacterPopup.h"
#include "src/run/GameStats.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

using C = Characters::CharacterType;
using S = CharacterScreenSelectButton::ButtonStates;
using rewards_test::RewardsWorld;

// Slick has a token outfit (30) and a coins outfit (6000); frank a token outfit (40).
void FillOutfits() {
  // The outfit table is shared static data, so it is cleared and refilled before each test. Outfit
  // numbers start at 1 because 0 means the default outfit: army is slick's 1, cool is slick's 2
  // and pharaoh is frank's 1.
  auto& themes = CharacterThemes::characterCustomThemes();
  themes.Clear();
  CharacterTheme army, cool, pharaoh;
  army.unlockType = Characters::UnlockType::symbols;
  army.price = 30;
  army.title = LanguageKey::ELLEN_ARMY_THEME_TITLE;
  cool.unlockType = Characters::UnlockType::coins;
  cool.price = 6000;
  pharaoh.unlockType = Characters::UnlockType::symbols;
  pharaoh.price = 40;
  pharaoh.title = LanguageKey::FRANK_PHARAOH_THEME_TITLE;
  themes[C::slick] = {army, cool};
  themes[C::frank] = {pharaoh};
}

// The fixture adds the outfit table to RewardsWorld and builds select buttons by hand, so button
// rules can be tested without opening the whole screen. Which character and outfit are shown is
// kept in the CharacterScreenManager singleton, so every button reads the same selection.
class CharacterScreensTest : public RewardsWorld {
 protected:
  void SetUp() override {
    RewardsWorld::SetUp();
    FillOutfits();
  }
  // A select button with its state groups, initialised.
  CharacterScreenSelectButton* Button() {
    // The button is built without a template, so each state group it switches needs an object of
    // its own. The groups are children of the button's object, and destroying that object is
    // enough to clean up.
    engine::GameObject* go = engine::GameObject::Create("SelectBtn");
    auto* b = go->AddComponent<CharacterScreenSelectButton>();
    for (const char* n : {"Buy", "Select", "LockedTheme", "LockedSymbol", "Level", "Daily", "Try"}) {
      engine::GameObject* g = engine::GameObject::Create(n, go->transform());
      if (std::string(n) == "Buy") b->buy = g;
      if (std::string(n) == "Select") b->select = g;
      if (std::string(n) == "LockedTheme") b->lockedTheme = g;
      if (std::string(n) == "LockedSymbol") b->lockedSymbol = g;
      if (std::string(n) == "Level") b->Level = g;
      if (std::string(n) == "Daily") b->daily = g;
      if (std::string(n) == "Try") b->tryButton = g;
    }
    // InitButton comes after the groups are assigned, so that it does not run on empty fields.
    b->InitButton();
    return b;
  }
  // Selects a character and outfit in the shared manager, reloads the button and returns the state
  // it chose. This is more than a query: a reload can unlock a token outfit, so the order of Show
  // calls matters in the tests that collect tokens.
  static S Show(CharacterScreenSelectButton* b, C type, int theme) {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    m.currenCharacterShown(type);
    m.currentCThemeShownIndex = theme;
    b->ReloadButton();
    return b->_activeState;
  }
};

// ---------------------------------------------------------------- swipes

TEST(UIDragTest, ADragIsClassedByItsLargestPositiveDirectionOnceLongEnough) {
  // The expected results follow from four components: up is y, right is x, down is -y and left is
  // -x. The largest one wins, and a tie goes to the first in the order up, right, down, left. For
  // (-50, -50) down and left are both 50, so it is down.
  const struct {
    float x, y;
    SwipeDir expected;
  } cases[] = {
      {39, 0, SwipeDir::None},     // shorter than the sensitivity
      {40, 0, SwipeDir::Right},    // exactly long enough
      {-100, 5, SwipeDir::Left},   // mostly left
      {3, 100, SwipeDir::Up},      //
      {0, -100, SwipeDir::Down},   //
      {50, 50, SwipeDir::Up},      // 45 degrees between up and right: up comes first
      {50, -50, SwipeDir::Right},  // right comes before down
      {-50, -50, SwipeDir::Down},  // down comes before left
      {-50, 50, SwipeDir::Up},     //
  };
  for (const auto& c : cases)
    EXPECT_EQ(UIDrag::Classify({c.x, c.y}, 40), c.expected) << c.x << ", " << c.y;
}

TEST_F(CharacterScreensTest, OneDragGivesOneSwipeAndAShortDragNone) {
  auto* drag = engine::GameObject::Create("Drag")->AddComponent<UIDrag>();
  std::vector<SwipeDir> swipes;
  drag->onHandleDir = [&](SwipeDir d) { swipes.push_back(d); };
  drag->OnDragStart();
  // The movement is summed over the calls: ten times -30 passes the threshold of 40 on the second
  // call, yet one swipe is reported for the whole drag.
  for (int i = 0; i < 10; ++i) drag->OnDrag({-30, 0});  // 300 units to the left
  drag->OnDragEnd();
  // A new drag starts its sum at zero. If the -300 were kept, the 35 units that follow would leave
  // -265 and give a second swipe to the left.
  drag->OnDragStart();
  drag->OnDrag({20, 0});
  drag->OnDrag({15, 0});  // 35: below 40
  drag->OnDragEnd();
  EXPECT_EQ(swipes, std::vector<SwipeDir>{SwipeDir::Left});
}

// ---------------------------------------------------------------- the screen

class CharacterScreenTest : public CharacterScreensTest {
 protected:
  // Pushes the screen and lets enough frames pass for it to settle on the character in use. State
  // that decides the starting cell, such as the current character, has to be set before this call.
  CharacterScreen* Open() {
    controller->PushScreen("CharacterScreen");
    Step(40);
    return dynamic_cast<CharacterScreen*>(controller->GetScreenFromCache("CharacterScreen"));
  }
  // The tap x of the carousel cell `offset` places right of the centre (cells 110 apart on a
  // 720-wide screen that is 720 UI units wide).
  static engine::Vector2 TapAt(int offset) { return {360.0f + 110.0f * offset, 1120}; }
};

TEST_F(CharacterScreenTest, TheCarouselHoldsEveryCharacterCentredOnTheOneInUse) {
  PlayerInfo::Instance().currentCharacter(C::frank);
  CharacterScreen* s = Open();
  ASSERT_NE(s, nullptr);
  // The carousel lists the full character order, owned or not; ownership matters to the select
  // button, not to which heads appear.
  EXPECT_EQ(s->characterIndices.size(), Characters::characterOrder().size());
  EXPECT_EQ(CharacterScreenManager::Instance().currenCharacterShown(), C::frank);
  EXPECT_TRUE(s->headViewGameObj->ActiveSelf()) << "no popup: the heads show";
  // The cell names carry the three-digit index and the kind.
  EXPECT_EQ(s->characterIndices[2]->gameObject()->Name(), "002frank");
}

TEST_F(CharacterScreenTest, SwipesStepOneCellAndStopAtTheEnds) {
  CharacterScreen* s = Open();
  ASSERT_NE(s, nullptr);
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  ASSERT_EQ(m.currenCharacterShown(), C::slick);
  // A swipe to the right goes to the previous cell and one to the left to the next. Slick is
  // first, so there is nothing before him and the selection stays where it is. Vertical swipes
  // leave it alone too.
  s->OnHandleDir(SwipeDir::Right);  // already the first
  Step(2);
  EXPECT_EQ(m.currenCharacterShown(), C::slick);
  s->OnHandleDir(SwipeDir::Left);
  Step(2);
  EXPECT_EQ(m.currenCharacterShown(), C::spike);
  s->OnHandleDir(SwipeDir::Up);
  Step(2);
  EXPECT_EQ(m.currenCharacterShown(), C::spike);
}

TEST_F(CharacterScreenTest, ATapCentresAHeadAndASecondTapOnTheOwnedCentredHeadSelectsIt) {
  PlayerInfo& p = PlayerInfo::Instance();
  // Collecting as many symbols as the price counts as ownership, even for a character sold for
  // coins. This makes frank owned without a purchase or a level.
  p.CollectSymbol(C::frank, 5000);  // owned
  CharacterScreen* s = Open();
  ASSERT_NE(s, nullptr);
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  // The scroll takes time, so the test waits before reading which head is centred. The next
  // TapAt(0) then refers to frank, and a later TapAt(1) to nijia beside him.
  s->ScrollClicked(TapAt(2));  // frank, two cells right
  Step(60);
  EXPECT_EQ(m.currenCharacterShown(), C::frank) << "the tap centres it";
  EXPECT_EQ(p.currentCharacter(), C::slick) << "but only centres";
  s->ScrollClicked(TapAt(0));
  Step(2);
  EXPECT_EQ(p.currentCharacter(), C::frank) << "the centred, owned head is selected";

  // Not owned: nijia is centred, a tap on it selects nothing.
  s->ScrollClicked(TapAt(1));
  Step(60);
  ASSERT_EQ(m.currenCharacterShown(), C::nijia);
  // This is the same tap that selected frank, so ownership is the only thing that can make the
  // difference.
  s->ScrollClicked(TapAt(0));
  Step(2);
  EXPECT_EQ(p.currentCharacter(), C::frank);
}

TEST_F(CharacterScreenTest, TheSelectedHeadWithAnotherOutfitShownIsNotSelectedByATap) {
  PlayerInfo& p = PlayerInfo::Instance();
  p.CollectSymbol(C::frank, 5000);
  p.currentCharacter(C::frank);
  CharacterScreen* s = Open();
  ASSERT_NE(s, nullptr);
  // Exactly 5000 symbols were collected, all needed for frank himself, so none count towards the
  // outfit's 40 and it stays locked.
  s->ThemeButtonClicked(1);  // the token outfit, not unlocked
  Step(2);
  // Switching the character in use to slick makes a wrong selection visible. With frank still in
  // use, a tap that selected him would change nothing and the test would pass anyway.
  p.currentCharacter(C::slick);
  s->ScrollClicked(TapAt(0));
  Step(2);
  EXPECT_EQ(p.currentCharacter(), C::slick);
}

TEST_F(CharacterScreenTest, HeadsHideWhileAPopupIsQueuedAndComeBack) {
  CharacterScreen* s = Open();
  ASSERT_NE(s, nullptr);
  controller->QueuePopup("HelmetPopup");
  Step(3);
  EXPECT_FALSE(s->headViewGameObj->ActiveSelf());
  // The heads are only hidden, not rebuilt, and must return without any call to the screen once
  // the popup has gone.
  controller->ClosePopup("HelmetPopup");
  Step(30);
  EXPECT_TRUE(s->headViewGameObj->ActiveSelf());
}

TEST_F(CharacterScreenTest, TheFirstTimeTutorialWalksFromTheSkillButtonToThePlayButton) {
  PlayerInfo& p = PlayerInfo::Instance();
  p.tutorialStep(1);
  // This flag is static and outlives the screen and the test, so it is cleared both here and at
  // the end.
  CharacterScreen::GoBtnTutorial() = false;
  CharacterScreen* s = Open();
  ASSERT_NE(s, nullptr);
  // Counts the active direct children of the screen whose names begin with the given text.
  // Matching the beginning lets a copy with something added to its name count, and buttons deeper
  // in the template are left out.
  auto copies = [&](const std::string& name) {
    int n = 0;
    for (engine::Transform* c : s->transform()->Children())
      if (c->gameObject()->Name().find(name) == 0 && c->gameObject()->ActiveSelf()) ++n;
    return n;
  };
  // Step 1: the skill button is hidden and a copy on the screen takes its place.
  EXPECT_FALSE(s->SkillBtn->ActiveSelf());
  EXPECT_EQ(copies("Skill_button"), 1);
  // Step 2: the skill panel opens with a copy of the first use button.
  s->ShowSkill();
  Step(2);
  EXPECT_TRUE(s->SkillVeiw->ActiveSelf());
  EXPECT_EQ(copies("UseSprint"), 1);
  // Steps 3 and 4: the panel's close button, then the play button.
  s->TutorialCloseSkill();
  Step(2);
  s->TutorialPlay();
  Step(2);
  EXPECT_EQ(copies("PlayBtn"), 1);
  EXPECT_EQ(p.tutorialStep(), 1) << "nothing written before the last step";
  // Step 5: the play copy ends the tutorial and marks the play button's press.
  s->TutorialGo();
  EXPECT_EQ(p.tutorialStep(), 5);
  EXPECT_TRUE(CharacterScreen::GoBtnTutorial());
  CharacterScreen::GoBtnTutorial() = false;
}

TEST_F(CharacterScreenTest, PastTheTutorialTheSkillButtonStaysItself) {
  PlayerInfo::Instance().tutorialStep(5);
  CharacterScreen* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->SkillBtn->ActiveSelf());
  s->ShowSkill();
  Step(2);
  // Unlike the count in the tutorial test this one includes inactive children, so it proves that
  // no copy was made at all and not merely that none is visible.
  int useCopies = 0;
  for (engine::Transform* c : s->transform()->Children())
    if (c->gameObject()->Name().find("UseSprint") == 0) ++useCopies;
  EXPECT_EQ(useCopies, 0);
  s->CloseSkill();
  EXPECT_FALSE(s->SkillVeiw->ActiveSelf());
}

// ---------------------------------------------------------------- the select button

TEST_F(CharacterScreensTest, TheSelectButtonsStateFollowsOwnershipOutfitTokensAndLevel) {
  // The rows also fix which rule comes first. For frank at level 3 without tokens the default
  // outfit gives buy, but outfit 1 gives lockedTheme, so an outfit short of tokens outranks the
  // character's own state. With 5010 collected, 5000 go to frank and the 10 left are short of the
  // outfit's 40.
  const struct {
    const char* what;
    C type;
    int theme;
    int level;
    int tokens;  // collected for the shown character
    C inUse;
    S expected;
  } cases[] = {
      {"free, default outfit, in use", C::slick, 0, 1, 0, C::slick, S::select},
      {"free, default outfit, not in use", C::slick, 0, 1, 0, C::spike, S::unselect},
      {"free, coins outfit not unlocked: buy at its price", C::slick, 2, 1, 0, C::slick, S::buy},
      {"free, token outfit short of tokens", C::slick, 1, 1, 10, C::slick, S::lockedTheme},
      {"token character short of tokens", C::spike, 0, 1, 10, C::slick, S::lockedSymbol},
      {"token character complete", C::spike, 0, 1, 50, C::slick, S::unselect},
      {"coins character below its level", C::frank, 0, 2, 0, C::slick, S::level},
      {"coins character at its level", C::frank, 0, 3, 0, C::slick, S::buy},
      {"keys character at its level", C::nijia, 0, 2, 0, C::slick, S::buy},
      {"locked character showing an outfit", C::frank, 1, 3, 0, C::slick, S::lockedTheme},
      {"owned character, token outfit short", C::frank, 1, 3, 5010, C::slick, S::lockedTheme},
  };
  for (const auto& c : cases) {
    // Tokens, level and unlocks would otherwise carry over from row to row. The reference is taken
    // after the reset, because one from before it would belong to the old instance.
    PlayerInfo::ResetInstance();
    PlayerInfo& q = PlayerInfo::Instance();
    q.amountOfLevel(c.level);
    if (c.tokens) q.CollectSymbol(c.type, c.tokens);
    q.currentCharacter(c.inUse);
    CharacterScreenSelectButton* b = Button();
    EXPECT_EQ(Show(b, c.type, c.theme), c.expected) << c.what;
    // Only a button in the buy state has its price checked. Outfit 2 is slick's coins outfit at
    // 6000; the other buy rows show the default outfit and use the character's own price.
    if (c.expected == S::buy)
      EXPECT_EQ(b->unlockPrice, c.theme == 2 ? 6000 : Characters::characterData()[c.type].Price)
          << c.what;
    engine::Destroy(b->gameObject());
  }
}

TEST_F(CharacterScreensTest, PressesBuyOnceSelectAndRefuseByState) {
  PlayerInfo& p = PlayerInfo::Instance();
  p.amountOfLevel(3);
  // Frank costs 5000, so 7000 is left after the purchase. That would pay for him a second time,
  // which means a repeated charge could not hide behind a lack of coins.
  p.amountOfCoins(12000);
  CharacterScreenSelectButton* b = Button();
  ASSERT_EQ(Show(b, C::frank, 0), S::buy);
  b->OnClick();
  EXPECT_EQ(p.amountOfCoins(), 7000) << "charged once";
  EXPECT_TRUE(p.IsCollectionComplete(C::frank));
  EXPECT_EQ(controller->GetCurrentPopupName(), "UnlockCharacterPopup");
  // The button shows the new state: a second press selects instead of buying again.
  EXPECT_EQ(Show(b, C::frank, 0), S::unselect);
  b->OnClick();
  EXPECT_EQ(p.amountOfCoins(), 7000);
  EXPECT_EQ(p.currentCharacter(), C::frank);
  EXPECT_EQ(Show(b, C::frank, 0), S::select);
  b->OnClick();  // already selected: only a notice
  EXPECT_EQ(p.currentCharacter(), C::frank);
  // Locked states never buy.
  for (auto [type, theme] : {std::pair{C::spike, 0}, std::pair{C::slick, 1}}) {
    Show(b, type, theme);
    b->OnClick();
  }
  EXPECT_EQ(p.amountOfCoins(), 7000);
  EXPECT_EQ(p.currentCharacter(), C::frank);
}

TEST_F(CharacterScreensTest, AnOwnedCharactersTokenOutfitUnlocksItselfWhenTheTokensAreThere) {
  PlayerInfo& p = PlayerInfo::Instance();
  p.amountOfLevel(3);
  // The outfit only counts tokens beyond the character's price: 5040 less 5000 is exactly the 40
  // it needs, so the limit itself is enough.
  p.CollectSymbol(C::frank, 5000 + 40);  // the character and the outfit's 40
  p.currentCharacter(C::frank);
  CharacterScreenSelectButton* b = Button();
  // Reloading alone unlocks the outfit, with no press. The state is unselect although frank is in
  // use, because he still wears the default outfit.
  EXPECT_EQ(Show(b, C::frank, 1), S::unselect);
  EXPECT_TRUE(p.IsThemeUnlockedForCharacter(C::frank, 1));
  // Tokens found while another character is shown: the next reload unlocks the outfit of the
  // character shown before.
  EXPECT_EQ(Show(b, C::slick, 0), S::unselect);
  // Slick is free, so all 30 tokens go towards his outfit. Nothing is reloaded at this moment, so
  // the unlock has to wait for the next Show, which already names spike.
  p.CollectSymbol(C::slick, 30);
  Show(b, C::spike, 0);
  EXPECT_TRUE(p.IsThemeUnlockedForCharacter(C::slick, 1));
}

TEST_F(CharacterScreensTest, ASecondPurchaseWhileOneIsOpenIsDroppedAndAStrayAnswerIgnored) {
  PlayerInfo& p = PlayerInfo::Instance();
  p.amountOfLevel(3);
  p.amountOfCoins(6000);
  p.amountOfKeys(100);
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  // While frank's purchase is open (its charge is being made), a second request comes in.
  auto id = p.onCoinsChanged.Add([&] { m.PurchaseCharacter(C::nijia, 0); });
  m.PurchaseCharacter(C::frank, 0);
  // The handler is removed so that it cannot start another purchase when coins change later.
  p.onCoinsChanged.Remove(id);
  EXPECT_TRUE(p.IsCollectionComplete(C::frank));
  EXPECT_FALSE(p.IsCollectionComplete(C::nijia)) << "the second request was dropped";
  EXPECT_EQ(p.amountOfKeys(), 100);
  EXPECT_FALSE(m.purchaseInProgress());
  // The count is taken first because frank's purchase may have left rewards waiting. The stray
  // answer must add none and must not hand out nijia.
  size_t pending = RewardManager::GetAllRewardsToUnlockForCelebration().size();
  m.CharacterPurchaseSuccessful(C::nijia, 0);  // nothing open
  EXPECT_EQ(RewardManager::GetAllRewardsToUnlockForCelebration().size(), pending);
  EXPECT_FALSE(p.IsCollectionComplete(C::nijia));
}

// Both buttons listen to the same ad event, so each has to tell its own reward id apart: 5 is the
// character's try and 13 the helmet's. Both try objects are made active beforehand so that a wrong
// reaction shows up as one being hidden.
TEST_F(CharacterScreensTest, TheTryListenersActOnlyOnTheirOwnRewardId) {
  CharacterScreenSelectButton* b = Button();
  auto* h = engine::GameObject::Create("HelmBtn")->AddComponent<HelmetSelectButton>();
  h->tryGo = engine::GameObject::Create("HelmTry");
  Step(1);
  auto finished = OrbisSdk::AdEventType::RewardAdShowFinished;
  b->tryButton->SetActive(true);
  h->tryGo->SetActive(true);
  OrbisSdkListener::OnAdEvent()(finished, 13, "");
  EXPECT_TRUE(b->tryButton->ActiveSelf()) << "the helmet's id leaves the character's try";
  EXPECT_FALSE(h->tryGo->ActiveSelf());
  h->tryGo->SetActive(true);
  // The id is right but the event is not: closing the ad leaves the try button in place. The
  // finished event with the same id then hides it.
  OrbisSdkListener::OnAdEvent()(OrbisSdk::AdEventType::RewardAdClosed, 5, "");
  EXPECT_TRUE(b->tryButton->ActiveSelf()) << "only a finished video counts";
  OrbisSdkListener::OnAdEvent()(finished, 5, "");
  EXPECT_FALSE(b->tryButton->ActiveSelf());
  EXPECT_TRUE(h->tryGo->ActiveSelf());
}

// ---------------------------------------------------------------- helmets

TEST(HelmScreenScaleTest, ModelsScaleFromMaxAtTheCentreToMinOneAndAHalfCellsAway) {
  // With cells 200 wide the range of 1.5 cells is 300 units. The distance is the size of anchorX +
  // index * 200, and a smoothstep leads from 60 down to 30. Model 1 is 200 away, two thirds of the
  // range, where the smoothstep gives 20/27 and the scale is about 37.8.
  const float w = 200, lo = 30, hi = 60;
  const struct {
    float anchorX;
    int index;
    float expected;
  } cases[] = {
      {0, 0, 60},      // centred
      {-400, 2, 60},   // the anchor moved two cells: model 2 is centred
      {0, 1, 60 - 30 * (3 * (1 / 1.5f) * (1 / 1.5f) - 2 * (1 / 1.5f) * (1 / 1.5f) * (1 / 1.5f))},
      {0, 2, 30},      // 2 cells: past 1.5
      {150, 0, 45},    // half way (t = 0.5 gives the smoothstep's middle)
      {300, 0, 30},    // exactly 1.5 cells
  };
  for (const auto& c : cases)
    EXPECT_NEAR(HelmScreen::ModelScale(c.anchorX, c.index, w, lo, hi), c.expected, 1e-3)
        << c.anchorX << " " << c.index;
}

TEST_F(CharacterScreensTest, TheHelmetCarouselLeavesOutAHiddenHelmetUntilItIsUnlocked) {
  ASSERT_TRUE(Helmets::Load());
  // The carousel list is asked for anew on each call, so the second call can show the effect of
  // the unlock. The size being one less than the table proves that star is the only helmet left
  // out.
  auto kinds = [] {
    std::vector<Helmets::HelmType> out;
    for (const auto& [t, h] : HelmScreen::CarouselHelmets()) out.push_back(t);
    return out;
  };
  std::vector<Helmets::HelmType> before = kinds();
  EXPECT_EQ(std::count(before.begin(), before.end(), Helmets::HelmType::star), 0);
  EXPECT_EQ(before.size(), Helmets::helmData().Size() - 1);
  PlayerInfo::Instance().UnlockHelmet(Helmets::HelmType::star);
  std::vector<Helmets::HelmType> after = kinds();
  EXPECT_EQ(after.size(), Helmets::helmData().Size());
}

TEST_F(CharacterScreensTest, TheHelmetButtonBuysOnceSelectsAndGivesTheLevelNotice) {
  ASSERT_TRUE(Helmets::Load());
  PlayerInfo& p = PlayerInfo::Instance();
  // The 7000 coins cover the price of 6000 from the start, so the first refusal can only come from
  // the level.
  p.amountOfCoins(7000);
  auto* h = engine::GameObject::Create("HelmBtn")->AddComponent<HelmetSelectButton>();
  h->InitButton();
  using HS = HelmetSelectButton::ButtonStates;
  h->UpdateSelectState(Helmets::HelmType::bouncer);  // 6000 coins from level 3
  EXPECT_EQ(h->activeState, HS::level);
  h->OnClick();
  EXPECT_EQ(p.amountOfCoins(), 7000);
  p.amountOfLevel(3);
  // Raising the level does not by itself change the button here; the state is worked out again by
  // this call.
  h->UpdateSelectState(Helmets::HelmType::bouncer);
  ASSERT_EQ(h->activeState, HS::buy);
  h->OnClick();
  EXPECT_EQ(p.amountOfCoins(), 1000);
  // Find gives a pointer to the stored flag, so it is tested for null before it is read: an entry
  // can be absent as well as false.
  EXPECT_TRUE(p.helmetUnlockStatus().Find(Helmets::HelmType::bouncer) &&
              *p.helmetUnlockStatus().Find(Helmets::HelmType::bouncer));
  // After buying, the button updates itself without another UpdateSelectState. In the select state
  // selectInt tells an owned helmet that is not in use, 1, from the one in use, 0.
  EXPECT_EQ(h->activeState, HS::select);
  EXPECT_EQ(h->selectInt, 1);
  h->OnClick();
  EXPECT_EQ(p.currentHelmet(), Helmets::HelmType::bouncer);
  EXPECT_EQ(h->selectInt, 0) << "now the helmet in use";
  EXPECT_EQ(controller->GetCurrentPopupName(), "UnlockCharacterPopup");
}

// ---------------------------------------------------------------- the unlock popup

TEST_F(CharacterScreensTest, TheUnlockPopupShowsEachUnlockInTurnAndLeavesOtherRewards) {
  ASSERT_TRUE(Helmets::Load());
  // A reward of another origin goes into the shared list first, so the popup has to skip past it
  // and cannot simply take the front entry.
  CelebrationReward chest;
  chest.CelebrationRewardOrigin = CelebrationRewardOrigin::Chest;
  chest.rewardType = CelebrationRewardType::coins;
  chest.amount = 10;
  RewardManager::AddRewardToUnlock(chest, false);
  // The second argument is the outfit number, with 0 for the character itself. It decides whether
  // the popup shows the outfit's title or the character's name.
  controller->AddToPRForCharacter(C::frank, 1);
  controller->AddToPRForCharacter(C::spike, 0);
  controller->AddToPRForHelmet(Helmets::HelmType::bouncer);
  controller->QueueUnlockCharacterChest();
  Step(20);
  auto* popup =
      dynamic_cast<UnlockCharacterPopup*>(controller->GetScreenFromCache("UnlockCharacterPopup"));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(controller->GetCurrentPopupName(), "UnlockCharacterPopup");
  std::string title = Strings::Get(LanguageKey::FRANK_PHARAOH_THEME_TITLE);
  EXPECT_NE(popup->bigLabel->text.find(title), std::string::npos)
      << "the outfit's title, not the character's name: " << popup->bigLabel->text;
  // Four rewards were added and three are left, so a reward leaves the list as soon as it is shown
  // and not when the player moves on.
  EXPECT_EQ(RewardManager::GetAllRewardsToUnlockForCelebration().size(), 3u);
  popup->UnLockCharacter();
  EXPECT_NE(popup->bigLabel->text.find(Strings::Get(Characters::characterData()[C::spike].name)),
            std::string::npos);
  popup->UnLockCharacter();
  EXPECT_NE(popup->bigLabel->text.find(Strings::Get(LanguageKey::HOVERBOARDS_FREESTYLER)),
            std::string::npos)
      << popup->bigLabel->text;
  // No character or helmet is left at this point, so this call closes the popup instead of showing
  // something else.
  popup->UnLockCharacter();
  Step(20);
  EXPECT_NE(controller->GetCurrentPopupName(), "UnlockCharacterPopup");
  ASSERT_EQ(RewardManager::GetAllRewardsToUnlockForCelebration().size(), 1u);
  EXPECT_EQ(RewardManager::GetAllRewardsToUnlockForCelebration()[0].CelebrationRewardOrigin,
            CelebrationRewardOrigin::Chest)
      << "the chest stays for the celebration screen";
}


// ---------------------------------------------------------------- free character by videos

TEST_F(CharacterScreensTest, VideosUncoverEachPieceOnceAndStopAtSixADayOrTwelveInAll) {
  // These counters and the puzzle bits are kept outside any popup, so all three start from zero
  // here to be independent of earlier tests.
  PlayerInfo::GameFreeRoleVideoAmoutTimes(0);
  PlayerInfo::GameFreeRoleVideoDailyTimes(0);
  GameStats::GlobalFreeRoleVideoPuzzle(0);
  GameStats& stats = GameStats::Instance();
  std::vector<int> uncovered;
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(FreeRolePopup::VideoButtonOff()) << i;
    // CountVideo returns the number of the piece it uncovered. The order of the pieces is not part
    // of the rule, so the numbers are gathered and sorted before they are compared with 0 to 11.
    uncovered.push_back(FreeRolePopup::CountVideo());
  }
  EXPECT_TRUE(FreeRolePopup::VideoButtonOff()) << "six today";
  // Clearing the daily count lifts the limit of six, while the total stays at 6 of 12 and the
  // uncovered pieces are kept.
  PlayerInfo::GameFreeRoleVideoDailyTimes(0);  // the daily reset
  EXPECT_FALSE(FreeRolePopup::VideoButtonOff());
  for (int i = 0; i < 6; ++i) uncovered.push_back(FreeRolePopup::CountVideo());
  std::sort(uncovered.begin(), uncovered.end());
  std::vector<int> all(12);
  for (int i = 0; i < 12; ++i) all[i] = i;
  EXPECT_EQ(uncovered, all) << "every piece once";
  // IsRoleVideoLocked is true for a piece that has already been uncovered, so after twelve videos
  // it must hold for all twelve numbers.
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(stats.IsRoleVideoLocked(i));
  EXPECT_TRUE(FreeRolePopup::VideoButtonOff()) << "twelve in all";
  // With the daily count cleared, the total alone explains the result. CountVideo does not refuse
  // the call: it returns -1 for no piece but still raises the total to 13.
  PlayerInfo::GameFreeRoleVideoDailyTimes(0);
  EXPECT_EQ(FreeRolePopup::CountVideo(), -1) << "a further answer only counts";
  EXPECT_EQ(PlayerInfo::GameFreeRoleVideoAmoutTimes(), 13);
  // Each piece has one bit, so twelve uncovered pieces fill the lowest twelve bits, and the extra
  // video has set none beyond them.
  EXPECT_EQ(GameStats::GlobalFreeRoleVideoPuzzle(), 0xfff);
}

TEST_F(CharacterScreensTest, CollectingGivesTheKeysCharacterForItsPriceInKeys) {
  PlayerInfo& p = PlayerInfo::Instance();
  // This is a reference into the shared character table, so the changes below set the price and
  // level that the collection itself will read.
  auto& explorer = Characters::characterData()[C::explorer];
  explorer.unlockType = Characters::UnlockType::keys;
  explorer.Price = 80;
  explorer.Level = 1;
  // The total starts at the full twelve, the point where all pieces are uncovered and the
  // character can be collected.
  PlayerInfo::GameFreeRoleVideoAmoutTimes(12);
  int keys = p.amountOfKeys();
  auto* popup = engine::GameObject::Create("FreeRolePopup")->AddComponent<FreeRolePopup>();
  popup->CollectRole();
  EXPECT_TRUE(p.IsCollectionComplete(C::explorer));
  // CollectRole adds 80 keys and the purchase takes 80, so the balance ends where it began. A
  // plain gift would look the same here; the ownership check above covers the other half.
  EXPECT_EQ(p.amountOfKeys(), keys) << "the 80 keys given pay the price";
  // Collecting raises the total once more, from 12 to 13, and at that value the video button stays
  // off.
  EXPECT_EQ(PlayerInfo::GameFreeRoleVideoAmoutTimes(), 13);
  EXPECT_TRUE(FreeRolePopup::VideoButtonOff());
}

}  // namespace
