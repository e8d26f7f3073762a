/*
 * Checks when colliders hear of entering and leaving a trigger, in what order, and how settings
 * and scene data reach the physics. Most tests place a moving body and some trigger boxes, attach
 * recorders, step the world and compare the shared event list with the exact lines expected.
 * Positions may be set freely between steps, but events are only heard while the world steps.
 * Within a pair, the side created first is told first, so the order of the builder calls in a test
 * decides the order of its expected lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestComponents.h"

using namespace engine;
using physics_test::Events;
using physics_test::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Moves its object by a fixed step every frame, as track code places things.
class Mover : public Component {
  ENGINE_COMPONENT(Mover)

 public:
  Vector3 step;
  // One step per frame whatever the frame time, so the test knows the exact positions reached.
  void Update() override { transform()->SetPosition(transform()->Position() + step); }
};
TEST_COMPONENT(Mover)

// On its first enter, switches one collider off and destroys another object.
class Greedy : public Component {
  ENGINE_COMPONENT(Greedy)

 public:
  // Held as references and looked up when used, since a target may already be gone. Both are
  // cleared after the first enter, so later enters change nothing.
  Ref<Collider> switchOff;
  Ref<GameObject> destroy;
  void OnTriggerEnter(Collider&) override {
    if (Collider* c = switchOff.Get()) c->SetEnabled(false);
    if (GameObject* g = destroy.Get()) Destroy(g);
    switchOff = nullptr;
    destroy = nullptr;
  }
};
TEST_COMPONENT(Greedy)

class TriggerTest : public physics_test::PhysicsFixture {};

// The body's radius of 0.5 and the gate's depth of 0.5 make them overlap from z 49.25 to 50.75. At
// speed 30 the body goes from 30 to 60 and never stops inside, so only the sweep along its path
// can report the gate.
TEST_F(TriggerTest, EnterAndExitOncePerOverlapAtAnySpeed) {
  for (float speed : {0.25f, 2.0f, 10.0f, 30.0f}) {
    SCOPED_TRACE(speed);
    Events().clear();
    SphereCollider* body = Ball("Body", {0, 0, 0});
    BoxCollider* gate = Box("Gate", {0, 0, 50}, {4, 4, 0.5f}, true);
    Recorder* br = Listen(body);
    Recorder* gr = Listen(gate);
    body->gameObject()->AddComponent<Mover>()->step = {0, 0, speed};
    long enterFrame = -1, exitFrame = -1;
    while (body->transform()->Position().z < 100) {
      Step();
      if (br->enters && enterFrame < 0) enterFrame = world->FrameCount();
      if (br->exits && exitFrame < 0) exitFrame = world->FrameCount();
    }
    // A few more steps, so that a late or repeated event would still show up in the list.
    Step(3);
    EXPECT_EQ(Events(),
              (Strings{"Body enter Gate", "Gate enter Body", "Body exit Gate", "Gate exit Body"}));
    EXPECT_EQ(gr->enters, 1);
    EXPECT_EQ(gr->exits, 1);
    // At speed 10 the body stops at 50 and is out again at 60. At speed 30 the enter comes from
    // the sweep, and the exit still waits for the next frame.
    if (speed >= 10) {
      EXPECT_EQ(exitFrame, enterFrame + 1) << "passed within one frame";
    }
    // Both objects go before the next speed builds its own. Anything heard meanwhile is dropped
    // when the list is cleared at the top of the loop.
    Destroy(body->gameObject());
    Destroy(gate->gameObject());
    Step();
  }
}

TEST_F(TriggerTest, AJumpLongerThanTheSweepLimitIsNotSwept) {
  SphereCollider* body = Ball("Body", {0, 0, 0});
  Recorder* gr = Listen(Box("Gate", {0, 0, 50}, {4, 4, 0.5f}, true));
  Step();
  // Moves of 30 in a frame are swept in the test above. This one of 100 is over the limit, so the
  // gate at 50 hears nothing.
  body->transform()->SetPosition({0, 0, 100});  // a revive or a checkpoint return
  Step(2);
  EXPECT_EQ(gr->enters, 0);
  // The body ends inside the gate, so the overlap itself counts, however it got there.
  body->transform()->SetPosition({0, 0, 50});
  Step();
  EXPECT_EQ(gr->enters, 1);
}

TEST_F(TriggerTest, SwitchingOffOrDeactivatingMidOverlapEndsSilentlyAndComesBackFresh) {
  SphereCollider* body = Ball("Body", {0, 0, 0});
  BoxCollider* gate = Box("Gate", {0, 0, 0}, {4, 4, 4}, true);
  Recorder* br = Listen(body);
  Recorder* gr = Listen(gate);
  Step();
  ASSERT_EQ(gr->enters, 1);

  // Ending an overlap this way gives no exit, but the pair is forgotten, so switching on again
  // gives a second enter.
  gate->gameObject()->SetActive(false);
  Step(2);
  EXPECT_EQ(gr->exits + br->exits, 0);
  gate->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(gr->enters, 2);
  EXPECT_EQ(br->enters, 2);

  // The same holds for the body's side: off for one step, then on, makes the third enter.
  body->SetEnabled(false);
  Step();
  body->SetEnabled(true);
  Step();
  EXPECT_EQ(gr->exits + br->exits, 0);
  EXPECT_EQ(gr->enters, 3);

  // Gone for good while touching: no exit, nothing dangling.
  Destroy(gate->gameObject());
  Step(2);
  EXPECT_EQ(br->exits, 0);
  // The pair must leave the list of touching pairs as well, or it would refer to a destroyed
  // collider.
  EXPECT_EQ(Physics::System().TouchingPairCount(), 0u);
}

TEST_F(TriggerTest, HandlersMaySwitchOffAndDestroyDuringThePass) {
  SphereCollider* body = Ball("Body", {0, 0, -10});
  Listen(body);
  BoxCollider* a = Box("A", {0, 0, 0}, {2, 2, 2}, true);
  BoxCollider* b = Box("B", {0, 0, 0}, {2, 2, 2}, true);
  BoxCollider* c = Box("C", {0, 0, 0}, {2, 2, 2}, true);
  // Greedy acts while the pass is under way: B is switched off and C destroyed after the body has
  // come to rest inside all three boxes.
  auto* greedy = a->gameObject()->AddComponent<Greedy>();
  greedy->switchOff = b;
  greedy->destroy = c->gameObject();
  Listen(a);
  Listen(b);
  Listen(c);
  // This step settles the body outside the boxes, so the next one sees it arrive.
  Step();
  body->transform()->SetPosition({0, 0, 0});
  Step();
  // A's handler ran first: B and C hear nothing and cause nothing in this pass.
  EXPECT_EQ(Events(), (Strings{"Body enter A", "A enter Body"}));
  // A is still touched but is not reported again, so the list stays at two lines.
  Step();
  EXPECT_EQ(Events().size(), 2u);
  // B never entered earlier, so coming back on while the body is inside it counts as a first
  // enter.
  b->SetEnabled(true);
  Step();
  EXPECT_EQ(Events(), (Strings{"Body enter A", "A enter Body", "Body enter B", "B enter Body"}));

  // A body destroyed by its own handler ends its part of the pass at once.
  Events().clear();
  BoxCollider* d = Box("D", {0, 0, 20}, {2, 2, 2}, true);
  BoxCollider* e = Box("E", {0, 0, 20}, {2, 2, 2}, true);
  Listen(d);
  Listen(e);
  // The body's recorder was added earlier and writes its line for D before Greedy destroys the
  // body. D is then not told, and E is never reached. The exits come first and do not set Greedy
  // off, as it only listens for enters.
  auto* suicidal = body->gameObject()->AddComponent<Greedy>();
  suicidal->destroy = body->gameObject();
  body->transform()->SetPosition({0, 0, 20});
  Step(2);
  EXPECT_EQ(Events(),
            (Strings{"Body exit A", "A exit Body", "Body exit B", "B exit Body", "Body enter D"}));
}

TEST_F(TriggerTest, OnlyMovingBodiesMeetAndNeverTheirOwnColliders) {
  BoxCollider* p = Box("P", {0, 0, 0}, {2, 2, 2}, true);
  BoxCollider* q = Box("Q", {0, 0, 1}, {2, 2, 2}, true);
  Recorder* pr = Listen(p);
  Listen(q);
  Step(2);
  // P and Q overlap from the start, but neither has a rigidbody, so even a move raises nothing.
  // Adding one to Q is enough for the pair to count.
  p->transform()->SetPosition({0, 0, 0.5f});  // still no body on either side
  Step();
  EXPECT_TRUE(Events().empty());
  q->gameObject()->AddComponent<Rigidbody>();
  Step();
  EXPECT_EQ(pr->enters, 1);

  // A controller and a trigger below it are one body.
  Events().clear();
  CharacterController* cc = Controller("Runner", {0, 10, 0});
  // The magnet's sphere surrounds the runner, so an event here could only come from the two
  // meeting each other.
  auto* magnet = GameObject::Create("Magnet", cc->transform());
  auto* m = magnet->AddComponent<SphereCollider>();
  m->SetRadius(3);
  m->isTrigger = true;
  Listen(cc);
  Listen(m);
  Step(2);
  EXPECT_TRUE(Events().empty());

  // A static trigger taken up by the runner (a ride mounted on it) moves with it and meets
  // track content; put down again, it is static once more.
  BoxCollider* cart = Box("Cart", {50, 10, 0}, {1, 1, 1}, true);
  // The mark stands 50 to the side of the runner, so only the cart can reach it. The cart moves 5
  // a step, reaches z 30 on the sixth move and has left by the seventh.
  BoxCollider* mark = Box("Mark", {50, 10, 30}, {4, 4, 1}, true);
  Recorder* markRec = Listen(mark);
  Listen(cart);
  cart->transform()->SetParent(cc->transform());
  Step();
  for (int i = 0; i < 10; ++i) {
    cc->transform()->SetPosition(cc->transform()->Position() + Vector3(0, 0, 5));
    Step();
  }
  EXPECT_EQ(Events(),
            (Strings{"Cart enter Mark", "Mark enter Cart", "Cart exit Mark", "Mark exit Cart"}));
  cart->transform()->SetParent(nullptr);
  // Set down right on the mark, the cart raises no new enter, since neither of them is a moving
  // body now.
  cart->transform()->SetPosition(mark->transform()->Position());
  Step(2);
  EXPECT_EQ(markRec->enters, 1);
}

TEST_F(TriggerTest, TheControllerTouchesTriggersWhileItDetectsCollisions) {
  CharacterController* cc = Controller("Runner", {0, 0, 0});
  // A thin gate, crossed in one move of 10.
  BoxCollider* gate = Box("Gate", {0, 1, 55}, {4, 4, 0.5f}, true);
  Recorder* rec = Listen(gate);
  for (int i = 0; i < 10; ++i) {
    // The sixth move goes from z 50 to 60 past the gate at 55, so no step ends with the two
    // touching. The runner has no recorder, which leaves only the gate's lines.
    cc->Move({0, 0, 10});
    Step();
  }
  EXPECT_EQ(Events(), (Strings{"Gate enter Runner", "Gate exit Runner"}));
  // On the way back the gate is crossed again, but with detection off the count stays at 1.
  cc->detectCollisions = false;
  for (int i = 0; i < 10; ++i) {
    cc->Move({0, 0, -10});
    Step();
  }
  EXPECT_EQ(rec->enters, 1);
}

TEST_F(TriggerTest, EventsComeExitsFirstThenInCreationOrder) {
  BoxCollider* g1 = Box("G1", {0, 0, 0}, {2, 2, 2}, true);
  BoxCollider* g2 = Box("G2", {0, 0, 0}, {2, 2, 2}, true);
  BoxCollider* g3 = Box("G3", {0, 0, 10}, {2, 2, 2}, true);
  // Created last, so each gate speaks before the body in every pair.
  SphereCollider* body = Ball("Body", {0, 0, 0});
  // The casts give the list one element type, which the loop needs to deduce it.
  for (auto* c : {static_cast<Collider*>(g1), static_cast<Collider*>(g2),
                  static_cast<Collider*>(g3), static_cast<Collider*>(body)})
    Listen(c);
  Step();
  EXPECT_EQ(Events(),
            (Strings{"G1 enter Body", "Body enter G1", "G2 enter Body", "Body enter G2"}));
  Events().clear();
  body->transform()->SetPosition({0, 0, 10});
  Step();
  EXPECT_EQ(Events(), (Strings{"G1 exit Body", "Body exit G1", "G2 exit Body", "Body exit G2",
                               "G3 enter Body", "Body enter G3"}));
}

TEST_F(TriggerTest, LayerMatrixDecidesWhichPairsMeet) {
  SphereCollider* body = Ball("Body", {0, 0, -5});
  body->gameObject()->SetLayer(13);
  Recorder* gr = Listen(Box("Gate", {0, 0, 0}, {4, 4, 1}, true, 15));
  // The matrix has no order: set as 13 and 15, it reads the same as 15 and 13.
  Physics::IgnoreLayerCollision(13, 15);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(15, 13));
  body->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(gr->enters, 0);
  // The body has not moved. Allowing the pair again is enough for the overlap to count at the next
  // step.
  Physics::IgnoreLayerCollision(15, 13, false);
  Step();
  EXPECT_EQ(gr->enters, 1);
  // A layer change counts as leaving.
  body->gameObject()->SetLayer(14);
  Physics::IgnoreLayerCollision(14, 15);
  Step();
  EXPECT_EQ(gr->exits, 1);
}

TEST_F(TriggerTest, SettingsFileSetsTheMatrixAndBadEntriesAreLogged) {
  testing_support::TempDir assets;
  Files::CreateDirectories(assets.Path() + "/Settings");
  std::ofstream(assets.Path() + "/Settings/Physics.json")
      << R"({"ignoreLayerCollisions": [[13, 15], [8, 8], ["NoSuchLayer", 1], [3]],
            "maxSweepDistance": 5})";
  // Looked up before the data path changes.
  LayerMask::NameToLayer("Default");  // the layer names stay those of the game
  Application::SetDataPath(assets.Path());
  // The settings are read during this call, so the temporary path must be set before it and can be
  // put back right after.
  PhysicsSystem& sys = Physics::System();
  Application::SetDataPath(std::string(GAME_SOURCE_DIR) + "/assets");
  EXPECT_TRUE(sys.GetIgnoreLayerCollision(15, 13));
  EXPECT_TRUE(sys.GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(sys.GetIgnoreLayerCollision(13, 13));
  EXPECT_FALSE(sys.GetIgnoreLayerCollision(0, 1));
  EXPECT_EQ(sys.maxSweepDistance, 5.0f);
  // One line for the unknown layer name and one for the pair with a single entry. The good entries
  // beside them still apply.
  EXPECT_EQ(log->Count("skipping layer pair"), 2);
}

TEST_F(TriggerTest, SceneDataSetsColliderFields) {
  const char* text = R"({"name": "Piece", "layer": 15, "components": [
      {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 2, 2], "isTrigger": true}},
      {"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 3, "direction": 2}},
      {"type": "SphereCollider", "fields": {"center": [0, 0, 4], "radius": 1.5}},
      {"type": "CharacterController", "fields": {"center": [0, 1, 0], "height": 4, "radius": 1,
          "skinWidth": 0.1, "slopeLimit": 30, "stepOffset": 0.5, "detectCollisions": false}}]})";
  auto node = ParseJson(text, "test");
  ASSERT_TRUE(node);
  GameObject* go = world->BuildObjects(*node, world->ActiveScene(), nullptr, "test");
  ASSERT_TRUE(go);
  auto* box = go->GetComponent<BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Center(), Vector3(0, 1, 0));
  EXPECT_EQ(box->Size(), Vector3(2, 2, 2));
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->Layer(), 15);
  auto* cap = go->GetComponent<CapsuleCollider>();
  EXPECT_EQ(cap->Direction(), 2);
  // Direction 2 lies along z: twice the radius of 0.25 across, and the full height of 3 in length.
  EXPECT_EQ(cap->Bounds().Size(), Vector3(0.5f, 0.5f, 3));
  EXPECT_EQ(go->GetComponent<SphereCollider>()->Radius(), 1.5f);
  auto* cc = go->GetComponent<CharacterController>();
  EXPECT_EQ(cc->Center(), Vector3(0, 1, 0));
  EXPECT_EQ(cc->Height(), 4.0f);
  EXPECT_EQ(cc->Radius(), 1.0f);
  EXPECT_EQ(cc->skinWidth, 0.1f);
  EXPECT_EQ(cc->slopeLimit, 30.0f);
  EXPECT_EQ(cc->stepOffset, 0.5f);
  EXPECT_FALSE(cc->detectCollisions);
  EXPECT_EQ(log->Errors(), 0);
  // Copies carry the fields.
  GameObject* copy = Instantiate(go);
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->Size(), Vector3(2, 2, 2));
  EXPECT_TRUE(copy->GetComponent<BoxCollider>()->isTrigger);
}

}  // namespace
