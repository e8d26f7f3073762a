// The world in motion: movers that meet the runner at a fixed spot, triggered obstacles placed
// by the run's speed, wall hints, the distance fade of scenery, invincibility markers and set
// pieces. The runner is a point the fixture moves along z.

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "src/profile/PlayerInfo.h"
#include "src/track/Activators.h"
#include "src/track/AnimationAndEventTrigger.h"
#include "src/track/FadeShowFadeHide.h"
#include "src/track/MovingO.h"
#include "src/track/MovingTrain.h"
#include "src/track/MovingWood.h"
#include "src/track/RendererActivatorManager.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPiece.h"
#include "src/track/TriggerO.h"
#include "src/track/Tunnel.h"
#include "src/track/TunnelActivator.h"
#include "src/track/WaterBoard.h"
#include "src/track/Wall.h"
#include "tests/track/TrackTestBase.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The hooks read runnerZ, speed, lane and camera at each call, so a test moves the world by
// assigning a field and then calling Step. What is worked out during Activate, such as a trigger's
// place, needs the field set before that call.
class MovingObjectsTest : public TrackTestBase {
 protected:
  void SetUp() override {
    TrackTestBase::SetUp();
    TrackHooks& h = TrackHooks::Instance();
    h.runReady = [] { return true; };
    h.runnerPosition = [this] { return Vector3(0, 0, runnerZ); };
    h.characterZ = [this] { return runnerZ; };
    h.currentSpeed = [this] { return speed; };
    h.minSpeed = [] { return 110.0f; };
    h.runnerTargetLane = [this] { return lane; };
    h.runnerGrounded = [] { return true; };
    h.runnerCamera = [this] { return camera ? camera->transform() : nullptr; };
  }

  // An object at z with a body child at local z bodyZ.
  GameObject* WithBody(const char* name, float z, float bodyZ = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(Vector3(0, 0, z));
    // The body is made first and so is child 0, the one Body reads; children such as trigger
    // volumes must be added after it.
    GameObject::Create("body", g->transform())->transform()->SetLocalPosition(Vector3(0, 0, bodyZ));
    return g;
  }
  static Vector3 Body(GameObject* g) { return g->transform()->GetChild(0)->LocalPosition(); }
  // The TrackObject is used unchecked, so the object must have one by the time this is called.
  static void Activate(GameObject* g) { g->GetComponent<TrackObject>()->Activate(); }

  float runnerZ = 0, speed = 150;
  int lane = 0;
  GameObject* camera = nullptr;
};

TEST_F(MovingObjectsTest, AnAnimalWaitsAtItsSpotThenMeetsTheRunnerAtTheOrigin) {
  GameObject* g = WithBody("animal", 1000, 300);
  auto* animal = g->AddComponent<MovingAnimal>();
  runnerZ = 500;  // 500 away
  Activate(g);
  // The body's local z is the runner's distance to the object, capped at its own 300. With the
  // object at 1000, a runner at 690 is 310 away and the body still waits; at 750 it is 250 away
  // and the body stands at 250; at 1000 both are at the origin.
  struct {
    float runner, body;
  } steps[] = {{500, 300}, {690, 300}, {750, 250}, {900, 100}, {1000, 0}};
  for (const auto& s : steps) {
    runnerZ = s.runner;
    Step();
    EXPECT_NEAR(Body(g).z, s.body, 1e-3) << "runner at " << s.runner;
  }
  // Parked with its piece: the body goes back to its spot and the animal stops.
  g->GetComponent<TrackObject>()->Deactivate();
  EXPECT_NEAR(Body(g).z, 300, 1e-3);
  EXPECT_FALSE(animal->enabled());
  EXPECT_TRUE(MovingO::activeMovings().empty());
}

TEST_F(MovingObjectsTest, ACrocodileSnapsOnceBelowItsTriggerDistance) {
  GameObject* g = WithBody("croc", 1000);
  auto* croc = g->AddComponent<MovingOCrocodile>();
  croc->trigger = 50;
  croc->speed = 0.5f;
  runnerZ = 900;
  Activate(g);
  // With a trigger of 50 the croc waits at 945, which is 55 away, and attacks at 960, which is 40
  // away. The later steps are inside the distance too but must not count again.
  for (float z : {920.0f, 945.0f, 960.0f, 980.0f, 999.0f}) {
    runnerZ = z;
    Step();
  }
  EXPECT_EQ(croc->attacks, 1);
  // At 999 the runner is 1 away, and 1 times the speed of 0.5 gives 0.5.
  EXPECT_NEAR(Body(g).z, 0.5f, 1e-3);  // half the runner's pace
  Activate(g);  // a new activation arms it again
  runnerZ = 990;
  Step();
  // Still 1 and not 2: activation sets the count back before the attack at 10 away.
  EXPECT_EQ(croc->attacks, 1);
}

TEST_F(MovingObjectsTest, TrainsAreShapedByTheirSpeedAndStopWhenTheyShould) {
  // A head-on train at speed 2: a third of its depth, twice as far ahead. Fields are the
  // scene's, set before the object wakes.
  GameObject* h = WithBody("train", 1000);
  h->SetActive(false);
  auto* hb = h->AddComponent<engine::BoxCollider>();
  hb->SetSize(Vector3(16, 24, 60));
  h->AddComponent<TrackObject>();
  auto* fast = h->AddComponent<MovingTrain>();
  fast->trainType = MovingTrain::TrainType::train;
  fast->speed = 2;
  h->SetActive(true);
  // The depth is divided by 1 plus the speed: 60 / 3 = 20. The centre sits at half the new depth,
  // which keeps the near face at local z 0.
  EXPECT_NEAR(hb->Size().z, 20, 1e-4);
  EXPECT_NEAR(hb->Center().z, 10, 1e-4);
  runnerZ = 700;
  Activate(h);
  Step();
  EXPECT_NEAR(Body(h).z, 600, 1e-3);
  EXPECT_EQ(MovingTrain::activeTrains().size(), 1u);
  Activate(h);  // listed once
  EXPECT_EQ(MovingTrain::activeTrains().size(), 1u);

  // One that stops 100 short of its crossing point and stays there.
  fast->willStop = true;
  fast->speed = 1;
  runnerZ = 850;
  Activate(h);
  Step();
  EXPECT_TRUE(fast->enabled());
  // 150 away less the stopping distance of 100 leaves 50.
  EXPECT_NEAR(Body(h).z, 50, 1e-3);
  runnerZ = 900;
  Step();
  // At exactly 100 away the train stops and disables itself without placing the body again, so the
  // 50 from the step before is what stays.
  EXPECT_TRUE(fast->stopped);
  EXPECT_FALSE(fast->enabled());
  runnerZ = 990;
  Step();
  EXPECT_NEAR(Body(h).z, 50, 1e-3);
}

TEST_F(MovingObjectsTest, AutopilotFreezesOnlyTheMoversJustAhead) {
  runnerZ = 0;
  GameObject* near = WithBody("near", 150);
  GameObject* far = WithBody("far", 250);
  for (GameObject* g : {near, far}) {
    auto* b = g->AddComponent<engine::BoxCollider>();
    b->SetSize(Vector3(10, 10, 2));
    g->AddComponent<MovingAnimal>();
    Activate(g);
  }
  // With the runner at 0, the mover 150 ahead falls within the autopilot's reach and the one 250
  // ahead does not.
  MovingO::ActivateAutoPilot();
  EXPECT_TRUE(near->GetComponent<MovingAnimal>()->autoPilot);
  EXPECT_FALSE(far->GetComponent<MovingAnimal>()->autoPilot);
  Vector3 frozen = Body(near);
  runnerZ = 100;
  Step();
  EXPECT_EQ(Body(near).z, frozen.z);
  // Left at the next activation.
  Activate(near);
  EXPECT_FALSE(near->GetComponent<MovingAnimal>()->autoPilot);
}

TEST_F(MovingObjectsTest, ALogStartsAtItsTriggerDistanceOnItsOwnAxis) {
  // The trigger point lies on the side the log faces away from: for a log at 1000 with a distance
  // of 200 it is 800 when facing +z and 1200 when facing -z. The runner sets it off beyond 800 in
  // the first case and below 1200 in the second. Either way the log's z in its parent grows once
  // it moves.
  struct Case {
    const char* what;
    float yaw;        // of the log; its parent is unturned
    float runner;     // where the runner stands
    bool moves;
  } cases[] = {
      {"facing +z, before its trigger", 0, 700, false},
      {"facing +z, inside its trigger", 0, 850, true},
      {"facing -z, runner beyond position + trigger", 180, 1250, false},
      {"facing -z, runner at position + trigger", 180, 1199, true},
      {"a hair off +z still works along z", 0.00001f, 850, true},
  };
  for (const Case& c : cases) {
    GameObject* parent = GameObject::Create("row");
    GameObject* g = GameObject::Create("log", parent->transform());
    g->transform()->SetLocalPosition(Vector3(0, 0, 1000));
    g->transform()->SetLocalRotation(engine::Quaternion::Euler(Vector3(0, c.yaw, 0)));
    parent->SetActive(false);
    auto* log = g->AddComponent<MovingWood>();
    log->triggerDistance = 200;
    log->backDistance = 50;
    parent->SetActive(true);
    runnerZ = c.runner;
    Activate(g);
    float before = g->transform()->LocalPosition().z;
    Step(3);
    EXPECT_EQ(g->transform()->LocalPosition().z > before, c.moves) << c.what;
    // Paused, nothing moves.
    log->HandleOnPauseChange(true);
    float at = g->transform()->LocalPosition().z;
    Step(3);
    EXPECT_EQ(g->transform()->LocalPosition().z, at) << c.what;
    engine::Destroy(parent);
    Step();
  }
}

TEST_F(MovingObjectsTest, TriggersArePlacedTheRunOfTheirIntervalAhead) {
  struct Case {
    // The volume goes speed times interval towards the runner, hence the negative z: 150 * 0.8 =
    // 120. A speed of zero or below is replaced by minSpeed, 110, so 0 at 0.8 s gives 88 and -5 at
    // 1 s gives 110.
    float speed, interval, z;
  } cases[] = {{150, 0.8f, -120}, {0, 0.8f, -88}, {-5, 1, -110}, {220, 1.2f, -264}};
  for (const Case& c : cases) {
    GameObject* g = GameObject::Create("fall");
    g->SetActive(false);
    auto* vol = GameObject::Create("trigger", g->transform())->AddComponent<OnTriggerObject>();
    auto* t = g->AddComponent<TriggerOAnimation>();
    t->onTrigger = vol;
    t->interval = c.interval;
    g->SetActive(true);
    // Must precede Activate, which places the volume at once, without a frame.
    speed = c.speed;
    Activate(g);
    EXPECT_NEAR(vol->transform()->LocalPosition().z, c.z, 1e-3) << "speed " << c.speed;
  }
}

TEST_F(MovingObjectsTest, ALungeReachesItsOriginWithTheRunner) {
  GameObject* g = WithBody("lunge", 1000, 60);
  g->SetActive(false);
  auto* vol = GameObject::Create("trigger", g->transform())->AddComponent<OnTriggerObject>();
  auto* lunge = g->AddComponent<TriggerOMoveOCrocodile>();
  lunge->onTrigger = vol;
  lunge->interval = 1;
  g->SetActive(true);
  engine::GameObject* runner = GameObject::Create("runner");
  runner->SetTag("Player");
  auto* body = runner->AddComponent<engine::BoxCollider>();
  Activate(g);
  runnerZ = 880;
  lunge->TriggerOnEnter(*body);
  Step();
  // The rate is the body's offset over the runner's distance when the trigger fires: 60 / 120 =
  // 0.5. From then on the body stands at rate times the distance left, so 60 away gives 30 and
  // both reach 1000 together.
  EXPECT_NEAR(lunge->rate, 0.5f, 1e-4);
  EXPECT_NEAR(Body(g).z, 60, 1e-3);
  runnerZ = 940;
  Step();
  EXPECT_NEAR(Body(g).z, 30, 1e-3);
  runnerZ = 1000;
  Step();
  EXPECT_NEAR(Body(g).z, 0, 1e-3);
  // Set off after the runner passed it: logged, and it does not move.
  Activate(g);
  runnerZ = 1010;
  // At 1010 the runner is 10 past the origin, so no distance is left to spread the lunge over.
  // Activation has put the body back to 60, where it stays.
  lunge->TriggerOnEnter(*body);
  Step();
  EXPECT_EQ(log->Count("Character has already exceeded this Object."), 1);
  EXPECT_NEAR(Body(g).z, 60, 1e-3);
}

TEST_F(MovingObjectsTest, AWallHintArmsCloseAfterItsStartAndTenTimesAtMost) {
  PlayerInfo& profile = PlayerInfo::Instance();
  TrackHooks& h = TrackHooks::Instance();
  h.wallHintDue = [&profile](EnvType e) { return profile.CheckWallWalkingTutorial(e); };
  h.addWallHint = [&profile](EnvType e) { profile.AddWallWalkingTutorial(e); };
  int messages = 0;
  h.queueMessage = [&messages](const std::string&) { ++messages; };
  GameObject* g = GameObject::Create("wall");
  g->transform()->SetPosition(Vector3(0, 0, 1000));
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3(16, 20, 200));
  auto* wall = g->AddComponent<Wall>();
  wall->displayText = true;
  struct {
    float after;
    bool arms;
  } cases[] = {{80, true}, {120, false}, {100, true}};
  // The limit of 100 past the wall's start is included: a runner at 1100 arms the hint, one at
  // 1120 does not.
  for (const auto& c : cases) {
    Activate(g);
    runnerZ = 1000 + c.after;
    wall->OnTrigger();
    EXPECT_EQ(wall->willShowMesh, c.arms) << c.after << " after the wall's start";
  }
  // Shown ten times in this environment: the eleventh contact shows nothing.
  for (int i = 0; i < 12; ++i) {
    Activate(g);
    runnerZ = 1010;
    wall->OnTrigger();
    Step();
  }
  // messages has counted since the test began, so the contacts further up cannot push the total
  // past 10 either.
  EXPECT_EQ(messages, 10);
  // Out of the wall's lane: no hint.
  for (int i = 0; i < 10; ++i) profile.AddWallWalkingTutorial(EnvType::Forest);
  // Nothing in this test has counted a hint for Snow, and the runner is still at 1010, within
  // reach; lane 2 is the one reason left for showing none.
  wall->envType = EnvType::Snow;
  lane = 2;
  Activate(g);
  wall->OnTrigger();
  EXPECT_FALSE(wall->willShowMesh);
}

TEST_F(MovingObjectsTest, SceneryTurnsOpaqueAsTheCameraNears) {
  kit.controller->AheadAlpha = 600;
  kit.controller->TrackRenderers.push_back(
      {"Leaves", "Materials/Track/Forest/Leaves", "Materials/Track/Forest/Leaves_fadeout"});
  auto opaque = kit.controller->GetMaterial(true, "Leaves");
  auto fade = kit.controller->GetMaterial(false, "Leaves");
  ASSERT_TRUE(opaque && fade);
  camera = GameObject::Create("camera");
  // A renderer drawn with the fade variant is keyed without "_fadeout".
  auto make = [&](float depth, float z) {
    GameObject* g = GameObject::Create("tree");
    g->AddComponent<engine::MeshFilter>()->SetMeshName("box");
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(fade);
    g->transform()->SetLocalScale(Vector3(4, 4, depth));
    g->transform()->SetPosition(Vector3(0, 50, z));
    g->AddComponent<RendererActivator>();
    return g;
  };
  GameObject* tree = make(100, 1000);
  GameObject* deep = make(600, 1000);
  auto* r = tree->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->sharedMaterial(), opaque);  // parked: opaque and off
  EXPECT_FALSE(r->enabled());
  Activate(tree);
  Activate(deep);
  EXPECT_EQ(r->sharedMaterial(), fade);
  struct {
    float cameraZ;
    bool opaque;
  } steps[] = {{400, false}, {499, false}, {500.5f, true}, {900, true}};
  // The swap comes when the distance along z drops below AheadAlpha less the object's depth. For
  // the tree that is 600 - 100 = 500, so the camera at 499 is 501 away and too far, while at 500.5
  // it is 499.5 away and near enough.
  for (const auto& s : steps) {
    camera->transform()->SetPosition(Vector3(0, 0, s.cameraZ));  // height does not count
    Step();
    EXPECT_EQ(r->sharedMaterial() == opaque, s.opaque) << "camera at " << s.cameraZ;
  }
  // With a depth of 600 the swap distance is 600 - 600 = 0, so at 100 away this one still has the
  // fade variant.
  EXPECT_EQ(deep->GetComponent<engine::MeshRenderer>()->sharedMaterial(), fade);
  // Parked before its swap: opaque again; after it: stays opaque.
  tree->GetComponent<TrackObject>()->Deactivate();
  deep->GetComponent<TrackObject>()->Deactivate();
  EXPECT_EQ(deep->GetComponent<engine::MeshRenderer>()->sharedMaterial(), opaque);
  EXPECT_EQ(r->sharedMaterial(), opaque);
  EXPECT_TRUE(RendererActivatorManager::Instance()->rendererActivators.empty());
}

TEST_F(MovingObjectsTest, AMarkerHidesAtOnceUnlessShownAndThenFadesOut) {
  GameObject* g = GameObject::Create("marker");
  g->AddComponent<engine::MeshFilter>()->SetMeshName("box");
  g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
      std::make_shared<engine::Material>("Lit Transparent"));
  auto* m = g->AddComponent<FadeShowFadeHide>();
  Step();
  // Not shown yet, so there is nothing to fade and the object goes off within the call.
  m->Hide();
  EXPECT_FALSE(g->ActiveSelf());
  m->Show();
  EXPECT_TRUE(g->ActiveSelf());
  EXPECT_FLOAT_EQ(m->Material()->GetFloat("_Alpha"), 1);
  m->Hide();
  Step(18);  // 0.3 s of 0.6
  EXPECT_TRUE(g->ActiveSelf());
  EXPECT_LT(m->Material()->GetFloat("_Alpha"), 1);
  // 18 and 20 frames make about 0.63 s, just past the 0.6 s fade.
  Step(20);
  EXPECT_FALSE(g->ActiveSelf());
}

TEST_F(MovingObjectsTest, ASetPiecePlacesItsTriggerByTheClipAndFiresItsFrames) {
  auto clip = std::make_shared<engine::AnimationClip>("Swing");
  clip->frameRate = 30;
  clip->SetLength(2);
  // NoMovePosition leaves the trigger where it was put. Otherwise the sign of its z picks the side
  // and the size is replaced: -1 goes to -750, while 0 counts as the positive side and goes to
  // 750.
  struct Case {
    float triggerZ;
    bool noMove;
    float expected;
  } cases[] = {{-1, false, -750}, {0, false, 750}, {-1, true, -1}};
  speed = 300;
  for (const Case& c : cases) {
    GameObject* g = GameObject::Create("lamp");
    g->SetActive(false);
    auto* anim = g->AddComponent<engine::Animation>();
    anim->AddClip(clip);
    auto* events = g->AddComponent<AnimationEvents>();
    GameObject* t = GameObject::Create("start", g->transform());
    t->transform()->SetLocalPosition(Vector3(0, 0, c.triggerZ));
    auto* vol = t->AddComponent<OnTriggerObject>();
    auto* piece = g->AddComponent<AnimationAndEventTrigger>();
    piece->anim = anim;
    piece->events = events;
    piece->animClip = "Swing";
    piece->triggerObject = vol;
    piece->NoMovePosition = c.noMove;
    piece->soundFrames = 15;
    g->SetActive(true);
    Activate(g);
    EXPECT_NEAR(t->transform()->LocalPosition().z, c.expected, 1e-2);
    // The three cases share one clip, so a count of 3 each time shows that activation does not
    // pile up events. Frame 15 at 30 frames per second is 0.5 s.
    ASSERT_EQ(clip->Events().size(), 3u);
    for (const auto& e : clip->Events())
      if (e.functionName == "PlaySound") EXPECT_NEAR(e.time, 0.5f, 1e-5);
    // The runner enters: the clip plays, the relay is hooked for the clip's length.
    GameObject* runner = GameObject::Create("runner");
    runner->SetTag("Player");
    auto* body = runner->AddComponent<engine::BoxCollider>();
    int before = AnimationAndEventTrigger::played;
    vol->OnEnter.Invoke(*body);
    EXPECT_EQ(AnimationAndEventTrigger::played, before + 1);
    EXPECT_TRUE(piece->Registered());
    events->PlaySound();  // an empty sound plays nothing, and nothing fails
    // 130 frames are about 2.17 s, past the clip's 2 s, after which the relay is let go.
    Step(130);
    EXPECT_FALSE(piece->Registered());
    engine::Destroy(g);
    Step();
  }
}

TEST_F(MovingObjectsTest, ATunnelLaneMovesThePiecesFirstMarkAtEveryActivation) {
  // Only the first mark takes the activator's id: lanes 1, 0 with id 2 become 2, 0. A piece
  // without marks stays empty.
  struct Case {
    std::vector<TrackCheckPoint> points;
    int id;
    std::vector<int> lanes;  // after activation
  } cases[] = {{{{1, 30}, {0, 120}}, 2, {2, 0}}, {{{2, 10}}, 0, {0}}, {{}, 2, {}}};
  for (const Case& c : cases) {
    GameObject* root = GameObject::Create("tunnelPiece");
    root->SetActive(false);
    auto* piece = root->AddComponent<TrackPiece>();
    piece->CheckPoints = c.points;
    // The activator sits on a child and changes the list of the TrackPiece above it.
    GameObject* holder = GameObject::Create("lane", root->transform());
    holder->AddComponent<TunnelActivator>()->id = c.id;
    root->SetActive(true);
    // The second round starts with the first mark set to 1, a lane no case expects there, so it
    // passes only if activation writes the lane again.
    for (int round = 0; round < 2; ++round) {
      Activate(holder);
      ASSERT_EQ(piece->CheckPoints.size(), c.lanes.size());
      for (size_t i = 0; i < c.lanes.size(); ++i)
        EXPECT_EQ(piece->CheckPoints[i].TrackNumber, c.lanes[i]) << "id " << c.id << " mark " << i;
      // A revive elsewhere may have moved it meanwhile: the next activation puts it back.
      if (!piece->CheckPoints.empty()) piece->CheckPoints[0].TrackNumber = 1;
    }
  }
}

TEST_F(MovingObjectsTest, AStairVolumeFadesOverItsMarkersOnlyForTheRunner) {
  GameObject* g = GameObject::Create("stairs");
  g->SetActive(false);
  g->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* stairs = g->AddComponent<Tunnel>();
  stairs->type = Tunnel::TunnelType::Downstair;
  auto marker = [&](const char* name, float y, float z) {
    GameObject* m = GameObject::Create(name, g->transform());
    m->transform()->SetPosition(Vector3(0, y, z));
    return engine::Ref<engine::Transform>(m->transform());
  };
  stairs->start = marker("start", 12, 100);
  stairs->end = marker("end", 0, 160);
  stairs->fadeInOut = marker("fade", 6, 130);
  g->SetActive(true);
  // From start to end z runs from 100 to 160 and y falls from 12 to 0: length 60, slope -12 / 60 =
  // -0.2, and at z 130 the height is 12 - 0.2 * 30 = 6.
  EXPECT_FLOAT_EQ(stairs->tunnelLength, 60);
  EXPECT_FLOAT_EQ(stairs->slope, -0.2f);
  EXPECT_FLOAT_EQ(stairs->GetYFromZ(130), 6);

  GameObject* other = GameObject::Create("cart");
  auto* otherBox = other->AddComponent<engine::BoxCollider>();
  stairs->OnTriggerEnter(*otherBox);
  EXPECT_FALSE(stairs->inTunnel);

  GameObject* runner = GameObject::Create("runner");
  runner->SetTag("Player");
  auto* box = runner->AddComponent<engine::BoxCollider>();
  runnerZ = 90;
  stairs->OnTriggerEnter(*box);
  EXPECT_TRUE(stairs->inTunnel);
  EXPECT_FLOAT_EQ(stairs->fadeDistance, 30);
  EXPECT_FLOAT_EQ(stairs->startZ, 100);
  // Before the start marker nothing is computed; halfway through the fade distance the value is
  // halfway from 1 to 0.5; past it, 0.5.
  Step(10);
  EXPECT_FLOAT_EQ(stairs->fade, 1);
  runnerZ = 115;
  Step(6);
  // 15 of the 30 units are covered: 1 - 0.5 * 15 / 30 = 0.75.
  EXPECT_NEAR(stairs->fade, 0.75f, 1e-4);
  runnerZ = 140;
  Step(6);
  EXPECT_FLOAT_EQ(stairs->fade, 0.5f);
  stairs->OnTriggerExit(*box);
  EXPECT_FALSE(stairs->inTunnel);
}

TEST_F(MovingObjectsTest, AFloatingBoardCutsItsColliderAndGoesBackAtActivation) {
  GameObject* g = GameObject::Create("board");
  g->SetActive(false);
  g->transform()->SetPosition(Vector3(60, 0, 500));
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3(14, 1, 40));
  GameObject* plank = GameObject::Create("plank", g->transform());
  plank->transform()->SetLocalPosition(Vector3(0, 0.5f, 20));
  auto* board = g->AddComponent<WaterBoard>();
  board->distance = 6;
  board->MoveZ = 80;
  board->target = plank->transform();
  g->SetActive(true);
  EXPECT_EQ(g->transform()->LocalPosition(), Vector3(0, 0, -14));
  EXPECT_EQ(box->Size(), Vector3(14, 1, 34));
  // The depth loses distance, 40 - 6 = 34, and the centre is half of that, so the box begins at
  // the board's origin.
  EXPECT_FLOAT_EQ(box->Center().z, 17);
  EXPECT_FALSE(board->enabled());
  plank->transform()->SetLocalPosition(Vector3(3, 0.5f, 50));
  Activate(g);
  EXPECT_EQ(plank->transform()->LocalPosition(), Vector3(0, 0.5f, 20));
  // The plank is first put back to local 20, which is 6 in the world with the board at -14; 80
  // more makes 86.
  EXPECT_FLOAT_EQ(board->endZ, plank->transform()->Position().z + 80);
  EXPECT_TRUE(board->beTouchedFirstUpdate);
}

}  // namespace
