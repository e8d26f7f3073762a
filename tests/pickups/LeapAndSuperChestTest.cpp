// The bound jump and the super chests in a run: the bound-jump pad starts a leap that flies the
// arc of its coins at any speed and lands back into running, and only from running or a sprint;
// the arcs laid in the shipped pieces are the arc the leap flies; a super chest queues its prize
// for the celebration once, one kind hidden and the other left standing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "src/pickups/CoinPlacements.h"
#include "src/pickups/SpecialPickups.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/run/BoundJump.h"
#include "src/run/GameStats.h"
#include "src/run/HillAttachPickup.h"
#include "src/run/TriggerEventTimeLine.h"
#include "src/run/Running.h"
#include "src/track/TrackObject.h"
#include "tests/run/SharedRun.h"

namespace {

using engine::GameObject;

class LeapAndSuperChestTest : public run_test::SharedRun<EnvType::Forest> {
 protected:
  void TearDown() override {
    for (GameObject* g : made) engine::Destroy(g);
    made.clear();
    Running::NoRightAndLeftCtl() = false;
    SharedRun::TearDown();
  }
  template <class T>
  T* Laid(const char* templ) {
    GameObject* g = engine::Resources::Instantiate(std::string("Prefabs/Pickups/") + templ);
    if (!g) return nullptr;
    made.push_back(g);
    if (auto* relay = g->GetComponent<TrackObject>()) relay->Activate();
    return g->GetComponent<T>();
  }
  BoundJump* Leap() { return BoundJump::Instance(); }
  // Leaps from the pad and records, frame by frame, the distance since take-off and the height
  // above it, until the runner is back in the running state.
  struct Sample {
    float along, height;
  };
  std::vector<Sample> LeapFromPad() {
    std::vector<Sample> out;
    auto* pad = Laid<BoundJumpPickup>("BoundJumpPickup");
    if (!pad) return out;
    character->NotifyPickup(pad);
    Step();
    if (!game->IsCharacterState(Leap())) return out;
    for (int i = 0; i < 60 * 10 && game->IsCharacterState(Leap()); ++i) {
      out.push_back({character->z - Leap()->startZ,
                     character->transform()->Position().y - Leap()->startY});
      Step();
    }
    return out;
  }
  void ClearPending() {
    while (RewardManager::rewardsToUnlockCount() > 0)
      RewardManager::RewardPayedOut(PlayerInfo::Instance().pendingRewards().front());
  }
  std::vector<GameObject*> made;
};

TEST_F(LeapAndSuperChestTest, TheLeapFliesTheCoinArcAtAnySpeedAndLandsIntoRunning) {
  for (float speed : {110.0f, 220.0f}) {
    SCOPED_TRACE(speed);
    Running();
    Step(5);
    game->currentLevelSpeed = game->currentSpeed = speed;
    std::vector<Sample> arc = LeapFromPad();
    ASSERT_GT(arc.size(), 10u) << "the pad starts the leap";
    float top = 0;
    for (const Sample& s : arc) {
      float t = std::clamp(s.along / Leap()->arcDistance, 0.0f, 1.0f);
      // The coins' own arc: 4t(1 - t) x height over its distance.
      EXPECT_NEAR(s.height, 4 * t * (1 - t) * Leap()->arcHeight, 0.05f) << "at " << s.along;
      top = std::max(top, s.height);
    }
    EXPECT_NEAR(top, Leap()->arcHeight, 1.5f);
    EXPECT_GE(arc.back().along, Leap()->arcDistance * 0.95f);
    EXPECT_TRUE(game->IsInRunningMode()) << "landed";
    EXPECT_FALSE(Leap()->IsActive());
    Step(30);
    EXPECT_NEAR(character->transform()->Position().y, Leap()->startY, 1.0f) << "on the ground";
  }
}

// The pad leaps over the arc laid beside it; alone, over the state's own arc.
TEST_F(LeapAndSuperChestTest, ThePadLeapsOverTheArcBesideIt) {
  struct Case {
    bool withArc;
    float height, distance;
  } cases[] = {{false, 0, 0}, {true, 30, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withArc);
    Running();
    Step(5);
    GameObject* piece = GameObject::Create("piece");
    made.push_back(piece);
    GameObject* pad = engine::Resources::Instantiate("Prefabs/Pickups/BoundJumpPickup",
                                                     piece->transform());
    ASSERT_TRUE(pad);
    pad->GetComponent<TrackObject>()->Activate();
    if (c.withArc) {
      GameObject* at = GameObject::Create("arc", piece->transform());
      at->transform()->SetLocalPosition({0, 0, -6});
      auto* arc = at->AddComponent<BoundJumpCoins>();
      arc->jumpHeight = c.height;
      arc->jumpDistance = c.distance;
    }
    character->NotifyPickup(pad->GetComponent<BoundJumpPickup>());
    Step();
    ASSERT_TRUE(game->IsCharacterState(Leap()));
    EXPECT_EQ(Leap()->arcHeight, c.withArc ? c.height : Leap()->jumpHeight);
    EXPECT_EQ(Leap()->arcDistance, c.withArc ? c.distance : Leap()->jumpDistance);
    for (int i = 0; i < 60 * 10 && !game->IsInRunningMode(); ++i) Step();
  }
}

TEST_F(LeapAndSuperChestTest, ThePadLeapsFromRunningOrASprintAndWaitsOutAFlight) {
  struct Case {
    const char* state;
    bool leaps;
  } cases[] = {{"running", true}, {"sprint", true}, {"flight", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Running();
    Step(5);
    if (std::string(c.state) == "sprint") game->StartSprint();
    if (std::string(c.state) == "flight") game->StartFlypack();
    Step(2);
    auto* pad = Laid<BoundJumpPickup>("BoundJumpPickup");
    ASSERT_TRUE(pad);
    character->NotifyPickup(pad);
    Step();
    EXPECT_EQ(game->IsCharacterState(Leap()), c.leaps);
    EXPECT_EQ(pad->canPickup, !c.leaps) << "taken only when it leaps";
    for (int i = 0; i < 60 * 40 && !game->IsInRunningMode(); ++i) Step();
  }
}

TEST_F(LeapAndSuperChestTest, ALaneLockHoldsTheRunnerOnTheArcAndFreedItSwipesAcross) {
  for (bool locked : {true, false}) {
    SCOPED_TRACE(locked);
    Running();
    Step(5);
    character->currentTrackIndex = 1;
    auto* pad = Laid<BoundJumpPickup>("BoundJumpPickup");
    character->NotifyPickup(pad);
    Step();
    ASSERT_TRUE(game->IsCharacterState(Leap()));
    Running::NoRightAndLeftCtl() = locked;
    Leap()->HandleSwipe(SwipeDir::Left);
    Step(20);
    EXPECT_EQ(character->currentTrackIndex, locked ? 1 : 0);
    Running::NoRightAndLeftCtl() = false;
    for (int i = 0; i < 60 * 10 && !game->IsInRunningMode(); ++i) Step();
  }
}

// The arcs laid in the pieces are the arc the leap flies, with the super chest in the free row.
TEST_F(LeapAndSuperChestTest, EveryShippedArcIsTheLeapsArcWithItsChestInTheFreeRow) {
  for (const char* piece : {"Prefabs/Track/Forest/Bridge", "Prefabs/Track/Mine/Bridge"}) {
    SCOPED_TRACE(piece);
    GameObject* root = engine::Resources::Instantiate(piece);
    ASSERT_TRUE(root);
    made.push_back(root);
    std::vector<BoundJumpCoins*> arcs = root->GetComponentsInChildren<BoundJumpCoins>(true);
    ASSERT_EQ(arcs.size(), 1u);
    BoundJumpCoins* arc = arcs[0];
    std::vector<BoundJumpPickup*> pads = root->GetComponentsInChildren<BoundJumpPickup>(true);
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads[0]->ArcBeside(), arc) << "the pad leaps over this arc";
    engine::Vector3 pad = pads[0]->transform()->LocalPosition();
    engine::Vector3 from = arc->transform()->LocalPosition();
    EXPECT_EQ(pad.x, from.x) << "the arc runs in the pad's lane";
    EXPECT_GT(pad.z, from.z) << "the arc starts where the runner meets the pad";
    EXPECT_LT(pad.z - from.z, 10);
    ASSERT_GE(arc->randomPickupPosition, arc->startRowPosition);
    ASSERT_LE(arc->randomPickupPosition, arc->endRowPosition);
    std::vector<PickupSuperChest*> chests = root->GetComponentsInChildren<PickupSuperChest>(true);
    ASSERT_EQ(chests.size(), 1u);
    float t = static_cast<float>(arc->randomPickupPosition) / arc->rows;
    engine::Vector3 chest = chests[0]->transform()->LocalPosition();
    EXPECT_NEAR(chest.z - from.z, t * arc->jumpDistance, 0.01f);
    // Its body (7 above its origin) lies on the arc, where the leaping runner passes.
    EXPECT_NEAR(chest.y + 7, 4 * t * (1 - t) * arc->jumpHeight, 0.5f);
    EXPECT_GT(4 * t * (1 - t) * arc->jumpHeight, 30) << "out of reach without the leap";
  }
}

TEST_F(LeapAndSuperChestTest, ASuperChestQueuesItsPrizeOnceOneKindHiddenTheOtherStanding) {
  struct Case {
    const char* kind;
    bool staysVisible;
  } cases[] = {{"PickupSuperChest", false}, {"SuperChestPickup", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Running();
    Step(3);
    ClearPending();
    GameStats& stats = GameStats::Instance();
    int before = stats.superChestPickups;
    IPickup* chest = std::string(c.kind) == "PickupSuperChest"
                         ? static_cast<IPickup*>(Laid<PickupSuperChest>(c.kind))
                         : static_cast<IPickup*>(Laid<SuperChestPickup>(c.kind));
    ASSERT_TRUE(chest);
    character->NotifyPickup(chest);
    character->NotifyPickup(chest);  // a second touch before its next laying changes nothing
    EXPECT_EQ(stats.superChestPickups, before + 1);
    EXPECT_FALSE(chest->canPickup);
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    const CelebrationReward& prize = PlayerInfo::Instance().pendingRewards().front();
    EXPECT_EQ(prize.CelebrationRewardOrigin, CelebrationRewardOrigin::SuperChest);
    EXPECT_EQ(prize.rewardType, CelebrationRewardType::keys);
    EXPECT_EQ(prize.amount, kSuperChestKeys);
    EXPECT_EQ(chest->meshRenderer.Get()->enabled(), c.staysVisible);
    auto* collider = chest->GetComponent<engine::Collider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->enabled(), c.staysVisible);
    ClearPending();
  }
}

// The lane and control triggers laid in the pieces: a lane lock (a control trigger that forbids
// side swipes, or a push in a sprint) is always freed further on in its piece, and the move to
// the middle lane, which ignores every swipe until a ride's cut-scene ends, stands only in front
// of a ride's start. Each environment lays every kind it uses.
TEST_F(LeapAndSuperChestTest, TheShippedTriggersNeverLeaveTheRunnerLocked) {
  for (const char* env : {"Forest", "Mine"}) {
    SCOPED_TRACE(env);
    std::set<std::string> kinds;
    std::filesystem::path dir =
        std::string(GAME_SOURCE_DIR) + "/assets/Prefabs/Track/" + env;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      std::string path = std::string("Prefabs/Track/") + env + "/" + entry.path().stem().string();
      SCOPED_TRACE(path);
      GameObject* root = engine::Resources::Instantiate(path);
      ASSERT_TRUE(root);
      made.push_back(root);
      auto z = [root](engine::Component* c) {
        return root->transform()->InverseTransformPoint(c->transform()->Position()).z;
      };
      std::vector<float> frees;
      for (OutCtlPickup* o : root->GetComponentsInChildren<OutCtlPickup>(true)) {
        kinds.insert("OutCtl");
        if (o->canctl) frees.push_back(z(o));
      }
      auto freedAfter = [&frees](float at) {
        return std::any_of(frees.begin(), frees.end(), [at](float f) { return f > at; });
      };
      for (OutCtlPickup* o : root->GetComponentsInChildren<OutCtlPickup>(true))
        if (!o->canctl) EXPECT_TRUE(freedAfter(z(o))) << "a lock at " << z(o);
      for (ForceMovePickup* f : root->GetComponentsInChildren<ForceMovePickup>(true)) {
        kinds.insert("ForceMove");
        EXPECT_TRUE(freedAfter(z(f))) << "a push at " << z(f);
      }
      std::vector<float> rideStarts;
      for (HillAttachPickup* h : root->GetComponentsInChildren<HillAttachPickup>(true))
        if (h->hilltype == HillAttachPickup::HillType::HillInto) rideStarts.push_back(z(h));
      for (TriggerEventTimeLine* t : root->GetComponentsInChildren<TriggerEventTimeLine>(true))
        if (t->triggertype == TimeLinetriggerEvent::ToMineStart) rideStarts.push_back(z(t));
      for (ForceMoveMidPickup* m : root->GetComponentsInChildren<ForceMoveMidPickup>(true)) {
        kinds.insert("ForceMoveMid");
        float at = z(m);
        EXPECT_TRUE(std::any_of(rideStarts.begin(), rideStarts.end(),
                                [at](float r) { return r > at; }))
            << "a move to the middle at " << at << " with no ride start after it";
      }
      if (!root->GetComponentsInChildren<RevertFOVPickup>(true).empty()) kinds.insert("RevertFOV");
      if (!root->GetComponentsInChildren<ChangeSkyPickup>(true).empty()) kinds.insert("ChangeSky");
    }
    std::set<std::string> want = {"OutCtl", "ForceMove", "ForceMoveMid", "RevertFOV"};
    if (std::string(env) == "Forest") want.insert("ChangeSky");
    EXPECT_EQ(kinds, want);
  }
}

}  // namespace
