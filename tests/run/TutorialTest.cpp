// The tutorial in the shipped main scene and environments: a new profile's first run starts on
// the tutorial piece, whose forced pauses stop time until the asked swipe and ignore any other,
// and whose last lesson marks the tutorial done; the wall-run lesson, the end of the first
// tutorial for plan-A and plan-B players, and the menu hints' stored preferences.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "src/app/start/GlobalInit.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Sprint.h"
#include "src/run/Tutorial.h"
#include "src/track/TrackPiece.h"
#include "tests/run/RunBot.h"
#include "tests/run/RunWorld.h"
#include "tests/support/WorldFixture.h"

namespace {

using run_test::RunBot;
using run_test::RunWorld;

class TutorialTest : public testing_support::WorldFixture {
 protected:
  // A new player's run (tutorial step 0), running.
  bool StartNewPlayerRun(RunWorld& run, EnvType env) {
    run.pastTutorial = false;
    return run.Load(env) && run.StartRunning();
  }

  void Swipe(engine::SwipeGesture g) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Swipe;
    e.swipe = g;
    engine::InputSystem::Install(*world).Push(e);
  }

  // Steps until a lesson holds time (at most 60 s of game time).
  Tutorial* RunToLesson(RunWorld& run) {
    for (int i = 0; i < 3600; ++i) {
      run.Step();
      if (run.character->Curturorial && Tutorial::NoPause()) return run.character->Curturorial;
    }
    return nullptr;
  }

  static std::vector<Tutorial*> Lessons(RunWorld& run) {
    for (TrackPiece* p : run.track->activeTrackPieces)
      if (p && p->trackPieceType == TrackPieceType::Tutorial)
        return p->GetComponentsInChildren<Tutorial>(true);
    return {};
  }

  // The runner's controller, on the Character layer: what the lessons' volumes meet.
  engine::Collider& RunnerCollider(RunWorld& run) {
    return *run.character->characterController.Get();
  }
};

// The first lesson stops time and waits for Left: other swipes, and a pause and resume on the
// way, change nothing; Left goes through, moves the runner and locks the swipes again.
TEST_F(TutorialTest, ForcedPauseIgnoresWrongSwipesAndPauseUntilTheAskedOne) {
  RunWorld run(*world);
  ASSERT_TRUE(StartNewPlayerRun(run, EnvType::Mine));
  ASSERT_TRUE(run.track->IsRunningOnTutorialTrack());
  EXPECT_TRUE(Tutorial::TutorialOutCtl());
  Tutorial* lesson = RunToLesson(run);
  ASSERT_TRUE(lesson);
  ASSERT_TRUE(lesson->ForcePauseNew);
  ASSERT_EQ(lesson->ForcePauseSwipeDir, SwipeDir::Left);
  EXPECT_FALSE(lesson->GetComponent<engine::Collider>()->enabled()) << "fires once";
  EXPECT_FALSE(Tutorial::TutorialOutCtl());
  float z = run.character->z;

  for (engine::SwipeGesture wrong :
       {engine::SwipeGesture::Up, engine::SwipeGesture::Right, engine::SwipeGesture::Down}) {
    Swipe(wrong);
    run.Step(20);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(run.character->Curturorial, lesson);
    EXPECT_EQ(run.character->TrackIndexTarget, 1);
    EXPECT_FALSE(run.character->IsJumping || run.character->IsRolling);
  }
  run.game->TriggerPause(true);
  run.Step(5);
  run.game->TriggerPause(false);
  run.Step(5);
  EXPECT_EQ(engine::Time::TimeScale(), 0) << "the lesson still holds time";
  EXPECT_TRUE(Tutorial::NoPause());
  EXPECT_FLOAT_EQ(run.character->z, z);

  Swipe(engine::SwipeGesture::Left);
  run.Step(30);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FALSE(Tutorial::NoPause());
  EXPECT_EQ(run.character->Curturorial, nullptr);
  EXPECT_EQ(run.character->TrackIndexTarget, 0);
  EXPECT_GT(run.character->z, z);
  EXPECT_TRUE(Tutorial::TutorialOutCtl()) << "swipes are locked again until the next lesson";
  // A pause after the lesson gives time back on resume.
  run.game->TriggerPause(true);
  run.game->TriggerPause(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

// The bot, answering each lesson's prompt, passes the whole tutorial piece in both environments;
// every lesson fired once and the profile has left the tutorial.
TEST_F(TutorialTest, BotPassesEveryLessonAndTheTutorialEnds) {
  for (EnvType env : {EnvType::Mine, EnvType::Forest}) {
    SCOPED_TRACE(engine::EnumName(env));
    TearDown();
    SetUp();
    RunWorld run(*world);
    ASSERT_TRUE(StartNewPlayerRun(run, env));
    std::vector<Tutorial*> lessons = Lessons(run);
    ASSERT_EQ(lessons.size(), 7u);
    RunBot bot(run);
    for (int i = 0; i < 60 * 60 && run.track->IsRunningOnTutorialTrack(); ++i) {
      bot.Tick();
      run.Step();
      ASSERT_FALSE(run.game->isDead);
    }
    EXPECT_FALSE(run.track->IsRunningOnTutorialTrack());
    // Four forced pauses, then the wall-run lesson: toward the wall, and onto it when it stops
    // time again at its end.
    EXPECT_EQ(bot.lessonSwipes, 6);
    EXPECT_TRUE(Tutorial::CompelteTutorial()) << "the wall-run lesson is done for good";
    EXPECT_EQ(PlayerInfo::Instance().tutorialStep(), 1);
    EXPECT_EQ(PlayerInfo::TutorialForest(), env == EnvType::Forest);
    EXPECT_EQ(engine::Prefs::GetInt("IsNewPlayerStatus", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("NewPlayerFirstSaveStatus", 0), 1);
    for (Tutorial* t : lessons)
      EXPECT_FALSE(t->GetComponent<engine::Collider>()->enabled()) << t->gameObject()->Name();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // The wall-run lesson before the end frees the swipes; the end leaves them free in plan A
    // too (the Forest tutorial's end always frees them).
    EXPECT_FALSE(Tutorial::TutorialOutCtl());
  }
}

// A profile past the tutorial runs no tutorial piece.
TEST_F(TutorialTest, ProfilePastTheTutorialRunsAnOrdinaryRun) {
  RunWorld run(*world);
  ASSERT_TRUE(run.Load(EnvType::Forest));
  ASSERT_TRUE(run.StartRunning());
  EXPECT_FALSE(run.track->IsRunningOnTutorialTrack());
  EXPECT_TRUE(Lessons(run).empty());
  EXPECT_FALSE(Tutorial::TutorialOutCtl());
}

// Leaving the end lesson keeps the swipe lock of a plan-A player and clears a plan-B player's.
TEST_F(TutorialTest, EndOfTheFirstTutorialByPlan) {
  for (bool planB : {false, true}) {
    SCOPED_TRACE(planB ? "plan B" : "plan A");
    TearDown();
    SetUp();
    RunWorld run(*world);
    ASSERT_TRUE(run.Load(EnvType::Mine));
    ASSERT_TRUE(run.StartRunning());
    PlayerInfo::Instance().tutorialStep(0);
    if (planB) GlobalInit::PlanB(true);
    engine::GameObject* go = engine::GameObject::Create("Lesson");
    go->AddComponent<engine::BoxCollider>()->isTrigger = true;
    Tutorial* end = go->AddComponent<Tutorial>();
    end->endTutorial = true;
    end->IsGood = true;
    run.track->SetIsRunningOnTutorialTrack(true);
    Tutorial::TutorialOutCtl() = true;
    go->transform()->SetPosition(engine::Vector3(0, -5000, 0));  // away from the runner
    end->OnTriggerEnter(RunnerCollider(run));
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "IsGood keeps the end lesson off the stop";
    end->OnTriggerExit(RunnerCollider(run));
    EXPECT_EQ(Tutorial::TutorialOutCtl(), !planB);
    EXPECT_EQ(PlayerInfo::Instance().tutorialStep(), 1);
    EXPECT_FALSE(run.track->IsRunningOnTutorialTrack());
    EXPECT_FALSE(go->GetComponent<engine::Collider>()->enabled());
  }
}

// A store that cannot be written when the tutorial ends is logged, and the end still takes
// effect, so the tutorial is not laid again and the runner is not left locked.
TEST_F(TutorialTest, AFailedStoreAtTheEndIsLoggedAndTheTutorialStillEnds) {
  RunWorld run(*world);
  ASSERT_TRUE(run.Load(EnvType::Forest));
  ASSERT_TRUE(run.StartRunning());
  PlayerInfo::Instance().tutorialStep(0);
  // A folder where the store's file belongs: every save of the store fails.
  std::remove(engine::Prefs::FilePath().c_str());
  ASSERT_TRUE(engine::Files::CreateDirectories(engine::Prefs::FilePath() + "/blocked"));
  engine::GameObject* go = engine::GameObject::Create("Lesson");
  go->transform()->SetPosition(engine::Vector3(0, -5000, 0));
  go->AddComponent<engine::BoxCollider>()->isTrigger = true;
  Tutorial* end = go->AddComponent<Tutorial>();
  end->ForestendTutorial = true;
  end->IsGood = true;
  run.track->SetIsRunningOnTutorialTrack(true);
  Tutorial::TutorialOutCtl() = true;
  end->OnTriggerExit(RunnerCollider(run));
  EXPECT_GE(log->Count("Could not store preference value"), 1);
  EXPECT_EQ(PlayerInfo::Instance().tutorialStep(), 1);
  EXPECT_TRUE(PlayerInfo::TutorialForest());
  EXPECT_FALSE(run.track->IsRunningOnTutorialTrack());
  EXPECT_FALSE(Tutorial::TutorialOutCtl());
  EXPECT_FALSE(go->GetComponent<engine::Collider>()->enabled());
}

// The wall-run lesson: only a runner in the middle lane is stopped, and there only Right goes
// through; the side swipe lifts the stop. Leaving stops time again unless the runner is on the
// wall, and completes the lesson for good, so a second laying does nothing.
TEST_F(TutorialTest, WallRunLesson) {
  struct Case {
    int lane;
    bool stops;
  };
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE("lane " + std::to_string(c.lane));
    TearDown();
    SetUp();
    RunWorld run(*world);
    ASSERT_TRUE(run.Load(EnvType::Mine));
    ASSERT_TRUE(run.StartRunning());
    engine::GameObject* go = engine::GameObject::Create("WallLesson");
    go->AddComponent<engine::BoxCollider>()->isTrigger = true;
    go->transform()->SetPosition(engine::Vector3(0, -5000, 0));  // away from the runner
    Tutorial* wall = go->AddComponent<Tutorial>();
    wall->WallWalkTrigger = true;
    run.Step();  // its first frame subscribes it to the side swipes
    run.character->currentTrackIndex = static_cast<float>(c.lane);
    wall->OnTriggerEnter(RunnerCollider(run));
    EXPECT_EQ(wall->IsWallWalkState, 0);
    EXPECT_EQ(run.character->Curturorial, wall);
    EXPECT_EQ(engine::Time::TimeScale() == 0, c.stops);
    EXPECT_EQ(wall->ControlSwipeDir(SwipeDir::Right), c.lane == 0);
    EXPECT_EQ(wall->ControlSwipeDir(SwipeDir::Left), c.lane != 0);
    EXPECT_FALSE(wall->ControlSwipeDir(SwipeDir::Up));
    if (c.stops) {
      Running::OnSwipeEvent()(SwipeDir::Right);
      EXPECT_EQ(engine::Time::TimeScale(), 1);
      EXPECT_FALSE(Tutorial::NoPause());
      EXPECT_FALSE(wall->IsShowNewMesh);
    }
    // Another of the runner's volumes, off the character layer, leaving first changes nothing.
    engine::GameObject* other = engine::GameObject::Create("CharacterCollider");
    wall->OnTriggerExit(*other->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(wall->IsWallWalkState, 0);
    EXPECT_EQ(run.character->Curturorial, wall);
    EXPECT_TRUE(wall->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(Tutorial::CompelteTutorial());
    // Not wall-running when it leaves: time stops again, with the hint, and the lesson is done.
    wall->OnTriggerExit(RunnerCollider(run));
    EXPECT_EQ(wall->IsWallWalkState, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(wall->IsShowNewMesh);
    EXPECT_TRUE(Tutorial::CompelteTutorial());
    EXPECT_EQ(run.character->Curturorial, nullptr);
    Sprint::OnSwipeEvent()(SwipeDir::Left);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(wall->IsWallWalkState, -1);

    // Laid again: a completed lesson does nothing.
    wall->OnActivateNow();
    run.character->currentTrackIndex = 1;
    wall->OnTriggerEnter(RunnerCollider(run));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(run.character->Curturorial, nullptr);
  }
}

// The menu's hints read -1 until the player is far enough: level 5 for the scene picker,
// tutorial step 2 for the skill hint; then whether the hint's preference is stored.
TEST_F(TutorialTest, MenuHintPreferencesWaitForLevelAndStep) {
  struct Case {
    int level, step;
    bool stored;
    int map, skill;
  };
  const Case cases[] = {
      {1, 0, true, -1, -1}, {4, 1, true, -1, -1}, {5, 1, false, 0, -1},
      {5, 2, false, 0, 0},  {9, 5, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.step));
    engine::Prefs::DeleteAll();
    PlayerInfo::ResetInstance();
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfLevel(c.level);
    p.tutorialStep(c.step);
    if (c.stored) {
      Tutorial::tutorialMap(1);
      Tutorial::tutorialSkill(1);
    }
    EXPECT_EQ(Tutorial::tutorialMap(), c.map);
    EXPECT_EQ(Tutorial::tutorialSkill(), c.skill);
  }
  // -2 is what a missing skill key reads as, so storing it reads as not stored.
  Tutorial::tutorialSkill(-2);
  EXPECT_EQ(Tutorial::tutorialSkill(), 0);
}

}  // namespace
