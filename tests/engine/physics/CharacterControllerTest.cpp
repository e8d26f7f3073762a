/*
 * Walks a capsule controller over boxes and ramps and checks where it stops, slides, climbs, falls
 * and lands. Most tests attach a Driver, which calls Move once in every frame's Update; the test
 * sets the Driver's fields, steps the world, then reads the transform, the grounded state and the
 * flags of the last move. Recorders gather the hits and collisions reported along the way. The
 * capsule is 2 high with radius 0.5 and the floor's top is at y 0, so standing still puts its
 * centre at 1 plus the skin width. Tests that loop over cases destroy their objects and step once
 * before the next case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestComponents.h"

using namespace engine;
using physics_test::Recorder;

namespace {

// Moves its controller every frame: a fixed sideways motion under gravity.
class Driver : public Component {
  ENGINE_COMPONENT(Driver)

 public:
  // A distance per frame, not scaled by the frame time, unlike the vertical speed, which is per
  // second.
  Vector3 perFrame;
  float gravity = 20;
  // Vertical speed, kept between frames. Tests set it to 8 to make the runner jump.
  float vy = 0;
  CollisionFlags last = CollisionFlags::None;
  void Update() override {
    auto* cc = GetComponent<CharacterController>();
    float dt = World::Current().deltaTime;
    vy -= gravity * dt;
    last = cc->Move(perFrame + Vector3(0, vy * dt, 0));
    // Without this reset gravity would pile up while standing, and walking off an edge would start
    // at a great speed. Only a downward speed is cleared, so a jump set while still grounded
    // survives. On the ground each frame still pushes down a little, which keeps the contact with
    // the floor.
    if (cc->isGrounded && vy < 0) vy = 0;
  }
};
TEST_COMPONENT(Driver)

class CharacterControllerTest : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // Centred at y -0.5 and 1 thick, so the top is at y 0. It reaches from x -10 to 10 and from z
    // -100 to 100.
    floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 200});
  }
  // The Driver must sit on the controller's own object, since its Update looks the controller up
  // there.
  Driver* Drive(CharacterController* cc, Vector3 perFrame) {
    auto* d = cc->gameObject()->AddComponent<Driver>();
    d->perFrame = perFrame;
    return d;
  }
  BoxCollider* floor = nullptr;
};

TEST_F(CharacterControllerTest, WallStopsTheMoveExactlyAndTheRestSlidesAlong) {
  BoxCollider* wall = Box("Wall", {5.5f, 2, 0}, {1, 4, 200});
  CharacterController* cc = Controller("Runner", {0, 0, 0});
  Recorder* rec = Listen(cc);
  Driver* d = Drive(cc, {0.2f, 0, 0});
  // Forty frames of 0.2 ask for 8 units, well past the wall's near face at x 5.
  Step(40);
  Transform* t = cc->transform();
  float stopped = t->Position().x;
  EXPECT_NEAR(stopped, 5 - 0.5f - cc->skinWidth, 2e-4f);
  EXPECT_TRUE(cc->isGrounded);
  EXPECT_TRUE(HasFlag(d->last, CollisionFlags::Sides));
  EXPECT_TRUE(HasFlag(d->last, CollisionFlags::Below));
  EXPECT_NEAR(t->Position().y, 1 + cc->skinWidth, 2e-4f);
  // Further pushes into the wall move nothing at all along it.
  float height = t->Position().y;
  Step(20);
  // Compared exactly: pushing on against the wall must not creep or jitter, even by a rounding
  // error.
  EXPECT_EQ(t->Position().x, stopped);
  EXPECT_EQ(t->Position().y, height);
  EXPECT_EQ(cc->velocity.x, 0.0f);

  // A diagonal push slides along the wall at the full forward rate.
  d->perFrame = {0.2f, 0, 0.3f};
  float z0 = t->Position().z;
  Step(10);
  EXPECT_EQ(t->Position().x, stopped);
  // Ten frames of 0.3 make 3 units; the blocked sideways part must not slow the forward part. The
  // controller's velocity is per second, so it reads 0.3 * 60 = 18.
  EXPECT_NEAR(t->Position().z - z0, 3.0f, 1e-3f);
  EXPECT_NEAR(cc->velocity.z, 0.3f * 60, 0.05f);

  bool sawWall = false;
  for (const auto& h : rec->controllerHits) {
    // The floor is reported as well, so hits on anything but the wall are passed over.
    if (h.collider.Get() != wall) continue;
    sawWall = true;
    EXPECT_EQ(h.normal, Vector3(-1, 0, 0));
    EXPECT_EQ(h.controller.Get(), cc);
    EXPECT_EQ(h.gameObject(), wall->gameObject());
  }
  EXPECT_TRUE(sawWall);
}

TEST_F(CharacterControllerTest, JumpLandsOnABoxAndWalkingOffAnEdgeFalls) {
  // Top at y 1, front face at z 2.
  Box("Crate", {0, 0.5f, 3}, {4, 1, 2});
  CharacterController* cc = Controller("Runner", {0, 0, 0});
  Driver* d = Drive(cc, {0, 0, 4.0f / 60});
  Step(2);
  ASSERT_TRUE(cc->isGrounded);
  // With gravity 20 a speed of 8 rises 8 * 8 / (2 * 20) = 1.6, enough to clear the crate's top at
  // 1.
  d->vy = 8;
  // The runner is still grounded when the loop begins, so landing counts only after it has been
  // seen in the air.
  bool leftGround = false;
  for (int i = 0; i < 60 && !(leftGround && cc->isGrounded); ++i) {
    Step();
    if (!cc->isGrounded) leftGround = true;
  }
  ASSERT_TRUE(leftGround);
  ASSERT_TRUE(cc->isGrounded);
  Transform* t = cc->transform();
  EXPECT_GT(t->Position().z, 2.0f);
  EXPECT_NEAR(t->Position().y, 1 + 1 + cc->skinWidth, 2e-3f);

  // Keep walking: off the far edge of the crate, down to the floor.
  bool fell = false;
  for (int i = 0; i < 60; ++i) {
    Step();
    // The crate ends at z 4, and the capsule's radius of 0.5 has cleared that edge at 4.5.
    if (!cc->isGrounded && t->Position().z > 4.5f) fell = true;
    if (fell && cc->isGrounded) break;
  }
  EXPECT_TRUE(fell);
  EXPECT_TRUE(cc->isGrounded);
  EXPECT_NEAR(t->Position().y, 1 + cc->skinWidth, 2e-3f);

  // And off the end of the floor into nothing.
  d->perFrame = {0.3f, 0, 0};
  // Ninety frames of 0.3 make 27 units sideways, while the floor ends at x 10. The rest is spent
  // falling with nothing to touch.
  Step(90);
  EXPECT_FALSE(cc->isGrounded);
  EXPECT_LT(t->Position().y, -1.0f);
  EXPECT_EQ(d->last, CollisionFlags::None);
}

TEST_F(CharacterControllerTest, StepOffsetClimbsLowLedgesOnly) {
  struct Case {
    float ledge;
    bool climbs;
  };
  for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.ledge);
    // The ledge runs from z 3 to 7. Sixty frames of 0.1 make 6 units, so a runner that climbs is
    // still on top when it is measured.
    auto* ledge = Box("Ledge", {0, c.ledge / 2, 5}, {20, c.ledge, 4});
    CharacterController* cc = Controller("Runner", {0, 0, 0});
    Drive(cc, {0, 0, 0.1f});
    Step(60);
    float z = cc->transform()->Position().z;
    if (c.climbs) {
      EXPECT_GT(z, 4.0f);
      EXPECT_NEAR(cc->transform()->Position().y, c.ledge + 1 + cc->skinWidth, 2e-3f);
    } else {
      EXPECT_NEAR(z, 3 - 0.5f - cc->skinWidth, 2e-3f);
    }
    Destroy(ledge->gameObject());
    Destroy(cc->gameObject());
    Step();
  }
}

TEST_F(CharacterControllerTest, WithoutDetectCollisionsItMovesThroughSolids) {
  Box("Wall", {0, 1, 3}, {20, 4, 1});
  CharacterController* cc = Controller("Runner", {0, 0, 0});
  Recorder* rec = Listen(cc);
  cc->detectCollisions = false;
  Vector3 p = cc->transform()->Position();
  // Move is called directly, with no Driver and no Step, so it must take effect at once. The six
  // units lead right through the wall at z 2.5 to 3.5.
  for (int i = 0; i < 6; ++i) cc->Move({0, 0, 1});
  EXPECT_EQ(cc->transform()->Position(), p + Vector3(0, 0, 6));
  EXPECT_FALSE(cc->isGrounded);
  EXPECT_EQ(rec->hits, 0);
}

TEST_F(CharacterControllerTest, GrowingIntoTheFloorIsUndoneGentlyWithoutNaN) {
  CharacterController* cc = Controller("Runner", {0, 0, 0});
  Drive(cc, {});
  Step(5);
  Transform* t = cc->transform();
  float y = t->Position().y;
  // Twice as tall about the same centre: the lower metre now sits inside the floor.
  cc->SetHeight(4);
  // The most it may rise in one frame: 0.5 * 0.5 + 0.05 = 0.3. The metre of overlap is thus worked
  // off over several frames instead of in one jump.
  float limit = cc->Radius() * 0.5f + 0.05f;
  for (int i = 0; i < 12; ++i) {
    Step();
    float ny = t->Position().y;
    ASSERT_TRUE(std::isfinite(ny));
    EXPECT_LE(ny - y, limit) << "frame " << i;
    y = ny;
  }
  EXPECT_NEAR(y, 2 + cc->skinWidth, 0.05f);
  EXPECT_TRUE(cc->isGrounded);

  // Jammed between floor and a low ceiling: it stays finite and never leaps.
  Box("Ceiling", {0, 4.2f, 0}, {20, 1, 20});
  // The ceiling's underside is at 4.2 - 0.5 = 3.7, so a height of 5 cannot fit. No resting place
  // is expected, only finite positions and moves of at most 1 per frame.
  cc->SetHeight(5);
  for (int i = 0; i < 20; ++i) {
    Vector3 before = t->Position();
    Step();
    Vector3 after = t->Position();
    ASSERT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    EXPECT_LE((after - before).Magnitude(), 1.0f);
  }
}

TEST_F(CharacterControllerTest, BadInputIsRefusedWithOneLogLine) {
  CharacterController* cc = Controller("Runner", {0, 0, 0});
  Vector3 p = cc->transform()->Position();
  cc->Move({NAN, 0, 0});
  cc->Move({0, INFINITY, 0});
  EXPECT_EQ(cc->transform()->Position(), p);
  // Both bad moves, one not a number and one infinite, share a single log line.
  EXPECT_EQ(log->Count("not a number"), 1);
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({0, 0, 1}), CollisionFlags::None);
  cc->Move({0, 0, 1});
  EXPECT_EQ(cc->transform()->Position(), p);
  EXPECT_EQ(log->Count("switched off"), 1);
}

TEST_F(CharacterControllerTest, LandingIsOneCollisionEnterOnBothObjects) {
  Recorder* floorRec = Listen(floor);
  CharacterController* cc = Controller("Runner", {0, 3, 0});
  Recorder* rec = Listen(cc);
  Driver* d = Drive(cc, {});
  Step(60);
  ASSERT_TRUE(cc->isGrounded);
  // Most of the sixty frames are spent resting on the floor, and that lasting contact must not be
  // counted again.
  EXPECT_EQ(rec->collisions, 1);
  EXPECT_EQ(floorRec->collisions, 1);
  ASSERT_EQ(rec->collisionRecords.size(), 1u);
  EXPECT_EQ(rec->collisionRecords[0].collider.Get(), floor);
  // Each side gets the normal that points toward itself: up for the runner, down for the floor.
  EXPECT_GT(rec->collisionRecords[0].normal.y, 0.99f);
  EXPECT_GT(rec->collisionRecords[0].relativeVelocity.y, 0.0f);  // the floor rushes up
  EXPECT_EQ(floorRec->collisionRecords[0].collider.Get(), cc);
  EXPECT_LT(floorRec->collisionRecords[0].normal.y, -0.99f);

  // The jump lasts 2 * 8 / 20 = 0.8 seconds, or 48 frames, so the second landing falls within the
  // sixty.
  d->vy = 8;  // off the ground for a while, then down again
  Step(60);
  EXPECT_TRUE(cc->isGrounded);
  EXPECT_EQ(rec->collisions, 2);
  EXPECT_EQ(floorRec->collisions, 2);
}

TEST_F(CharacterControllerTest, IgnoredLayersAndOwnCollidersDoNotBlock) {
  auto* glass = Box("Glass", {0, 1, 3}, {20, 4, 1}, false, 9);
  CharacterController* cc = Controller("Runner", {0, 0, 0});
  cc->gameObject()->SetLayer(13);
  // A solid child of the runner itself.
  auto* shield = GameObject::Create("Shield", cc->transform());
  shield->transform()->SetLocalPosition({0, 0, 1});
  shield->AddComponent<BoxCollider>()->SetSize({2, 2, 0.5f});
  Physics::IgnoreLayerCollision(13, 9);
  Drive(cc, {0, 0, 0.2f});
  // Thirty frames of 0.2 make 6 units, past the glass at z 2.5 to 3.5. The shield just ahead must
  // not hold its own parent back.
  Step(30);
  EXPECT_GT(cc->transform()->Position().z, 4.0f);
  Physics::IgnoreLayerCollision(13, 9, false);
  // The front face is now at z 8.5 and the pair of layers collides again. The runner stops by its
  // own capsule, although the shield in front of it reaches into the glass.
  glass->transform()->SetPosition({0, 1, 9});
  Step(30);
  EXPECT_NEAR(cc->transform()->Position().z, 8.5f - 0.5f - cc->skinWidth, 2e-3f);
}

TEST_F(CharacterControllerTest, RunsFastOverTheSeamsOfFloorPieces) {
  // Track pieces laid end to end, each with its own ground box.
  Destroy(floor->gameObject());
  // Each piece is 20 long and starts where the last one ends, covering z 0 to 240. At 6 per frame
  // the 32 frames reach about 192, so the track does not run out.
  for (int i = 0; i < 12; ++i) Box("Ground", {0, -0.5f, 20.0f * i + 10}, {20, 1, 20});
  // Without a step height the capsule grazes each seam's edge and loses a hair of the move.
  for (float step : {0.3f, 0.0f}) {
    SCOPED_TRACE(step);
    float slack = step > 0 ? 1e-3f : 1e-2f;
    CharacterController* cc = Controller("Runner", {0, 0, 0});
    cc->stepOffset = step;
    Drive(cc, {0, 0, 6});
    // The first two frames let the runner settle on the ground; from then on every single frame is
    // checked.
    Step(2);
    Transform* t = cc->transform();
    for (int i = 0; i < 30; ++i) {
      float z = t->Position().z;
      Step();
      ASSERT_NEAR(t->Position().z - z, 6, slack) << "frame " << i;
      ASSERT_NEAR(t->Position().y, 1 + cc->skinWidth, 2e-3f) << "frame " << i;
      ASSERT_TRUE(cc->isGrounded) << "frame " << i;
    }
    Destroy(cc->gameObject());
    Step();
  }
}

}  // namespace

namespace {

// A long thick box tilted so that its top rises from the floor at z 5.
BoxCollider* Ramp(float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  Vector3 normal(0, std::cos(a), -std::sin(a)), along(0, std::sin(a), std::cos(a));
  auto* go = GameObject::Create("Ramp");
  // The line where the top meets the floor lies 15 down the slope from the box's middle.
  go->transform()->SetPosition(Vector3(0, 0, 5) - normal * 5 + along * 15);
  // A negative turn about x lifts the far end, so the slope rises toward positive z.
  go->transform()->SetRotation(Quaternion::Euler(-degrees, 0, 0));
  auto* b = go->AddComponent<BoxCollider>();
  b->SetSize({20, 10, 40});
  return b;
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesAndNotSteepOnes) {
  struct Case {
    float degrees, speed;
    bool climbs;
  };
  for (Case c : {Case{20, 0.1f, true}, Case{20, 3, true}, Case{60, 0.1f, false}}) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees at " << c.speed);
    BoxCollider* ramp = Ramp(c.degrees);
    CharacterController* cc = Controller("Runner", {0, 0, 0});
    Drive(cc, {0, 0, c.speed});
    // Every case is pushed 12 units in all: 120 frames at 0.1, or 4 at 3. The fast case meets the
    // slope with a few large moves.
    int frames = static_cast<int>(12 / c.speed);
    Step(frames);
    Vector3 p = cc->transform()->Position();
    if (c.climbs) {
      EXPECT_GT(p.z, 10);
      // Standing on the slope: the base is near the surface below the centre.
      float surface = (p.z - 5) * std::tan(c.degrees * Mathf::Deg2Rad);
      EXPECT_GT(p.y - 1, surface - 0.3f);
      EXPECT_LT(p.y - 1, surface + 0.3f);
      EXPECT_TRUE(cc->isGrounded);
    } else {
      // On the steep ramp the runner must stay before the foot and not be lifted by pushing on.
      EXPECT_LT(p.z, 5);
      EXPECT_LT(p.y, 1.5f);
    }
    Destroy(ramp->gameObject());
    Destroy(cc->gameObject());
    Step();
  }
}

}  // namespace
