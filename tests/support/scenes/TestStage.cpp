/*
 * Builds an endless three-lane track out of simple meshes and moves a camera along it. TestStage
 * makes a fixed set of segments; whenever one falls behind the followed transform, Update has Fill
 * rebuild it at the front with newly drawn boxes, coins and trees. TestStageCamera drives forward
 * on its own and turns sideways swipes into lane changes. The stage knows the traveller only
 * through the position of follow.
 */
#include "tests/support/scenes/TestStage.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

ENGINE_DEFINE_COMPONENT(TestStage)
ENGINE_DEFINE_COMPONENT(TestStageCamera)

using namespace engine;

namespace {

// Position, scale and angles are local to the parent, so the pieces move with their segment.
GameObject* Piece(const char* name, Transform* parent, const char* mesh, const char* material,
                  Vector3 pos, Vector3 scale, Vector3 euler = {}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->transform()->SetLocalEulerAngles(euler);
  go->AddComponent<MeshFilter>()->SetMeshName(mesh);
  go->AddComponent<MeshRenderer>()->SetMaterialNames({material});
  return go;
}

}  // namespace

void TestStage::Start() {
  // One seed gives one track, as long as the random draws in Fill keep their number and order; an
  // extra draw changes everything placed after it.
  random_.Seed(static_cast<uint64_t>(seed));
  for (int i = 0; i < segments; ++i) {
    GameObject* seg = GameObject::Create("Segment", transform());
    segments_.emplace_back(seg);
    Fill(seg, nextIndex_++);
  }
}

void TestStage::Fill(GameObject* seg, int index) {
  // Walks a copy of the child list, so that destroying a child cannot disturb the loop.
  for (Transform* c : std::vector<Transform*>(seg->transform()->Children()))
    Destroy(c->gameObject());
  Transform* t = seg->transform();
  // The place comes from the ever-growing index and not from the old position: with a length of
  // 120, index 7 lies at z 840.
  t->SetLocalPosition({0, 0, index * segmentLength});
  float L = segmentLength, half = L * 0.5f;
  Piece("Ground", t, "plane", "TestStage/Ground", {0, -0.05f, half}, {260, 1, L});
  for (int lane = -1; lane <= 1; ++lane) {
    float x = lane * laneSpacing;
    Piece("Lane", t, "box", "TestStage/Lane", {x, 0.1f, half}, {15, 0.2f, L});
    for (float s : {-1.0f, 1.0f})
      Piece("Rail", t, "box", "TestStage/Rail", {x + s * 4.5f, 0.45f, half}, {0.8f, 0.5f, L});
    for (float z = 2; z < L; z += 8)
      Piece("Sleeper", t, "box", "TestStage/Sleeper", {x, 0.25f, z}, {12, 0.3f, 1.6f});
  }
  // The first segment stays clear so the run starts on open track.
  bool clear = index == 0;
  for (int row = 0; row < 2 && !clear; ++row) {
    // Each row keeps 10 units from both ends of its half. With L = 120 the first lies between 10
    // and 50 and the second between 70 and 110, so they are at least 20 apart. L must be above 40
    // to leave a range to draw from.
    float z = half * row + random_.Range(10.0f, half - 10);
    for (int lane = -1; lane <= 1; ++lane) {
      float x = lane * laneSpacing;
      // A single roll decides the lane, so it never gets both a box and coins. With chances of 0.3
      // and 0.4, a roll of 0.2 gives a box, 0.5 coins and 0.8 nothing.
      float roll = random_.Value();
      if (roll < boxChance) {
        int kind = random_.Range(0, 3);
        static const char* mats[] = {"TestStage/BoxRed", "TestStage/BoxBlue",
                                     "TestStage/BoxOrange"};
        if (kind == 2)  // a low barrier to jump
          Piece("Barrier", t, "box", mats[kind], {x, 3, z}, {14, 4, 2});
        else
          Piece("Box", t, "box", mats[kind], {x, 7, z}, {13, 14, 13});
      } else if (roll < boxChance + coinChance) {
        for (int c = 0; c < 5; ++c)
          Piece("Coin", t, "cylinder", "TestStage/Coin", {x, 4, z + c * 6.0f}, {3, 0.5f, 3},
                {90, 0, 0});
      }
    }
  }
  for (float s : {-1.0f, 1.0f}) {
    for (int k = 0; k < 3; ++k) {
      // The sign s picks the side, so three trees stand on each, 42 to 110 units from the centre
      // line.
      float x = s * random_.Range(42.0f, 110.0f), z = random_.Range(0.0f, L);
      float h = random_.Range(14.0f, 26.0f);
      Piece("Trunk", t, "cylinder", "TestStage/Trunk", {x, h * 0.25f, z}, {2.5f, h * 0.5f, 2.5f});
      Piece("Leaves", t, "cone", "TestStage/Leaves", {x, h * 0.5f + h * 0.35f, z},
            {h * 0.6f, h * 0.8f, h * 0.6f});
    }
  }
}

void TestStage::Update() {
  Transform* f = follow.Get();
  // Without a target the stage stands still, and its coins do not spin either.
  if (!f || segments_.empty()) return;
  // Measured from the stage's origin, to compare with the segments' local positions. A segment of
  // length 120 at z 240 ends at 360 and is reused once z passes 370.
  float z = f->Position().z - transform()->Position().z;
  for (auto& ref : segments_) {
    GameObject* seg = ref.Get();
    if (!seg) continue;
    // A segment wholly behind the camera moves to the front.
    if (seg->transform()->LocalPosition().z + segmentLength < z - 10) Fill(seg, nextIndex_++);
  }
  // Coins spin.
  float spin = 180 * Time::DeltaTime();
  for (auto& ref : segments_)
    if (GameObject* seg = ref.Get())
      for (Transform* c : seg->transform()->Children())
        if (c->gameObject()->Name() == "Coin") c->Rotate({0, spin, 0}, true);
}

void TestStageCamera::Start() {
  z_ = transform()->Position().z;
  x_ = 0;
}

void TestStageCamera::ReadSwipe() {
  if (Input::touchCount() == 0) {
    tracking_ = false;
    return;
  }
  Touch t = Input::GetTouch(0);
  if (t.phase == TouchPhase::Began) {
    tracking_ = true;
    touchStart_ = t.position;
    return;
  }
  if (!tracking_) return;
  Vector2 d = t.position - touchStart_;
  // A swipe must cover more than 6% of the screen height, 64.8 pixels at 1080. A move of 80 across
  // and 30 down changes lane.
  float minimum = Screen::Height() * 0.06f;
  if (std::fabs(d.x) > minimum && std::fabs(d.x) > std::fabs(d.y)) {
    lane_ = std::clamp(lane_ + (d.x > 0 ? 1 : -1), -1, 1);
    tracking_ = false;  // one swipe per touch
  } else if (std::fabs(d.y) > minimum) {
    // An up or down swipe changes nothing but uses up the touch, so sliding sideways afterwards
    // has no effect until the finger is lifted.
    tracking_ = false;
  }
}

void TestStageCamera::Update() {
  ReadSwipe();
  if (Input::GetKeyDown(KeyCode::Space))
    if (auto* src = GetComponent<AudioSource>()) src->Play();
  float dt = Time::DeltaTime();
  z_ += speed * dt;
  // xSpeed_ carries the sideways speed from frame to frame, so a lane change in mid-move bends
  // smoothly. The swipe is read first, so a new lane counts in the same frame.
  x_ = Mathf::SmoothDamp(x_, lane_ * laneSpacing, xSpeed_, laneChangeTime * 0.5f, dt);
  // The view follows only three quarters of the sideways move: settled in a lane 20 units out, the
  // camera stands at 15.
  Vector3 focus(x_ * 0.75f, 0, z_ + lookAhead);
  transform()->SetPosition({x_ * 0.75f, height, z_ + lookAhead - distance});
  transform()->LookAt(focus + Vector3(0, 4, 0));
}
