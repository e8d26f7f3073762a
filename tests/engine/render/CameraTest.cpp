// Projections between world, viewport and screen, and picking rays.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The tests rely on this size: the middle of the screen is at 270, 480.
    Screen::SetSize(540, 960);
  }
  Camera* MakeCamera(Vector3 pos, Vector3 euler) {
    GameObject* go = GameObject::Create("Cam");
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

// Compares each axis on its own, so a failure names the axis that is off along with the case.
void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// One way to place and set up a camera. The rect is the part of the screen it draws to, in
// fractions of the screen.
struct CameraSetup {
  const char* name;
  Vector3 pos, euler;
  bool ortho;
  Rect rect;
};

// Goes from world to screen or viewport and back for each setup. The half viewport covers x 270 to
// 540 and y 240 to 720 on this screen, so both directions must apply the same rect or the points
// come back shifted.
TEST_F(CameraTest, WorldScreenWorldRoundTrips) {
  const CameraSetup setups[] = {
      {"straight", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
      {"runner view", {0, 26, -12}, {20, 0, 0}, false, {0, 0, 1, 1}},
      {"turned", {5, 3, 7}, {10, 95, 5}, false, {0, 0, 1, 1}},
      {"half viewport", {0, 0, 0}, {0, -30, 0}, false, {0.5f, 0.25f, 0.5f, 0.5f}},
      {"orthographic", {1, 2, -10}, {0, 0, 0}, true, {0, 0, 1, 1}},
  };
  const Vector3 points[] = {{0, 0, 10}, {3, -2, 25}, {-6, 4, 60}, {20, 1, 200}};
  for (const CameraSetup& s : setups) {
    Camera* cam = MakeCamera(s.pos, s.euler);
    cam->orthographic = s.ortho;
    cam->rect = s.rect;
    for (Vector3 local : points) {
      // Points in front of the camera, wherever it looks.
      Vector3 world = cam->transform()->TransformPoint(local);
      Vector3 screen = cam->WorldToScreenPoint(world);
      // The screen point's z is the depth along the view, which the way back needs to find the
      // point again.
      EXPECT_NEAR(screen.z, local.z, 1e-3f) << s.name;
      // The allowed error grows with the depth: 0.02 at depth 10, but 0.4 at depth 200.
      ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f * local.z, s.name);
      Vector3 vp = cam->WorldToViewportPoint(world);
      ExpectNear(cam->ViewportToWorldPoint(vp), world, 2e-3f * local.z, s.name);
      ExpectNear(cam->ViewportToScreenPoint(vp), screen, 1e-2f, s.name);
    }
    Destroy(cam->gameObject());
    Step();
  }
}

TEST_F(CameraTest, ScreenCentreLooksAlongForwardAndRaysHitWhatTheyPick) {
  Camera* cam = MakeCamera({0, 26, -12}, {25, 10, 0});
  Vector3 centre =
      cam->WorldToScreenPoint(cam->transform()->Position() + cam->transform()->Forward() * 50);
  EXPECT_NEAR(centre.x, 270, 0.01f);
  EXPECT_NEAR(centre.y, 480, 0.01f);

  Ray mid = cam->ScreenPointToRay({270, 480, 0});
  ExpectNear(mid.direction, cam->transform()->Forward(), 1e-4f, "centre ray");
  // Picking rays start on the near plane, not at the camera. Along the middle of the view that is
  // exactly the near distance away.
  EXPECT_NEAR(Vector3::Distance(mid.origin, cam->transform()->Position()), cam->nearClipPlane,
              1e-3f);

  // A ray through a point's screen position passes through the point.
  for (Vector3 target : {Vector3(20, 0, 60), Vector3(-20, 2, 30), Vector3(0, 14, 200)}) {
    Vector3 s = cam->WorldToScreenPoint(target);
    Ray r = cam->ScreenPointToRay(s);
    // The distance along the ray to the point nearest the target. It holds only because the
    // direction has length 1; the check then measures how far the ray passes from the target.
    float t = Vector3::Dot(target - r.origin, r.direction);
    ExpectNear(r.GetPoint(t), target, 1e-2f, "picking ray");
  }
}

TEST_F(CameraTest, ScreenYGrowsUpwardsAndAspectFollowsTheScreen) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_GT(cam->WorldToScreenPoint({0, 5, 20}).y, 480);
  EXPECT_GT(cam->WorldToScreenPoint({5, 0, 20}).x, 270);
  // Width over height: 540 / 960 = 0.5625. It is worked out anew when the screen size changes.
  EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 960.0f);
  Screen::SetSize(1280, 720);
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
  // A value set by hand wins over the screen until it is reset.
  cam->SetAspect(2);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
  Screen::SetSize(540, 960);
}

TEST_F(CameraTest, MainIsTheEnabledMainCameraAndAllCamerasAreInDepthOrder) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Created in the order 10, -1, 2, so the sorted result cannot come from creation order by
  // chance.
  Camera* ui = MakeCamera({}, {});
  ui->depth = 10;
  Camera* game = MakeCamera({}, {});
  game->depth = -1;
  game->gameObject()->SetTag("MainCamera");
  Camera* menu = MakeCamera({}, {});
  menu->depth = 2;
  EXPECT_EQ(Camera::main(), game);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{game, menu, ui}));
  // The other cameras lack the tag, so none of them steps in for the main one.
  game->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // A camera drops out of the list when it is disabled, like game, or when its object is inactive,
  // like menu.
  menu->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{ui}));
}

TEST_F(CameraTest, LayerCullDistancesAlwaysReadAsThirtyTwo) {
  Camera* cam = MakeCamera({}, {});
  cam->SetLayerCullDistances({0, 150});
  // The setter fills the missing layers with entries up to 32.
  EXPECT_EQ(cam->layerCullDistances.size(), 32u);
  EXPECT_EQ(cam->LayerCullDistance(1), 150);
  // Writing the field directly skips that filling, so the reader must cope with a short list: a
  // layer past its end, or a number above 31, reads as 0.
  cam->layerCullDistances = {5};  // written whole by game code
  EXPECT_EQ(cam->LayerCullDistance(0), 5);
  EXPECT_EQ(cam->LayerCullDistance(31), 0);
  EXPECT_EQ(cam->LayerCullDistance(40), 0);
}

}  // namespace
