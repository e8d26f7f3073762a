// Scripted waypoint actors: the order of their steps by group (loops, skips, breaks), arrival
// at a moving step (near enough, or overshot), the release of a wait, the character draw, the
// never-repeating idle loop and the clip player's mirror.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/run/PointList.h"
#include "src/run/PointStepCreateCharacter.h"
#include "src/run/PointStepIdelLoopRandomAnimation.h"
#include "src/run/PointStepMove.h"
#include "src/run/PointStepPlayOnce.h"
#include "src/run/PointStepWait.h"
#include "src/run/PointsManager.h"
#include "tests/support/WorldFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

std::shared_ptr<engine::AnimationClip> WaypointClip(const char* name, float length) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->frameRate = 30;
  clip->SetLength(length);
  return clip;
}

class WaypointActorTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    GameObject* path = GameObject::Create("path");
    list = path->AddComponent<PointList>();
    GameObject* actor = GameObject::Create("actor");
    actor->SetActive(false);
    manager = actor->AddComponent<PointsManager>();
    manager->list = list;
    anim = actor->AddComponent<engine::Animation>();
    ctrl = actor->AddComponent<PointAnimationCtrl>();
    ctrl->anim = anim;
    manager->targetAnim = ctrl;
    actor->SetActive(true);
    manager->onStop = [this] { ++stops; };
  }

  template <class T>
  T* AddStep(Vector3 at, int group = 0) {
    GameObject* g = GameObject::Create("step", list->transform());
    g->transform()->SetPosition(at);
    T* step = g->AddComponent<T>();
    step->group = group;
    list->wayPoints.emplace_back(step);
    return step;
  }

  // Clip-less one-shots, in the given groups.
  std::vector<points::PlayOnce*> Steps(std::initializer_list<int> groups) {
    std::vector<points::PlayOnce*> out;
    for (int g : groups) out.push_back(AddStep<points::PlayOnce>(Vector3(), g));
    return out;
  }

  PointList* list = nullptr;
  PointsManager* manager = nullptr;
  engine::Animation* anim = nullptr;
  PointAnimationCtrl* ctrl = nullptr;
  int stops = 0;
};

TEST_F(WaypointActorTest, TheGroupsChooseTheNextStep) {
  struct Case {
    std::vector<int> groups;
    std::vector<int> next;  // CalcNext from each step
  } cases[] = {
      {{0, 2, 2, -1}, {1, 2, 1, -1}},    // step 0, then 1 and 2 for ever; -1 ends after itself
      {{1, 0, 1, 0}, {2, 2, -1, -1}},    // an odd group skips the others
      {{0, 0, 0}, {1, 2, -1}},           // plain order, then the end
      {{4}, {0}},                        // a lone member of an even group repeats itself
      {{2, 0, 4, 2}, {3, 2, 2, 0}},      // even groups wrap around the end
      {{-1, 0, -1, -3}, {2, 2, -1, -1}}  // negative odd groups skip too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.groups));
    list->wayPoints.clear();
    for (int g : c.groups) AddStep<points::PlayOnce>(Vector3(), g);
    for (size_t i = 0; i < c.next.size(); ++i) {
      list->currentPointId = static_cast<int>(i);
      EXPECT_EQ(list->CalcNext(), c.next[i]) << "from step " << i;
    }
  }
}

TEST_F(WaypointActorTest, ALoopRunsUntilBrokenAndTheActorStopsAtTheEnd) {
  // Clip-less one-shots end at once: the actor visits a step a frame.
  auto s = Steps({0, 2, 2, -1});
  manager->Play();
  EXPECT_EQ(list->currentPointId, 0);
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    Step();
    seen.push_back(list->currentPointId);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 1, 2, 1}));
  Step();
  ASSERT_EQ(list->currentPointId, 2);
  manager->BreakLoop();
  EXPECT_EQ(list->currentPointId, 3);
  EXPECT_EQ(manager->currentPoint.Get(), s[3]);
  Step();
  EXPECT_EQ(list->currentPointId, -1);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(manager->enabled());
  EXPECT_FALSE(manager->currentPoint);
}

TEST_F(WaypointActorTest, AMovingStepIsReachedNearEnoughOrOnceOvershot) {
  struct Case {
    const char* what;
    Vector3 step;
    int frames;  // to reach it at 60 units per second
  } cases[] = {
      {"1.5 away, inside the threshold of 2", {0, 0, 1.5f}, 1},
      {"30 ahead", {0, 0, 30}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list->wayPoints.clear();
    manager->transform()->SetPosition(Vector3());
    auto* move = AddStep<points::Move>(c.step);
    move->moveSpeed = 60;
    // A moving step next, standing still: the actor stays where it arrived.
    AddStep<points::Move>(Vector3(0, 0, 500))->moveSpeed = 0;
    manager->Play();
    ASSERT_EQ(list->currentPointId, 0);
    EXPECT_TRUE(move->move) << "initialised as a moving step";
    int frames = 0;
    while (list->currentPointId == 0 && frames < 100) {
      Step();
      ++frames;
    }
    EXPECT_NEAR(frames, c.frames, 1);
    EXPECT_LT(std::fabs(manager->transform()->Position().z - c.step.z), 2.1f);
  }
  // A step the actor has already passed (the target lies behind it) counts as reached.
  list->wayPoints.clear();
  auto* behind = AddStep<points::Move>(Vector3(0, 0, 50));
  AddStep<points::Move>(Vector3(0, 0, 500))->moveSpeed = 0;
  manager->transform()->SetPosition(Vector3());
  manager->Play();
  manager->transform()->SetPosition(Vector3(0, 0, 55));
  Step();
  EXPECT_EQ(list->currentPointId, 1) << behind;
}

TEST_F(WaypointActorTest, ReleasingAWaitMovesOnOrSkipsToTheStepAfterTheNextWait) {
  // Released while waiting: the next step.
  AddStep<points::Wait>(Vector3());
  auto* after = AddStep<points::Move>(Vector3(0, 0, 100));
  after->moveSpeed = 10;
  manager->Play();
  Step(5);
  EXPECT_TRUE(manager->Wait());
  EXPECT_EQ(list->currentPointId, 0) << "it holds";
  manager->SetWait(false);
  EXPECT_FALSE(manager->Wait());
  EXPECT_EQ(list->currentPointId, 1);

  // Released while not waiting: the steps up to the next Wait are completed at once (the move
  // puts the actor at its step) and the step after that Wait starts.
  list->wayPoints.clear();
  auto* run = AddStep<points::Move>(Vector3(0, 0, 80));
  run->moveSpeed = 1;
  AddStep<points::Wait>(Vector3());
  auto* beyond = AddStep<points::Move>(Vector3(0, 0, 500));
  beyond->moveSpeed = 0;
  manager->transform()->SetPosition(Vector3());
  manager->Play();
  Step();
  manager->SetWait(false);
  EXPECT_NEAR(manager->transform()->Position().z, 80, 1e-3) << "the move was completed";
  EXPECT_EQ(list->currentPointId, 2);
  EXPECT_EQ(manager->currentPoint.Get(), beyond) << "the step after the Wait has started";
  EXPECT_FALSE(manager->Wait());

  // Released once the list has ended: the actor stops.
  manager->SetWait(false);
  list->currentPointId = -1;
  stops = 0;
  manager->SetWait(true);
  manager->SetWait(false);
  EXPECT_EQ(stops, 1);
}

TEST_F(WaypointActorTest, ACharacterIsDrawnOnlyAmongTheOnesNotYetShown) {
  auto* create = AddStep<points::CreateCharacter>(Vector3());
  create->characterName = {"alpha", "beta", "gamma"};
  create->characterThemeId = {0, 1, 2};
  PointsManager::hasShowedModels() = {"alpha", "gamma"};
  EXPECT_EQ(create->ValidEntries(), std::vector<int>{1});
  PointsManager::hasShowedModels().push_back("beta");
  EXPECT_TRUE(create->ValidEntries().empty());
  create->OnImility(*manager);
  EXPECT_EQ(log->Count("No one valid characterName"), 1);
  EXPECT_FALSE(manager->thing) << "nothing is spawned";
}

TEST_F(WaypointActorTest, TheIdleLoopNeverRepeatsAClipAndRemovedClipsLeaveTheMirrorToo) {
  GameObject* mirror = GameObject::Create("mirror");
  engine::Animation* follow = mirror->AddComponent<engine::Animation>();
  ctrl->follow = follow;
  auto* idle = AddStep<points::IdelLoopRandomAnimation>(Vector3());
  idle->randomClip = {WaypointClip("a", 0.1f), WaypointClip("b", 0.1f)};
  idle->removeClipAtLast = true;
  manager->Play();
  ASSERT_TRUE(anim->GetClip("a") && follow->GetClip("b")) << "both clips added to both";
  std::vector<std::string> played{idle->playing};
  for (int i = 0; i < 40; ++i) {
    Step();
    if (idle->playing != played.back()) played.push_back(idle->playing);
  }
  EXPECT_GE(played.size(), 5u);
  for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]);
  EXPECT_EQ(list->currentPointId, 0) << "it never moves on";
  manager->OnStop();
  EXPECT_FALSE(anim->GetClip("a"));
  EXPECT_FALSE(follow->GetClip("a"));
  EXPECT_FALSE(follow->GetClip("b"));
}

}  // namespace
