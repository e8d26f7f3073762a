// The run controller: the speed ramp and what freezes it, swipes from touches, the state
// machine's hand stepping, and its small lookups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/CharacterState.h"
#include "src/run/Game.h"
#include "src/run/SaveMeManager.h"
#include "src/track/Environment.h"
#include "src/track/TrackDatas.h"
#include "tests/run/SharedRun.h"
#include "tests/support/TestComponents.h"
#include "tests/support/WorldFixture.h"

// A state that notes its steps and swipes, and may hand over to another state in its third step.
class ProbeState : public CharacterState {
  ENGINE_COMPONENT(ProbeState)

 public:
  std::vector<std::string>* trace = nullptr;
  std::string name;
  CharacterState* next = nullptr;
  engine::Routine Begin() override {
    for (int step = 1;; ++step) {
      trace->push_back(name + " " + std::to_string(step));
      if (step == 3 && next) Game::Instance()->ChangeState(next);
      co_await engine::NextFrame();
    }
  }
  void HandleSwipe(SwipeDir dir) override {
    trace->push_back(name + " swipe " + engine::EnumName(dir));
  }
};
TEST_COMPONENT(ProbeState)

namespace {

using run_test::RunWorld;

TEST(SpeedRampTest, RampsFromTheMinimumToTheTopOverItsDuration) {
  struct Case {
    float min, t, expected;
  } cases[] = {{110, 0, 110}, {110, 100, 165}, {110, 200, 220},     {110, 500, 220},
               {150, 0, 150}, {150, 100, 185}, {150, 199, 219.65f}, {150, 200, 220}};
  for (const Case& c : cases) {
    Game::SpeedInfo info;
    info.min = c.min;
    EXPECT_NEAR(Game::Speed(c.t, info), c.expected, 1e-3) << "min " << c.min << " t " << c.t;
  }
}

class SwipeAnalysisTest : public testing_support::WorldFixture {
 protected:
  SwipeDir Analyze(engine::Vector2 from, engine::Vector2 to) {
    Game::Swipe s;
    s.start = engine::Vector3(from.x, from.y, 0);
    s.end = engine::Vector3(to.x, to.y, 0);
    return game->AnalyzeSwipe(s);
  }
  void SetUp() override {
    WorldFixture::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Game");
    go->SetActive(false);  // the analysis needs no scene
    game = go->AddComponent<Game>();
  }
  Game* game = nullptr;
};

TEST_F(SwipeAnalysisTest, DirectionTable) {
  struct Case {
    float dx, dy;
    SwipeDir expected;
  } cases[] = {
      {100, 0, SwipeDir::Right},  {-100, 0, SwipeDir::Left},    {0, 100, SwipeDir::Up},
      {0, -100, SwipeDir::Down},  {100, 100, SwipeDir::Up},  // a tie goes to the later test
      {-100, 100, SwipeDir::Up},  {-100, -100, SwipeDir::Down}, {100, -100, SwipeDir::Down},
      {100, 99, SwipeDir::Right}, {-99, -100, SwipeDir::Down},  {0, 0, SwipeDir::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Analyze({200, 400}, {200 + c.dx, 400 + c.dy}), c.expected) << c.dx << "," << c.dy;
}

TEST_F(SwipeAnalysisTest, AShortSwipeAtDepthTwoIsNoSwipe) {
  engine::Screen::SetSize(540, 960);
  engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<engine::Camera>()->fieldOfView = 60;
  // At depth 2 a 60 degree view spans about 2.3 units over 960 pixels.
  EXPECT_EQ(Analyze({270, 480}, {272, 480}), SwipeDir::None);
  EXPECT_EQ(Analyze({270, 480}, {330, 480}), SwipeDir::Right);
}

class RunControllerTest : public run_test::SharedRun<> {};

TEST_F(RunControllerTest, AnOpenSaveMeFreezesTheRampAndTheRunClocks) {
  Running();
  run->Step(600);
  float speed = game->currentLevelSpeed;
  float duration = game->GetDuration();
  EXPECT_NEAR(speed, Game::Speed(duration, game->speed), 0.2f);
  SaveMeManager::IS_PURCHASE_RUNNING_INGAME() = true;
  run->Step(300);
  EXPECT_FLOAT_EQ(game->currentLevelSpeed, speed);
  EXPECT_NEAR(game->GetDuration(), duration, 1e-3);
  SaveMeManager::IS_PURCHASE_RUNNING_INGAME() = false;
  run->Step(60);
  EXPECT_NEAR(game->currentLevelSpeed, Game::Speed(duration + 1, game->speed), 0.2f);
}

TEST_F(RunControllerTest, TheEnvironmentsMinimumStartsTheRampAndABadOneIsKept) {
  Environment* env = TrackDatas::FindEnvData(EnvType::Forest);
  ASSERT_TRUE(env);
  float authored = env->MinSpeed;
  env->MinSpeed = 150;
  ASSERT_TRUE(run->StartRunning());
  EXPECT_FLOAT_EQ(game->speed.min, 150);
  EXPECT_NEAR(game->currentLevelSpeed, Game::Speed(game->GetDuration(), game->speed), 0.2f);
  EXPECT_LT(game->currentLevelSpeed, 152);
  game->StartTopMenu();
  run->Step(3);
  env->MinSpeed = 0;
  int errors = log->Errors();
  game->StartNewRun(false);
  EXPECT_FLOAT_EQ(game->speed.min, 150);
  EXPECT_GT(log->Errors(), errors);
  // The lane-change time never divides by less than the minimum.
  game->currentSpeed = 0;
  EXPECT_FLOAT_EQ(game->LaneChangeDuration(30), 30.0f / 150);
  env->MinSpeed = authored;
  game->StartTopMenu();
  Step(3);
  EXPECT_FLOAT_EQ(game->speed.min, authored);
}

TEST_F(RunControllerTest, OnTheTutorialTrackTheRampStaysAtItsMinimum) {
  run->track->SetIsRunningOnTutorialTrack(true);
  Running();
  run->Step(600);
  EXPECT_FLOAT_EQ(game->currentLevelSpeed, game->speed.min);
  run->track->SetIsRunningOnTutorialTrack(false);
}

TEST_F(RunControllerTest, StatesAreSteppedByHandOneStepAFrame) {
  std::vector<std::string> trace;
  engine::GameObject* go = engine::GameObject::Create("Probes");
  auto* a = go->AddComponent<ProbeState>();
  auto* b = go->AddComponent<ProbeState>();
  a->trace = b->trace = &trace;
  a->name = "a";
  b->name = "b";
  a->next = b;
  game->ChangeState(a);
  EXPECT_TRUE(trace.empty());  // it takes effect from the next frame
  run->Step(5);
  // a hands over inside its third step: the rest of that step runs, a is never stepped again,
  // and b starts in the next frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"a 1", "a 2", "a 3", "b 1", "b 2"}));
  EXPECT_TRUE(game->IsCharacterState(b));
  // No state keeps the routine that was current.
  game->ChangeState(nullptr);
  run->Step(1);
  EXPECT_EQ(trace.back(), "b 3");
  EXPECT_EQ(game->CharacterState(), nullptr);
  game->StartTopMenu();
  engine::Destroy(go);
}

TEST_F(RunControllerTest, ASwipeIsDeliveredOnItsFirstLongEnoughMoveAndOnlyOnce) {
  std::vector<std::string> trace;
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<ProbeState>();
  probe->trace = &trace;
  probe->name = "p";
  game->ChangeState(probe);
  run->Step(1);
  // The probe calls no input handling of its own: drive the controller's as a state would.
  auto& input = engine::ScriptedInput::Install(engine::World::Current());
  long f = engine::Time::FrameCount();
  using T = engine::InputEvent::Type;
  input.TouchAt(f + 1, T::TouchDown, {270, 480});
  input.TouchAt(f + 2, T::TouchMove, {271, 480});  // too short: the swipe stays open
  input.TouchAt(f + 3, T::TouchMove, {270, 600});
  input.TouchAt(f + 4, T::TouchMove, {270, 700});
  input.TouchAt(f + 5, T::TouchUp, {270, 700});
  std::vector<long> swipeFrames;
  for (int i = 0; i < 6; ++i) {
    size_t before = trace.size();
    run->Step(1);
    game->HandleControls();
    for (size_t k = before; k < trace.size(); ++k)
      if (trace[k].find("swipe") != std::string::npos)
        swipeFrames.push_back(engine::Time::FrameCount());
  }
  EXPECT_EQ(swipeFrames, (std::vector<long>{f + 3}));
  EXPECT_NE(std::find(trace.begin(), trace.end(), "p swipe Up"), trace.end());
  game->StartTopMenu();
  engine::Destroy(probe->gameObject());
}

TEST_F(RunControllerTest, SmallLookups) {
  // The level table's walk; 29 without a table.
  auto& table = LevelExpManager::levelExpDatas();
  table.Clear();
  EXPECT_EQ(Game::GetExpCoefficient(5), 29);
  LevelExpManager::LevelExpData low, high;
  low.minLevel = 1, low.maxLevel = 10, low.expCoefficient = 3;
  high.minLevel = 10, high.maxLevel = 20, high.expCoefficient = 7;
  table[1] = low;
  table[2] = high;
  EXPECT_EQ(Game::GetExpCoefficient(5), 3);
  EXPECT_EQ(Game::GetExpCoefficient(12), 7);
  EXPECT_EQ(Game::GetExpCoefficient(99), 7);  // the last bracket catches the rest
  // A test drive that never began restores nothing.
  PlayerInfo::Instance().currentThemeIndex(0);
  game->ResetTest(false);
  EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), Characters::CharacterType::slick);
  // The chosen skill is stored by name.
  EXPECT_EQ(game->CurrentSkillType(), DoubleSkillType::Sprint);
  game->CurrentSkillType(DoubleSkillType::Magnet);
  EXPECT_EQ(engine::Prefs::GetString("CurrentSkillType"), "Magnet");
  EXPECT_EQ(game->CurrentSkillType(), DoubleSkillType::Magnet);
}

}  // namespace
