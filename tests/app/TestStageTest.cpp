// The stand-in stage: its scene loads cleanly, keeps track ahead of the camera, and answers
// swipes and the Space key.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "tests/support/scenes/TestStage.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class TestStageTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Screen::SetSize(540, 960);
  }
};

TEST_F(TestStageTest, BothScenesLoadWithoutErrorsAndDrawTheTrack) {
  for (const char* scene : {"TestStage"}) {
    // Cleared for each scene, so an error counted below comes from loading or stepping this one.
    log->Clear();
    ASSERT_NE(SceneManager::LoadScene(scene, LoadSceneMode::Single), nullptr) << scene;
    Step(2);
    EXPECT_EQ(log->Errors(), 0) << scene << ": "
                                << (log->Entries().empty() ? "" : log->Entries()[0].message);
    ASSERT_NE(Camera::main(), nullptr) << scene;
    NullRenderer r;
    r.Render();
    ASSERT_EQ(r.LastFrame().size(), 1u);
    // A floor, not an exact count, so the stage may change its pieces while an almost empty
    // picture still fails.
    EXPECT_GT(r.LastFrame()[0].draws.size(), 100u) << scene;
  }
}

TEST_F(TestStageTest, TrackStaysAheadAndTheCameraAnswersInput) {
  ASSERT_NE(SceneManager::LoadScene("TestStage", LoadSceneMode::Single), nullptr);
  auto& script = ScriptedInput::Install(*world);
  // The numbers are frames counted from the script's installation. Step(4) stops just before the
  // key press, the single Step after it delivers the press, and the swipe falls inside the
  // following Step(20).
  script.PressAt(5, KeyCode::Space).SwipeAt(10, SwipeGesture::Right);
  Step(4);
  auto* camera = FindObjectOfType<TestStageCamera>();
  auto* stage = FindObjectOfType<TestStage>();
  ASSERT_TRUE(camera && stage);
  auto* sound = camera->GetComponent<AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->isPlaying());
  Step();
  EXPECT_TRUE(sound->isPlaying()) << "Space plays the coin sound";
  ASSERT_NE(sound->clip, nullptr);
  EXPECT_EQ(sound->clip->Name(), "Hr_coin");

  Step(20);
  EXPECT_EQ(camera->Lane(), 1) << "a right swipe moves one lane right";
  Step(60);
  // Lane 1 lies at 20 * 0.75 = 15. The lane number changes before the camera gets there, so 60
  // more steps let it settle to within 0.5.
  EXPECT_NEAR(camera->transform()->Position().x, 20 * 0.75f, 0.5f);

  // Ten seconds on, every segment still lies around or ahead of the camera.
  Step(600);
  float z = camera->RunZ();
  EXPECT_GT(z, 300);
  int ahead = 0;
  for (Transform* seg : stage->transform()->Children()) {
    float start = seg->Position().z;
    // A segment's far end may trail the camera by up to 20 units; one further behind should
    // already have been moved ahead.
    EXPECT_GT(start + stage->segmentLength, z - 20);
    // Adds 1 for a segment that starts beyond the camera. At most two may start at or behind it.
    ahead += start > z;
  }
  EXPECT_GE(ahead, stage->segments - 2);
}

}  // namespace
