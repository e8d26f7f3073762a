// The in-run and pause screens over a real headless run: the main scene and an environment,
// the navigation controller on a 720 x 1280 UI, and the screens from their templates.

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRoot.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/CollectionManage.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/GameStats.h"
#include "tests/support/MissionProbe.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/TimeLineCtl.h"
#include "src/run/Tutorial.h"
#include "src/ui/IngameScreen.h"
#include "src/ui/PauseScreen.h"
#include "src/ui/UIScreenController.h"
#include "tests/run/RunWorld.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

// Runs the in-run and pause screens against a real headless run, checking labels, static skill
// flags, run state and time scale as frames are stepped. SetUp builds the world, loads the run,
// then finds or builds the UI controller, whose waking supplies the in-run screen the tests hold.
// Most tests then call StartRunning, push or tap their way to a screen, and step until it is on
// top or the run goes on. Steps are counted at 60 frames a second, so 30 steps are half a second.
// Statics and singletons are shared between tests, so the values a test relies on are set before
// they are read.
class IngamePauseTest : public testing_support::WorldFixture {
 protected:
  // The order matters: the run needs the world, the controller needs the run's scene, and the
  // screen exists only after the controller wakes. A fatal assertion here makes GoogleTest skip
  // the test body, though TearDown still runs.
  void SetUp() override {
    WorldFixture::SetUp();
    UIScreenController::isGetBtnPressed = false;
    Strings::documentFormat(Strings::DocumentFormat::CSV);
    Strings::Language("english");
    run = std::make_unique<run_test::RunWorld>(*world);
    ASSERT_TRUE(run->Load(EnvType::Forest, false));
    engine::Screen::SetSize(720, 1280);
    ui = UIScreenController::Instance();
    if (!ui) BuildUI();  // a main scene without its UI
    Step(1);
    screen = IngameScreen::Instance();
    ASSERT_NE(screen, nullptr) << "the controller loads IngameUI when it wakes";
  }
  void BuildUI() {
    GameObject* rootObject = GameObject::Create("UIRoot");
    rootObject->AddComponent<engine::ui::UIRoot>();
    GameObject* c = GameObject::Create("Controller", rootObject->transform());
    auto anchor = [&](const char* name) {
      return GameObject::Create(name, rootObject->transform());
    };
    GameObject* background = anchor("Background");
    GameObject* screens = anchor("Screens");
    GameObject* popups = anchor("Popups");
    GameObject* superPopups = anchor("SuperPopups");
    c->SetActive(false);  // fields first, then Awake (which loads the in-run screen)
    ui = c->AddComponent<UIScreenController>();
    ui->backgroundAnchor = background;
    ui->screenAnchor = screens;
    ui->popupAnchor = popups;
    ui->superPopupAnchor = superPopups;
    ui->root = rootObject->GetComponent<engine::ui::UIRoot>();
    c->SetActive(true);
  }
  // The tutorial flag and the time scale are global, so a test that ends while paused would
  // otherwise hand a stopped clock to the next one. The run goes before the base teardown because
  // it was built on a reference to the world.
  void TearDown() override {
    Tutorial::NoPause() = false;
    engine::Time::SetTimeScale(1);
    run.reset();
    WorldFixture::TearDown();
  }

  // What the play button does: a run starts under the in-run screen.
  void StartRunning() {
    // Starting takes some frames, so this polls for running mode. The limit of 300 frames, five
    // seconds, turns a run that never starts into a failed assertion instead of an endless loop.
    run->game->StartGame();
    for (int i = 0; i < 300 && !run->game->IsInRunningMode(); ++i) Step();
    ASSERT_TRUE(run->game->IsInRunningMode());
    ASSERT_EQ(ui->GetTopScreenName(), "IngameUI");
  }
  // Returns without complaint when the frames run out, so a test that depends on the screen must
  // check the top name afterwards.
  void StepUntilTop(const std::string& name, int frames = 120) {
    for (int i = 0; i < frames && ui->GetTopScreenName() != name; ++i) Step();
  }
  // A missing label yields a text that no expected value equals, so the comparison fails with a
  // readable message instead of dereferencing null.
  std::string Text(const engine::Ref<engine::ui::UILabel>& l) const {
    return l ? l->text : "<no label>";
  }
  // Press and release each get their own frame, so one click takes two steps. Tests that measure
  // the time between presses have to add those two to their own steps.
  void Click() {
    engine::InputSystem& input = engine::InputSystem::Install(*world);
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::MouseDown;
    down.position = {60, 640};
    input.Push(down);
    Step();
    engine::InputEvent up = down;
    up.type = engine::InputEvent::Type::MouseUp;
    input.Push(up);
    Step();
  }

  std::unique_ptr<run_test::RunWorld> run;
  // Plain pointers to objects living in the world; the fixture never deletes them, and they must
  // not be used once the world is torn down.
  UIScreenController* ui = nullptr;
  IngameScreen* screen = nullptr;
};

// Needs no fixture, since both functions are static and work on their argument alone. Scores are
// padded with zeros to six digits, and a longer one such as 1234567 is kept whole.
TEST(IngameScreenFormat, ScoreDigitsAndDistanceMarks) {
  struct {
    int score;
    const char* shown;
  } scores[] = {{0, "000000"}, {42, "000042"}, {123456, "123456"}, {1234567, "1234567"}};
  for (const auto& c : scores) EXPECT_EQ(IngameScreen::FormatScore(c.score), c.shown);
  float mark = 0;
  std::vector<float> marks;
  // Each mark is fed back as the next input, starting from 0. The spacing therefore grows along
  // the chain: 250, then 500, then 1000 from 2000 to 3000, and 5000 from 5000 onwards.
  for (int i = 0; i < 12; ++i) marks.push_back(mark = IngameScreen::NextMeterMark(mark));
  EXPECT_EQ(marks, (std::vector<float>{250, 500, 1000, 1500, 2000, 3000, 5000, 10000, 15000, 20000,
                                       25000, 30000}));
}

TEST_F(IngamePauseTest, TheScreenFollowsTheRunAndTheScoreStandsStillWhileItIsOff) {
  StartRunning();
  Step(120);
  GameStats& stats = GameStats::Instance();
  EXPECT_GT(stats.score(), 0) << "the screen advances the score every frame";
  EXPECT_EQ(Text(screen->scoreLabel), IngameScreen::FormatScore(stats.score()));
  // No frame is stepped before the label is read, so the coin setter itself must bring the label
  // up to date.
  stats.coins(stats.coins() + 7);
  EXPECT_EQ(Text(screen->coinLabel), std::to_string(stats.coins()));
  EXPECT_EQ(Text(screen->multiplierLabel),
            "x" + std::to_string(PlayerInfo::Instance().scoreMultiplier()));
  EXPECT_TRUE(screen->pauseButton->ActiveSelf());

  // The run hooks reach the screen.
  RunHooks::Instance().setPauseButtonVisibility(false);
  EXPECT_FALSE(screen->pauseButton->ActiveSelf());
  RunHooks::Instance().setPauseButtonVisibility(true);
  // Both accessors return references, so the chained assignment raises both flags. Without it the
  // clearing hook could pass by doing nothing.
  IngameScreen::inSkillTime() = IngameScreen::canUserSkill() = true;
  RunHooks::Instance().clearIngameSkillFlags();
  EXPECT_FALSE(IngameScreen::inSkillTime() || IngameScreen::canUserSkill());

  screen->gameObject()->SetActive(false);
  int frozen = stats.score();
  float metres = stats.meters;
  // A power-up or chest picked up meanwhile scores on its own; the distance score stops.
  auto pickups = [&] {
    // Chest pickups are a bit mask, one bit per chest, so the set bits are counted: 0b101 is two
    // chests. Adding the mask's value instead would give five.
    return stats.pickedUpPowerups() + std::popcount(static_cast<unsigned>(stats.chestPickups()));
  };
  int pickedBefore = pickups();
  Step(60);
  EXPECT_GT(stats.meters, metres) << "the runner goes on";
  // Allows for 30 points times the multiplier for each pickup made while the screen was off. One
  // pickup at a multiplier of 2 would make the expected score frozen + 60; with none it must equal
  // frozen.
  EXPECT_EQ(stats.score(), frozen + (pickups() - pickedBefore) * 30 *
                                        PlayerInfo::Instance().scoreMultiplier());
  screen->gameObject()->SetActive(true);
  Step(2);
  EXPECT_GT(stats.score(), frozen);
}

TEST_F(IngamePauseTest, PauseStopsTheRunAndResumeCountsDownInRealTimeBeforeItGoesOn) {
  StartRunning();
  Step(30);
  ASSERT_TRUE(engine::ui::UIEventSystem::Get(*world).TapObject("PauseButton"));
  StepUntilTop("PauseUI");
  ASSERT_EQ(ui->GetTopScreenName(), "PauseUI");
  EXPECT_TRUE(run->game->isPaused());
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  // Kept through the whole test: the runner must stay at exactly this position under the pause
  // screen and during the count-down, and pass it only after the resume.
  float z = run->character->z;
  Step(60);
  EXPECT_EQ(run->character->z, z) << "nothing moves under the pause screen";
  EXPECT_TRUE(PauseScreen::IsInPause());

  ASSERT_TRUE(engine::ui::UIEventSystem::Get(*world).TapObject("Resume"));
  StepUntilTop("IngameUI");
  ASSERT_EQ(ui->GetTopScreenName(), "IngameUI");
  ASSERT_TRUE(screen->CountingDown());
  // Measured in real time because the time scale was set to 0 by the pause, so scaled time could
  // not show the count-down's length.
  double start = engine::Time::RealtimeSinceStartup();
  std::vector<std::string> digits;
  // The five-second bound ends the loop if the count-down hangs; the checks after it then report
  // the failure.
  while (screen->CountingDown() && engine::Time::RealtimeSinceStartup() - start < 5) {
    EXPECT_TRUE(run->game->isPaused()) << "the run waits for the count-down";
    EXPECT_EQ(run->character->z, z);
    std::string d = Text(screen->countdownLabel);
    // Records a text only when it changes, and skips the empty label, so many frames showing "3"
    // leave a single entry.
    if (!d.empty() && (digits.empty() || digits.back() != d)) digits.push_back(d);
    Step();
  }
  double seconds = engine::Time::RealtimeSinceStartup() - start;
  EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
  // Three counts at 1.75 a second take about 1.714 s. The tolerance is two and a half frames,
  // about 0.042 s, because the end is only noticed on a frame boundary.
  EXPECT_NEAR(seconds, 3 / 1.75, 2.5 / 60) << "three counts at 1.75 times real time";
  EXPECT_FALSE(run->game->isPaused());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(Text(screen->countdownLabel), "");
  EXPECT_FALSE(PauseScreen::IsInPause());
  Step(10);
  EXPECT_GT(run->character->z, z) << "the run goes on";
}

TEST_F(IngamePauseTest, ACountDownDoesNotAdvanceWithoutFocus) {
  StartRunning();
  // Called directly, with no pause screen before it, so the pause checked next comes from the
  // count-down itself.
  screen->CountDown();
  EXPECT_TRUE(run->game->isPaused());
  ui->_gameIsFocused = false;
  // Three seconds is longer than the whole count-down of about 1.7 s, so it would have finished
  // here had it been advancing.
  Step(180);
  EXPECT_TRUE(screen->CountingDown());
  EXPECT_EQ(Text(screen->countdownLabel), "") << "not started while unfocused";
  ui->_gameIsFocused = true;
  // Two seconds leave room for a full count-down from the start, as none of it was spent while
  // unfocused.
  Step(120);
  EXPECT_FALSE(screen->CountingDown());
  EXPECT_FALSE(run->game->isPaused());
}

TEST_F(IngamePauseTest, BackToMenuFromPauseEndsTheRunOnTheMenuPath) {
  StartRunning();
  ui->PushScreen("PauseUI");
  StepUntilTop("PauseUI");
  ASSERT_EQ(ui->GetTopScreenName(), "PauseUI");
  // Emptied just before the tap, so an end-of-play event found later can only have been sent on
  // the way back to the menu.
  OrbisSdk::SentAnalytics().clear();
  ASSERT_TRUE(engine::ui::UIEventSystem::Get(*world).TapObject("Menu"));
  StepUntilTop("FrontUI");
  EXPECT_EQ(ui->GetTopScreenName(), "FrontUI");
  EXPECT_TRUE(run->game->IsInTopMenu.Value());
  EXPECT_FALSE(run->game->isPaused());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(GameStats::Instance().GameoverMenuBackMainTimes, 1);
  bool tracked = false;
  // Searches the whole list, since other events may be sent around the expected one. Name and
  // parameter string must both match in the same event.
  for (const auto& a : OrbisSdk::SentAnalytics())
    tracked |= a.name == "gt_end_play" &&
               a.parameters == "ectype_type,0,ectype_id,0,result,uncompleted,score,0,duration,0";
  EXPECT_TRUE(tracked);
}

TEST_F(IngamePauseTest, TheTutorialHidesTheWayBackAndEachPauseCountsTheLaneTimeOnce) {
  StartRunning();
  Tutorial::NoPause() = true;
  ui->PushScreen("PauseUI");
  StepUntilTop("PauseUI");
  // The cached screen is the same object each time it is pushed, so this pointer is used again for
  // the later pauses.
  auto* pause = static_cast<PauseScreen*>(ui->GetScreenFromCache("PauseUI"));
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->BackMenu->ActiveSelf());
  Tutorial::NoPause() = false;
  ui->BackToPrevious();
  // Leaving the pause screen does not resume at once; the count-down still has to run out. Without
  // this wait the lane time below would be partly spent standing still.
  for (int i = 0; i < 300 && run->game->isPaused(); ++i) Step();
  // Two seconds and more in one lane; the runner goes straight, so this stays short of the
  // first obstacle the seeded track lays in the middle lane.
  Step(125);

  std::vector<int> laneSeconds;
  // Created after the first pause, so whatever that one reported is not included. Reading and then
  // resetting it in the loop gives each pause its own figure.
  testing_support::MissionProbe missions({TaskTarget::StayInOneLane});
  for (int k = 0; k < 2; ++k) {
    ui->PushScreen("PauseUI");
    StepUntilTop("PauseUI");
    EXPECT_TRUE(pause->BackMenu->ActiveSelf());
    laneSeconds.push_back(missions.Reported(TaskTarget::StayInOneLane));
    missions.Reset();
    ui->BackToPrevious();
    for (int i = 0; i < 300 && run->game->isPaused(); ++i) Step();
  }
  ASSERT_EQ(laneSeconds.size(), 2u);
  EXPECT_GE(laneSeconds[0], 2);
  // The second pause follows directly on the resume, with no steps of running in between. Anything
  // above 0 would mean the earlier two seconds were reported twice.
  EXPECT_EQ(laneSeconds[1], 0) << "the seconds before the first pause are not counted again";
}

TEST_F(IngamePauseTest, DoubleTapsFireTheSkillOnlyWhileTheRunIsPlayed) {
  PlayerInfo::Instance().tutorialStep(2);
  // Stored before the run starts, so that the run begins with this skill; the assertion below
  // confirms it was taken up.
  engine::Prefs::SetString("CurrentSkillType", "GetGold");
  StartRunning();
  ASSERT_EQ(IngameScreen::CurrentSkillType(), DoubleSkillType::GetGold);
  GameStats& stats = GameStats::Instance();
  stats.CoinNum += 60;  // a first charge takes 50 coins
  Step(2);
  ASSERT_TRUE(IngameScreen::canUserSkill());

  // Under the pause screen the in-run screen still runs, but its taps are not for it.
  ui->PushScreen("PauseUI");
  StepUntilTop("PauseUI");
  int coins = stats.coins();
  Click();
  // These presses are two frames apart, well within double-tap range, so only the pause screen on
  // top can keep the skill from firing.
  Click();
  EXPECT_EQ(stats.coins(), coins);
  EXPECT_TRUE(IngameScreen::canUserSkill());
  ui->BackToPrevious();
  for (int i = 0; i < 300 && run->game->isPaused(); ++i) Step();
  ASSERT_FALSE(run->game->isPaused());

  // Presses 0.32 s apart do nothing; 0.28 s apart they fire the skill once.
  Click();
  // With the two frames of the click itself, the presses are 19 frames apart, about 0.32 s.
  Step(17);
  Click();
  EXPECT_EQ(stats.coins(), coins);
  // The late press above now serves as the first of a new pair. The next one comes 2 + 15 = 17
  // frames after it, about 0.28 s, and completes the double tap.
  Step(15);
  Click();
  EXPECT_EQ(stats.coins(), coins + PlayerInfo::Instance().amountOfLevel() * 5);
  EXPECT_TRUE(IngameScreen::inSkillTime());
  EXPECT_FALSE(IngameScreen::canUserSkill());
  EXPECT_EQ(Text(screen->SkillgetTex),
            "+" + std::to_string(PlayerInfo::Instance().amountOfLevel() * 5));
}

TEST_F(IngamePauseTest, RobberHitsCountAStreakWithinThreeSeconds) {
  StartRunning();
  screen->ShowHitRobber();
  // Half a second later the streak is still open, so the second hit shows 2. The 200 frames
  // further down are about 3.3 s, so the third hit starts again at 1.
  Step(30);
  screen->ShowHitRobber();
  EXPECT_EQ(Text(screen->hitrobberLabel), "2");
  Step(200);  // more than 3 s
  screen->ShowHitRobber();
  EXPECT_EQ(Text(screen->hitrobberLabel), "1");
}

TEST_F(IngamePauseTest, TheFlyingFivePaysFiveCoinsOnce) {
  StartRunning();
  GameStats& stats = GameStats::Instance();
  int coins = stats.coins();
  testing_support::MissionProbe missions({TaskTarget::EarnCoin});
  screen->ShowHitRobberPoint();
  // Two and a half seconds let the flight finish, after which the coins are paid and the flying
  // label is switched off.
  Step(150);
  int earned = missions.Reported(TaskTarget::EarnCoin);
  // The runner may pick up coins of the track meanwhile; each coin must be reported once.
  EXPECT_GE(stats.coins(), coins + 5);
  // Compares the report with the actual gain rather than with 5, so coins picked up from the track
  // do not upset it. A payment reported twice, or not at all, still breaks the equality.
  EXPECT_EQ(earned, stats.coins() - coins) << "five coins earned are reported as five";
  EXPECT_FALSE(screen->HitRobberPoint->enabled());
}

TEST_F(IngamePauseTest, TheChestCounterShowsTheCountBeforeAndAfterEachChest) {
  StartRunning();
  IngameChestPickedHelper* chests = screen->chestPickedHelper.Get();
  ASSERT_NE(chests, nullptr);
  int picked = 0;
  // The event is static while the handler captures a local by reference, so it must be removed
  // before the test returns or a later chest would write to a dead variable.
  auto id = IngameChestPickedHelper::OnPickedChest().Add([&] { ++picked; });
  GameStats& stats = GameStats::Instance();
  struct {
    int bits;
    // The second mask keeps the first chest's bit and adds another, so the count goes from one to
    // two, not from zero to two.
    const char *before, *after;
  } cases[] = {{0b1, "x0", "x1"}, {0b101, "x1", "x2"}};
  for (const auto& c : cases) {
    stats.chestPickups(c.bits);
    EXPECT_TRUE(chests->parent->ActiveSelf());
    EXPECT_EQ(Text(chests->numberLbl), c.before);
    // The panel shows the old count first and changes to the new one within these 45 frames, 0.75
    // s, while it is still open.
    Step(45);
    EXPECT_EQ(Text(chests->numberLbl), c.after);
    Step(120);
    EXPECT_FALSE(chests->parent->ActiveSelf()) << "the panel hides when it is done";
  }
  IngameChestPickedHelper::OnPickedChest().Remove(id);
  EXPECT_EQ(picked, 2) << "once per chest";
}

TEST_F(IngamePauseTest, ResumeWaitsASecondAfterTheAppComesBack) {
  StartRunning();
  ui->PushScreen("PauseUI");
  StepUntilTop("PauseUI");
  world->SendApplicationFocus(false);
  world->SendApplicationFocus(true);
  Step(30);  // half a second of real time
  // The tap finds the button and succeeds even though the screen ignores it, so the real check is
  // that the pause screen is still on top.
  ASSERT_TRUE(engine::ui::UIEventSystem::Get(*world).TapObject("Resume"));
  Step(2);
  EXPECT_EQ(ui->GetTopScreenName(), "PauseUI") << "the resume button is still marked disabled";
  // Brings the time since focus returned to 30 + 2 + 40 = 72 frames, 1.2 s, which is past the
  // one-second wait.
  Step(40);
  ASSERT_TRUE(engine::ui::UIEventSystem::Get(*world).TapObject("Resume"));
  StepUntilTop("IngameUI");
  EXPECT_EQ(ui->GetTopScreenName(), "IngameUI");
  EXPECT_TRUE(screen->CountingDown());
}

TEST_F(IngamePauseTest, TheScoreBoosterCountsTheMultiplierUpOneAQuarterSecond) {
  StartRunning();
  int before = PlayerInfo::Instance().scoreMultiplier();
  GameStats::Instance().scoreBooster5Activated = true;
  int after = PlayerInfo::Instance().scoreMultiplier();
  // With a single step the label would jump straight to its final value and the counting could not
  // be observed.
  ASSERT_GT(after, before + 1) << "the booster adds several steps";
  // Read before any frame passes, and already expected to show the first step, which is why the
  // expected list starts at before + 1.
  std::vector<std::string> shown{Text(screen->multiplierLabel)};
  int framesToTop = -1;
  for (int frame = 1; frame <= 60 * 4; ++frame) {
    Step();
    std::string now = Text(screen->multiplierLabel);
    if (now != shown.back()) shown.push_back(now);
    if (framesToTop < 0 && now == "x" + std::to_string(after)) framesToTop = frame;
  }
  std::vector<std::string> expected;
  for (int m = before + 1; m <= after; ++m) expected.push_back("x" + std::to_string(m));
  EXPECT_EQ(shown, expected) << "one step at a time, from the old multiplier to the boosted one";
  // The first step is immediate, so only the remaining ones take 15 frames each. Going from 1 to 6
  // would take 4 * 15 = 60 frames, with a tolerance of 3 * 5 = 15.
  EXPECT_NEAR(framesToTop, (after - before - 1) * 15, 3 * (after - before));
  engine::Color c = screen->multiplierLabel->color;
  EXPECT_NEAR(c.b, screen->SCOREBOOSTER_ACTIVE_COLOR.b, 0.02) << "it settles on the booster colour";
}

// The weekly token counter shows the running pack's token until the week's goal is reached.
TEST_F(IngamePauseTest, TheWeeklyTokenCounterHidesWithoutAPackAndOnceTheWeekIsFull) {
  // The cases pair the pack version with the number collected: version 5 shows its token at 2 and
  // hides it at 3, while versions 3 and 7 stay hidden even at 0.
  struct Case {
    const char* version;
    int collected;
    const char* icon;  // null: hidden
  } cases[] = {{"2", 0, "w_token02"}, {"5", 2, "w_token05"}, {"5", 3, nullptr},
               {"3", 0, nullptr},     {"7", 0, nullptr}};
  StartRunning();
  ASSERT_TRUE(screen->TokenShow && screen->TokenIcon);
  screen->Show();
  EXPECT_FALSE(screen->TokenShow->ActiveSelf()) << "no pack on local data";
  CollectionManage& packs = CollectionManage::Instance();
  packs.campaignInfoFromServer = true;
  CollectionManage::lastLocalTime = DateTime::MinValue();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " / " + std::to_string(c.collected));
    CollectionManage::Pack pack;
    pack.title = "collect shells";
    pack.version = c.version;
    pack.cgId = 3;
    // The wide range keeps the pack running whatever the current date is, so the dates never
    // decide a case.
    pack.startPackTime = DateTime::FromCivil(2000, 1, 1);
    pack.endPackTime = DateTime::FromCivil(2999, 1, 1);
    packs.packs = std::vector<CollectionManage::Pack>{pack};
    engine::Prefs::SetString("WeekLocalKey", pack.title);
    GameStats::CurCollectionNum(c.collected);
    // The counter is worked out again when the screen is shown, so each case calls this after its
    // pack and count are in place.
    screen->Show();
    EXPECT_EQ(screen->TokenShow->ActiveSelf(), c.icon != nullptr);
    if (c.icon) EXPECT_EQ(screen->TokenIcon->spriteName, c.icon);
  }
  // The manager is a singleton, so the last case's pack is dropped here rather than left for a
  // later test.
  packs.packs.reset();
}

}  // namespace

namespace {

// The lean tip waits for the mine cut-scene: it shows the frame after the other camera closes
// in the mine while the tip is still due, holds the runner 75 frames, and is heard only while
// the screen is enabled.
TEST_F(IngamePauseTest, TheLeanTipStartsWhenTheMineCutSceneEndsWithTheTipStillDue) {
  StartRunning();
  TimeLineCtl* ctl = TimeLineCtl::Instance();
  ASSERT_NE(ctl, nullptr);
  ASSERT_TRUE(screen->leanTip);
  Character* c = run->character;
  ::Running* running = ::Running::Instance();
  // Opens and closes the other camera while the runner is marked as in the mine, because that
  // closing is what triggers the tip. The mine flag is cleared only afterwards.
  auto mineCutSceneEnds = [&] {
    c->InMine = c->InMineTimeline = true;
    ctl->SetOtherCam(true);
    ctl->SetOtherCam(false);
    c->InMine = false;
  };

  PlayerInfo::Instance().hasLeanTutorial(true);
  mineCutSceneEnds();
  // In the case where the tip is due it appears within two steps, so three are enough to show that
  // it stays away.
  Step(3);
  EXPECT_FALSE(screen->leanTip->ActiveSelf()) << "already shown once";

  PlayerInfo::Instance().hasLeanTutorial(false);
  mineCutSceneEnds();
  EXPECT_FALSE(screen->leanTip->ActiveSelf()) << "one frame later";
  Step(2);
  EXPECT_TRUE(screen->leanTip->ActiveSelf());
  // Showing the tip also marks it as seen, so it is not due again until the flag is cleared.
  EXPECT_TRUE(PlayerInfo::Instance().hasLeanTutorial());
  EXPECT_TRUE(running->Pause());
  // One frame more than the 75 for which the tip holds the runner, after which both the tip and
  // the hold must be gone.
  Step(76);
  EXPECT_FALSE(screen->leanTip->ActiveSelf());
  EXPECT_FALSE(running->Pause());

  // Disabled, the screen no longer hears the event.
  screen->gameObject()->SetActive(false);
  // Makes the tip due again, so the disabled screen is the only reason left for it not to appear.
  PlayerInfo::Instance().hasLeanTutorial(false);
  mineCutSceneEnds();
  screen->gameObject()->SetActive(true);
  Step(3);
  EXPECT_FALSE(screen->leanTip->ActiveSelf());
  // Puts the timeline and the runner's collider back after the staged cut-scenes, before the
  // fixture takes the run down.
  ctl->ResetTimeLine();
  c->characterCollider->SetEnabled(true);
}

}  // namespace
