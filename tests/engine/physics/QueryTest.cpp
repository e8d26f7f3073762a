/*
 * Checks rays, overlaps and per-collider shape queries against a small fixed scene, then against
 * boxes that move at random. The expected distances and hits follow from the box positions and
 * sizes, so a change to the scene changes the numbers in several tests. The queries run without
 * stepping the world, so they must see collider changes as soon as they are made. The last test
 * keeps its own list of positions and sizes and compares each overlap query with a plain search
 * through that list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;

namespace {

class QueryTest : public physics_test::PhysicsFixture {
 protected:
  // The scene in world units: the floor's top lies at y 0, the train fills y 0 to 4 and z 0 to 20,
  // and the fog fills y 9 to 11 above it. Fog and train share layer 15, so only the trigger choice
  // tells them apart.
  void SetUp() override {
    PhysicsFixture::SetUp();
    floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 200}, false, 0);
    train = Box("Train", {0, 2, 10}, {4, 4, 20}, false, 15);
    train->gameObject()->SetTag("HitTrain");
    fog = Box("Fog", {0, 10, 10}, {20, 2, 20}, true, 15);
  }
  BoxCollider *floor = nullptr, *train = nullptr, *fog = nullptr;
};

TEST_F(QueryTest, RaysDownHonourTheLayerMaskAndTriggerChoice) {
  const int hit = 1 << 15;
  struct Case {
    const char* name;
    int mask;
    bool triggers;
    Collider* expect;
    float distance;
  };
  // Distances are measured from y 20: fog top 20 - 11 = 9, train top 20 - 4 = 16, floor top 20 - 0
  // = 20. A null collider stands for a ray that must miss.
  Case cases[] = {
      {"all layers", Physics::AllLayers, true, fog, 9},
      {"no triggers", Physics::AllLayers, false, train, 16},
      {"hit layer only", hit, false, train, 16},
      {"default only", 1 << 0, true, floor, 20},
      {"empty mask", 0, true, nullptr, 0},
      {"other layers", 1 << 3, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit h;
    bool got = Physics::Raycast({0, 20, 10}, Vector3::Down(), 40, c.mask, h, c.triggers);
    EXPECT_EQ(got, c.expect != nullptr);
    if (!got) continue;
    EXPECT_EQ(h.collider.Get(), c.expect);
    EXPECT_NEAR(h.distance, c.distance, 1e-4f);
    EXPECT_EQ(h.normal, Vector3::Up());
    EXPECT_NEAR(h.point.y, 20 - c.distance, 1e-4f);
  }
  // Too short to reach the train top.
  RaycastHit h;
  // The train's top is 16 away, half a unit past this ray's end.
  EXPECT_FALSE(Physics::Raycast({0, 20, 10}, Vector3::Down(), 15.5f, hit, h, false));
  // This overload takes the hit before the distance and the mask.
  EXPECT_TRUE(Physics::Raycast({0, 20, 10}, Vector3::Down(), h, 40, hit, false));
  EXPECT_TRUE(h.collider->CompareTag("HitTrain"));
}

TEST_F(QueryTest, RaycastAllIsNearestFirstAndSkipsWhatHoldsTheOrigin) {
  auto hits = Physics::RaycastAll({0, 20, 10}, Vector3::Down(), 100);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider.Get(), fog);
  EXPECT_EQ(hits[1].collider.Get(), train);
  EXPECT_EQ(hits[2].collider.Get(), floor);
  // From inside the train: the train itself is not hit.
  hits = Physics::RaycastAll({0, 2, 10}, Vector3::Down(), 100);
  // The floor is the only hit: the train holds the origin and the fog lies above, behind the ray.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider.Get(), floor);
  // An endless ray sideways finds the train's side.
  RaycastHit h;
  ASSERT_TRUE(Physics::Raycast({-50, 2, 10}, Vector3::Right(), h));
  EXPECT_EQ(h.collider.Get(), train);
  EXPECT_EQ(h.normal, Vector3::Left());
  // A ray without a direction reports no hit instead of failing.
  EXPECT_FALSE(Physics::Raycast({0, 20, 10}, Vector3::Zero(), h));
}

TEST_F(QueryTest, QueriesSeeMovesAndSwitchesAtOnce) {
  RaycastHit h;
  // The train now fills z 70 to 90, so a ray at z 10 misses it and one at z 80 finds it, with no
  // step in between.
  train->transform()->SetPosition({0, 2, 80});
  EXPECT_FALSE(Physics::Raycast({0, 20, 10}, Vector3::Down(), 40, 1 << 15, h, false));
  EXPECT_TRUE(Physics::Raycast({0, 20, 80}, Vector3::Down(), 40, 1 << 15, h, false));
  train->SetSize({4, 20, 20});  // now 12 high above y 2
  ASSERT_TRUE(Physics::Raycast({0, 20, 80}, Vector3::Down(), 40, 1 << 15, h, false));
  // The centre stays at y 2 and half of 20 is 10, so the top is at 12 and the distance is 20 - 12
  // = 8.
  EXPECT_NEAR(h.distance, 8, 1e-4f);
  train->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 20, 80}, Vector3::Down(), 40, 1 << 15, h, false));
  train->SetEnabled(true);
  train->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 20, 80}, Vector3::Down(), 40, 1 << 15, h, false));
  train->gameObject()->SetActive(true);
  train->gameObject()->SetLayer(0);
  EXPECT_FALSE(Physics::Raycast({0, 20, 80}, Vector3::Down(), 40, 1 << 15, h, false));

  // Content moves with its piece: moving the root re-files every collider below it.
  auto* piece = GameObject::Create("Piece");
  // The train has left layer 15 by now and the fog is a trigger, so with this mask and no triggers
  // the barrier is the only thing the rays below can hit.
  auto* barrier = GameObject::Create("Barrier", piece->transform());
  barrier->transform()->SetLocalPosition({0, 1, 5});
  barrier->SetLayer(15);
  barrier->AddComponent<BoxCollider>();
  ASSERT_TRUE(Physics::Raycast({0, 20, 5}, Vector3::Down(), 40, 1 << 15, h, false));
  piece->transform()->SetPosition({0, -30000, 0});  // parked
  EXPECT_FALSE(Physics::Raycast({0, 20, 5}, Vector3::Down(), 40, 1 << 15, h, false));
  piece->transform()->SetPosition({0, 0, 300});
  ASSERT_TRUE(Physics::Raycast({0, 20, 305}, Vector3::Down(), 40, 1 << 15, h, false));
  EXPECT_EQ(h.gameObject(), barrier);
}

TEST_F(QueryTest, ShapesHaveWorldBoundsAndClosestPoints) {
  // Rotated a quarter turn about y and scaled: 2 x 1 x 6 becomes 12 wide, 2 deep.
  BoxCollider* b = Box("Rotated", {5, 0, 0}, {2, 1, 6});
  // The centre offset scales with the object: 0.5 * 2 puts the middle at y 1. The local z size 6 *
  // 2 = 12 then lies along x after the turn.
  b->SetCenter({0, 0.5f, 0});
  b->transform()->SetLocalScale({1, 2, 2});
  b->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  Bounds bb = b->Bounds();
  EXPECT_NEAR(bb.center.x, 5, 1e-4f);
  EXPECT_NEAR(bb.center.y, 1, 1e-4f);
  EXPECT_NEAR(bb.Size().x, 12, 1e-4f);
  EXPECT_NEAR(bb.Size().y, 2, 1e-4f);
  EXPECT_NEAR(bb.Size().z, 2, 1e-4f);
  // The box is 2 deep around z 0, so its near face is at z 1. A point already inside comes back
  // unchanged.
  Vector3 c = b->ClosestPoint({5, 1, 50});
  EXPECT_NEAR(c.z, 1, 1e-4f);
  EXPECT_EQ(b->ClosestPoint({5, 1, 0}), Vector3(5, 1, 0));

  auto* capGo = GameObject::Create("Capsule");
  auto* cap = capGo->AddComponent<CapsuleCollider>();
  // Direction 0 lays the capsule along x. Height counts tip to tip, caps included, so height 4
  // puts the tips at x 2 and -2.
  cap->SetDirection(0);
  cap->SetHeight(4);
  cap->SetRadius(1);
  EXPECT_EQ(cap->Bounds().Size(), Vector3(4, 2, 2));
  EXPECT_EQ(cap->ClosestPoint({10, 0, 0}), Vector3(2, 0, 0));
  cap->SetHeight(1);  // shorter than its width: a ball
  EXPECT_EQ(cap->Bounds().Size(), Vector3(2, 2, 2));

  RaycastHit h;
  // The ball's radius is still 1, so its top is 10 - 1 = 9 away and a ray of length 8 stops short.
  ASSERT_TRUE(cap->Raycast({0, 10, 0}, Vector3::Down(), 20, h));
  EXPECT_NEAR(h.distance, 9, 1e-4f);
  EXPECT_FALSE(cap->Raycast({0, 10, 0}, Vector3::Down(), 8, h));
}

TEST_F(QueryTest, OverlapsListTouchingCollidersInCreationOrder) {
  // The sphere reaches down to y 1 - 1.5 = -0.5, below the floor's top, and its centre lies inside
  // the train. The fog starts at y 9, out of reach.
  auto found = Physics::OverlapSphere({0, 1, 1}, 1.5f);
  EXPECT_EQ(found, (std::vector<Collider*>{floor, train}));
  found = Physics::OverlapSphere({0, 1, 1}, 1.5f, 1 << 15);
  EXPECT_EQ(found, (std::vector<Collider*>{train}));
  found = Physics::OverlapBox({0, 10, 10}, {1, 1, 1}, Quaternion::Identity(), Physics::AllLayers,
                              false);
  EXPECT_TRUE(found.empty());
  // Left to its defaults, the query counts triggers too.
  found = Physics::OverlapBox({0, 10, 10}, {1, 1, 1});
  EXPECT_EQ(found, (std::vector<Collider*>{fog}));
  // y 3 is inside the train, while y 5 is in the gap between the train's top at 4 and the fog's
  // bottom at 9. A mask of 0 finds nothing even inside a collider.
  EXPECT_TRUE(Physics::CheckPoint({0, 3, 15}));
  EXPECT_FALSE(Physics::CheckPoint({0, 5, 15}));
  EXPECT_FALSE(Physics::CheckPoint({0, 3, 15}, 0));
}

// Colliders small and wide (over many cells of the grid, some over very many) walk in short
// steps and long jumps and change size; after every change a box query finds exactly the
// colliders whose bounds it meets, so no move leaves a collider behind in a cell or out of one.
class QueryGridTest : public physics_test::PhysicsFixture {};

TEST_F(QueryGridTest, QueriesFindWhatMovesAndResizesAtAnySize) {
  std::mt19937 rng(7);  // the test's own draws
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  // The test's own record of a collider. It must match what place() last set, since the expected
  // results are worked out from it alone.
  struct Body {
    BoxCollider* box;
    Vector3 at, size;
  };
  const Vector3 sizes[] = {{1, 1, 1},     {6, 6, 6},      {20, 4, 60},
                           {60, 20, 200}, {400, 40, 900}, {3000, 50, 3000}};
  std::vector<Body> bodies;
  for (size_t i = 0; i < std::size(sizes); ++i) {
    auto* go = GameObject::Create("Body" + std::to_string(i));
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(sizes[i]);
    bodies.push_back({box, {}, sizes[i]});
  }
  auto place = [](Body& b) {
    b.box->transform()->SetPosition(b.at);
    b.box->SetSize(b.size);
  };
  // Six bodies and five kinds of change share no common factor, so every body goes through every
  // kind within 30 steps. Adding a body or a kind can break that.
  for (int step = 0; step < 400; ++step) {
    Body& b = bodies[static_cast<size_t>(step) % bodies.size()];
    switch (step % 5) {
      case 0:  // a jump far away, as a piece laid or parked
        b.at = {uniform(-3000, 3000), uniform(-3000, 3000), uniform(-3000, 3000)};
        break;
      case 4: {  // another size, from any size class to any other
        b.size = sizes[std::uniform_int_distribution<size_t>(0, std::size(sizes) - 1)(rng)];
        break;
      }
      default:  // a short step, often across a cell's edge
        b.at += Vector3(uniform(-9, 9), uniform(-9, 9), uniform(-30, 30));
    }
    place(b);
    for (int probe = 0; probe < 6; ++probe) {
      // The centre lands up to one full size from the body's middle, twice its half size, so
      // probes fall inside, across the faces and well outside.
      Body& near = bodies[std::uniform_int_distribution<size_t>(0, bodies.size() - 1)(rng)];
      Vector3 center = near.at + Vector3(uniform(-1, 1) * near.size.x, uniform(-1, 1) * near.size.y,
                                         uniform(-1, 1) * near.size.z);
      Vector3 half(uniform(0.2f, 30), uniform(0.2f, 30), uniform(0.2f, 30));
      std::vector<Collider*> want;
      for (const Body& o : bodies) {
        // Nothing is rotated, so two boxes meet when on every axis their centres are closer than
        // the sum of their half sizes. Bodies are visited in creation order, the order the query
        // must return.
        Vector3 d = o.at - center;
        if (std::abs(d.x) < half.x + o.size.x / 2 && std::abs(d.y) < half.y + o.size.y / 2 &&
            std::abs(d.z) < half.z + o.size.z / 2)
          want.push_back(o.box);
      }
      ASSERT_EQ(Physics::OverlapBox(center, half), want) << "step " << step << " probe " << probe;
    }
  }
}

}  // namespace
