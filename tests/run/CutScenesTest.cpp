// The environment cut-scenes through the real main scene: the controller's directors (the
// women's versions, no restart while playing, the forest-only section), the three ways the
// other camera closes, the mine entrance's trigger, the timeline sound and the view coming back
// whatever stops a cut-scene. The mine entrance is also played through a Mine run, and a
// picture of it mid-way is kept in the build folder ("screenshots/cutscene_mine.png").

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Files.h"
#include "engine/core/Resources.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "src/app/AudioPlayer.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/GameCamera.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/TimeLineAudioCtrl.h"
#include "src/run/TimeLineCtl.h"
#include "src/run/TriggerEventTimeLine.h"
#include "src/run/Tutorial.h"
#include "src/run/WallWalking.h"
#include "src/track/TrackController.h"
#include "src/track/TrackPiece.h"
#include "tests/run/SharedRun.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using engine::PlayableDirector;
using engine::PlayState;

template <EnvType kEnv>
class CutScenes : public run_test::SharedRun<kEnv> {
 protected:
  void SetUp() override {
    run_test::SharedRun<kEnv>::SetUp();
    ctl = TimeLineCtl::Instance();
    ASSERT_NE(ctl, nullptr) << "the main scene carries the cut-scene controller";
    ctl->ResetTimeLine();
    c = this->character;
    model = c->characterModel.Get();
    ASSERT_NE(model, nullptr);
    girl = model->IsGirl;
    c->InMine = c->InMineTimeline = c->InHill = c->InHillbyFall = false;
    PlayerInfo::Instance().hasLeanTutorial(true);
  }
  void TearDown() override {
    ctl->ResetTimeLine();
    // A mine close leaves the body off for the cart; the next test runs on foot.
    if (engine::CapsuleCollider* body = c->characterCollider.Get()) body->SetEnabled(true);
    model->IsGirl = girl;
    c->InMine = c->InMineTimeline = c->InHill = c->InHillbyFall = false;
    run_test::SharedRun<kEnv>::TearDown();
  }
  engine::Camera* Main() { return ctl->MainCamera(); }
  engine::Camera* Second() { return ctl->SecondaryCamera(); }
  bool MainView() {
    return Main() && Main()->enabled() && Second() && !Second()->enabled() &&
           !ctl->otherCam->ActiveSelf();
  }
  bool Shadow() { return model->blobShadow && model->blobShadow->enabled(); }
  bool Spray() {
    GameCamera* cam = GameCamera::Instance();
    return cam && cam->CamWaterFallps && cam->CamWaterFallps->gameObject()->ActiveSelf();
  }

  TimeLineCtl* ctl = nullptr;
  Character* c = nullptr;
  CharacterModel* model = nullptr;
  int girl = 0;
};

using ForestCutScenes = CutScenes<EnvType::Forest>;
using MineCutScenes = CutScenes<EnvType::Mine>;

TEST_F(ForestCutScenes, TheSceneSetsEveryDirectorAndTheCamerasTheySwitch) {
  for (const char* name :
       {"PH_strat", "PH_end", "Hua_strat_Forest", "Hua_end_Forest", "HillInto", "HillInto_women",
        "HillEnd", "HillEnd_women", "FallInto", "FallInto_women", "FallEnd", "FallEnd_women"}) {
    EXPECT_FALSE(ctl->IsPlaying(name)) << name;
  }
  for (auto* d : {&ctl->PH_strat, &ctl->PH_end, &ctl->Hua_strat_Forest, &ctl->Hua_end_Forest,
                  &ctl->HillInto, &ctl->HillInto_women, &ctl->HillEnd, &ctl->HillEnd_women,
                  &ctl->FallInto, &ctl->FallInto_women, &ctl->FallEnd, &ctl->FallEnd_women}) {
    ASSERT_TRUE(d->Get());
    ASSERT_TRUE((*d)->playableAsset()) << (*d)->gameObject()->Name();
    EXPECT_GE((*d)->duration(), 1.0) << (*d)->gameObject()->Name();
  }
  ASSERT_NE(Second(), nullptr);
  EXPECT_TRUE(ctl->otherCam->transform()->Find("Car_skin"));
  EXPECT_TRUE(MainView());
  EXPECT_EQ(log->Errors(), 0);
}

// Each ride's cut-scene: the women's version for a female runner, and a second ask while
// either version plays neither restarts it nor starts the other one.
TEST_F(ForestCutScenes, RideCutScenesPickTheWomensVersionAndNeverRestartWhilePlaying) {
  struct Case {
    const char* op;
    TimeLineCtl::Director TimeLineCtl::*male;
    TimeLineCtl::Director TimeLineCtl::*female;
  };
  const Case cases[] = {
      {"Director_HillInto_start", &TimeLineCtl::HillInto, &TimeLineCtl::HillInto_women},
      {"Director_FallInto_start", &TimeLineCtl::FallInto, &TimeLineCtl::FallInto_women},
      {"Director_HillEnd_start", &TimeLineCtl::HillEnd, &TimeLineCtl::HillEnd_women},
      {"Director_FallEnd_start", &TimeLineCtl::FallEnd, &TimeLineCtl::FallEnd_women}};
  for (const Case& k : cases)
    for (int female : {0, 1}) {
      SCOPED_TRACE(std::string(k.op) + (female ? " female" : " male"));
      ctl->ResetTimeLine();
      model->IsGirl = female;
      PlayableDirector* want = (ctl->*(female ? k.female : k.male)).Get();
      PlayableDirector* other = (ctl->*(female ? k.male : k.female)).Get();
      RunHooks::Instance().PlayCutScene(k.op);
      EXPECT_EQ(want->state(), PlayState::Playing);
      EXPECT_EQ(other->state(), PlayState::Stopped);
      Step(30);
      double at = want->time;
      EXPECT_GT(at, 0.4);
      // Asked again, also after the runner's look changed: nothing starts over.
      RunHooks::Instance().PlayCutScene(k.op);
      model->IsGirl = 1 - female;
      RunHooks::Instance().PlayCutScene(k.op);
      EXPECT_DOUBLE_EQ(want->time, at);
      EXPECT_EQ(other->state(), PlayState::Stopped);
      EXPECT_FALSE(ctl->otherCam->transform()->Find("Car_skin")->gameObject()->ActiveSelf());
    }
}

TEST_F(ForestCutScenes, TheForestSectionPlaysOnlyWhenTheFirstEnvironmentIsTheForest) {
  TrackController* track = TrackController::Instance();
  ASSERT_NE(track, nullptr);
  EnvType was = track->firstEnvType;
  track->firstEnvType = EnvType::Mine;
  ::Running::MoveOutCtl() = false;
  ctl->Director_Hua_start();
  EXPECT_FALSE(ctl->IsPlaying("Hua_strat_Forest"));
  EXPECT_FALSE(::Running::MoveOutCtl());
  ::Running::MoveOutCtl() = true;
  ctl->Director_Hua_end();
  EXPECT_FALSE(ctl->IsPlaying("Hua_end_Forest"));
  EXPECT_TRUE(::Running::MoveOutCtl()) << "the Mine leaves the flag alone";

  track->firstEnvType = EnvType::Forest;
  ::Running::MoveOutCtl() = false;
  ctl->Director_Hua_start();
  EXPECT_TRUE(ctl->IsPlaying("Hua_strat_Forest"));
  EXPECT_TRUE(::Running::MoveOutCtl());
  Step(2);
  EXPECT_FALSE(Main()->enabled());
  EXPECT_TRUE(Second()->enabled()) << "the section is seen through the secondary camera";
  Step(120);
  EXPECT_TRUE(ctl->IsPlaying("Hua_strat_Forest")) << "held until the section ends";
  EXPECT_TRUE(Second()->enabled());
  ctl->Director_Hua_end();
  EXPECT_FALSE(::Running::MoveOutCtl());
  EXPECT_FALSE(ctl->IsPlaying("Hua_strat_Forest"));
  EXPECT_TRUE(ctl->IsPlaying("Hua_end_Forest"));
  Step(90);
  EXPECT_FALSE(ctl->IsPlaying("Hua_end_Forest"));
  EXPECT_TRUE(MainView());
  track->firstEnvType = was;
}

// The single chain through the runner rendering: entering holds the secondary camera, a second
// entry does not restart it, leaving plays the end and hands back to the game camera.
TEST_F(ForestCutScenes, TheSingleChainSectionFollowsTheRunnerRendering) {
  CharacterRendering* r = CharacterRendering::Instance();
  ASSERT_NE(r, nullptr);
  r->ChangeToSingleChain(true);
  Step(20);
  double at = ctl->PH_strat->time;
  r->ChangeToSingleChain(true);
  EXPECT_DOUBLE_EQ(ctl->PH_strat->time, at);
  EXPECT_FALSE(Main()->enabled());
  r->ChangeToSingleChain(false);
  EXPECT_TRUE(ctl->IsPlaying("PH_end"));
  Step(90);
  EXPECT_TRUE(MainView());
}

// A fall ride's held view ends with the way out: a later section's cut-scene frames the runner
// exactly as it does in a run without the ride (left playing, the hold pinned the secondary
// camera's height and distance to the ride's pose).
TEST_F(ForestCutScenes, AHillRidesHeldViewEndsWithTheWayOut) {
  CharacterRendering* r = CharacterRendering::Instance();
  ASSERT_NE(r, nullptr);
  auto chainPose = [&] {
    r->ChangeToSingleChain(true);
    Step(40);
    engine::Vector3 at = Second()->transform()->LocalPosition();
    r->ChangeToSingleChain(false);
    Step(90);
    return at;
  };
  engine::Vector3 plain = chainPose();
  EXPECT_TRUE(MainView());

  c->InHill = c->InHillbyFall = true;
  ctl->SetOtherCam(true);
  ctl->SetOtherCam(false);
  Step(5);
  engine::Vector3 held = Second()->transform()->LocalPosition();
  EXPECT_GT((held - plain).Magnitude(), 1.0f) << "the ride's view is its own";
  c->InHill = c->InHillbyFall = false;
  ctl->SetOtherCam(true);
  ctl->SetOtherCam(false);
  EXPECT_TRUE(MainView());
  EXPECT_FLOAT_EQ(Second()->transform()->LocalPosition().Magnitude(), 0.0f);

  engine::Vector3 after = chainPose();
  EXPECT_NEAR((after - plain).Magnitude(), 0.0f, 0.01f);
  EXPECT_TRUE(MainView());
}

// The three ways the other camera closes, after it opened for a ride.
TEST_F(ForestCutScenes, TheOtherCameraClosesForTheMineTheHillAndTheWayOut) {
  int tips = 0;
  Listen(ctl->OnTramcarTutorial, [&] { ++tips; });
  engine::CapsuleCollider* body = c->characterCollider.Get();
  ASSERT_NE(body, nullptr);

  // In the mine, lean tip already shown: no tip; the view comes back, the body stays off (the
  // cart carries the runner), the cut-scene flag clears.
  c->InMine = c->InMineTimeline = true;
  ctl->SetOtherCam(true);
  EXPECT_TRUE(ctl->otherCam->ActiveSelf());
  EXPECT_FALSE(Main()->enabled());
  EXPECT_FALSE(Second()->enabled());
  EXPECT_FALSE(Shadow());
  ctl->SetOtherCam(false);
  EXPECT_EQ(tips, 0);
  EXPECT_TRUE(MainView());
  EXPECT_FALSE(body->enabled());
  EXPECT_FALSE(c->InMineTimeline);
  EXPECT_TRUE(Shadow());
  // Not shown yet: the tip is asked for.
  PlayerInfo::Instance().hasLeanTutorial(false);
  ctl->SetOtherCam(true);
  ctl->SetOtherCam(false);
  EXPECT_EQ(tips, 1);
  c->InMine = false;

  // A hill ride entered by a fall: the secondary camera takes the held view with the wide lens,
  // the spray and the hand particles are on, the shadow stays off until the reset.
  c->InHill = c->InHillbyFall = true;
  ctl->SetOtherCam(true);
  ctl->SetOtherCam(false);
  EXPECT_FALSE(Main()->enabled());
  EXPECT_TRUE(Second()->enabled());
  EXPECT_NEAR(Second()->fieldOfView, 71.11f, 0.01f);
  EXPECT_TRUE(body->enabled());
  EXPECT_TRUE(Spray());
  if (model->LeftHandPS) EXPECT_TRUE(model->LeftHandPS->ActiveSelf());
  EXPECT_FALSE(Shadow());
  Step(5);
  EXPECT_TRUE(Second()->enabled()) << "inside the ride the held view stays";
  EXPECT_FALSE(Shadow());

  // Leaving the ride: the game camera again, shadow on; the spray stays until the reset.
  c->InHill = c->InHillbyFall = false;
  ctl->SetOtherCam(true);
  EXPECT_FALSE(Spray());
  ctl->SetOtherCam(false);
  EXPECT_TRUE(MainView());
  EXPECT_TRUE(Shadow());
  ctl->ResetTimeLine();
  EXPECT_FALSE(Spray());
  EXPECT_TRUE(MainView());
  EXPECT_EQ(tips, 1);
}

// Whatever ends a cut-scene early, the player gets the game view back.
TEST_F(ForestCutScenes, APauseAResetOrLeavingTheSceneDuringACutSceneRestoresTheView) {
  Game* g = game;
  TimeLineCtl* t = ctl;
  struct Case {
    const char* what;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"pause", [g] { g->TriggerPause(true); }},
      {"reset", [] { RunHooks::Instance().resetTimeLine(); }},
      {"controller gone", [t] { t->gameObject()->SetActive(false); }},
      // Stopped early: the section's start without its end ever playing, a ride's part-way.
      {"stopped early",
       [t] {
         for (auto* d : {&t->PH_strat, &t->FallInto, &t->FallInto_women}) (*d)->Stop();
       }},
  };
  for (const Case& k : cases)
    for (const char* op : {"Director_FallInto_start", "Director_PH_start"}) {
      SCOPED_TRACE(std::string(k.what) + " during " + op);
      RunHooks::Instance().PlayCutScene(op);
      Step(10);
      ASSERT_FALSE(Main()->enabled());
      k.end();
      Step(2);
      EXPECT_TRUE(Main()->enabled());
      EXPECT_FALSE(Second()->enabled());
      EXPECT_FALSE(ctl->otherCam->ActiveSelf());
      EXPECT_FALSE(ctl->AnyPlaying());
      game->TriggerPause(false);
      ctl->gameObject()->SetActive(true);
      ctl->ResetTimeLine();
    }
}

TEST_F(ForestCutScenes, TheTimelineSoundIsSilentWhileTheGameSoundIsOff) {
  engine::GameObject* audio = ctl->FallInto->transform()->Find("Audio")->gameObject();
  auto* src = audio->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(src && audio->GetComponent<TimeLineAudioCtrl>());
  int was = AudioPlayer::SoundWorld;
  AudioPlayer::SoundWorld = 0;
  ctl->Director_FallInto_start();
  Step(2);
  EXPECT_TRUE(audio->ActiveSelf()) << "the timeline shows its sound object";
  EXPECT_EQ(src->volume, 0.0f);
  AudioPlayer::SoundWorld = 1;  // switched during the cut-scene
  Step(1);
  EXPECT_EQ(src->volume, 1.0f);
  AudioPlayer::SoundWorld = 0;
  Step(1);
  EXPECT_EQ(src->volume, 0.0f);
  AudioPlayer::SoundWorld = was;
}

// The mine entrance's trigger: only the runner's body, only the ToMineStart type.
TEST_F(ForestCutScenes, OnlyTheRunnerStartsTheMineEntranceAndOnlyForToMineStart) {
  int carts = 0;
  RunHooks::Instance().startTramcar = [&] { ++carts; };
  engine::GameObject* entrance = engine::Resources::Instantiate("Prefabs/Track/MineCartEntrance");
  ASSERT_NE(entrance, nullptr);
  auto* trigger = entrance->transform()->Find("ToMineStart")->GetComponent<TriggerEventTimeLine>();
  ASSERT_NE(trigger, nullptr);
  ASSERT_NE(trigger->director.Get(), nullptr);
  engine::GameObject* other = engine::GameObject::Create("Coin");
  other->SetTag("Untagged");
  auto* otherCol = other->AddComponent<engine::BoxCollider>();
  engine::Collider* body = c->characterCollider.Get();
  struct Case {
    TimeLinetriggerEvent type;
    engine::Collider* by;
    bool starts;
  };
  const Case cases[] = {{TimeLinetriggerEvent::NONE, body, false},
                        {TimeLinetriggerEvent::ToMineTrackStart, body, false},
                        {TimeLinetriggerEvent::ToMineStart, otherCol, false},
                        {TimeLinetriggerEvent::ToMineStart, body, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(engine::EnumName(k.type) + " by " + k.by->gameObject()->Name());
    carts = 0;
    c->InMine = c->InMineTimeline = false;
    trigger->triggertype = k.type;
    trigger->OnTriggerEnter(*k.by);
    EXPECT_EQ(carts, k.starts ? 1 : 0);
    EXPECT_EQ(c->InMine, k.starts);
    EXPECT_EQ(c->InMineTimeline, k.starts);
    EXPECT_EQ(trigger->director->state(), k.starts ? PlayState::Playing : PlayState::Stopped);
  }
  // The run's reset ends the entrance's own cut-scene as well.
  Step(2);
  EXPECT_FALSE(Main()->enabled());
  RunHooks::Instance().resetTimeLine();
  EXPECT_EQ(trigger->director->state(), PlayState::Stopped);
  EXPECT_TRUE(MainView());
  // A ride already running is not started twice.
  RunHooks::Instance().tramcarActive = [] { return true; };
  trigger->OnTriggerEnter(*body);
  EXPECT_EQ(carts, 1);
  RunHooks::Instance().tramcarActive = nullptr;
  RunHooks::Instance().startTramcar = nullptr;
  engine::Destroy(entrance);
  engine::Destroy(other);
  Step(2);
  EXPECT_TRUE(MainView()) << "the entrance's cut-scene went with its piece";
}

TEST_F(ForestCutScenes, LeavingAWallRunHandsTheSwipesBack) {
  WallWalking* wall = WallWalking::Instance();
  ASSERT_NE(wall, nullptr);
  Tutorial::TutorialOutCtl() = true;
  wall->OnJumpAheadStart.Invoke(SwipeDir::Left);
  EXPECT_TRUE(Tutorial::TutorialOutCtl());
  wall->OnLeaveWall.Invoke(SwipeDir::Left);
  EXPECT_FALSE(Tutorial::TutorialOutCtl());
}

// ------------------------------------------------------------------ through a Mine run

// An offscreen picture of the 3D view the world draws now (rows top to bottom); the screens'
// camera is left out, as no screen drives this run.
bool Picture(const std::string& path, std::vector<uint8_t>& rgba, int& w, int& h,
             std::string& skip) {
#if defined(__SANITIZE_ADDRESS__)
  // The GL driver keeps a few allocations until exit that the leak checker cannot attribute.
  __lsan::ScopedDisabler driverAllocations;
#endif
  engine::gl::GlWindow::Options o;
  o.width = 540;
  o.height = 960;
  o.visible = false;
  o.resizable = false;
  o.vsync = false;
  o.allowOffscreen = true;
  std::string error;
  auto window = engine::gl::GlWindow::Create(o, error);
  if (!window) {
    skip = "no OpenGL context: " + error;
    return false;
  }
  window->DrawableSize(w, h);
  engine::gl::GlRenderer renderer;
  if (!renderer.Ok()) {
    skip = renderer.Error();
    return false;
  }
  engine::GameObject* ui = engine::GameObject::Find("UICamera");
  if (ui) ui->SetActive(false);
  engine::RenderFrame f;
  engine::FrameBuilder::Build(f, w, h);
  renderer.Draw(f);
  if (ui) ui->SetActive(true);
  if (!renderer.ReadPixels(w, h, rgba)) return false;
  return engine::WritePngFile(path, w, h, 4, rgba.data(), error);
}

TEST_F(MineCutScenes, TheMineEntranceCutScenePlaysThroughARunAndHandsBack) {
  Running(false);
  int carts = 0, tips = 0;
  RunHooks::Instance().startTramcar = [&] { ++carts; };
  Listen(ctl->OnTramcarTutorial, [&] { ++tips; });
  PlayerInfo::Instance().hasLeanTutorial(false);
  // The entrance laid into the piece the runner is on, 30 ahead of it.
  TrackPiece* piece = c->characterMoveForward()->OnTrackPiece();
  ASSERT_NE(piece, nullptr);
  engine::Vector3 local = piece->transform()->InverseTransformPoint(c->transform()->Position());
  engine::GameObject* ground =
      engine::Resources::Instantiate("Prefabs/Track/MineCartEntrance", piece->transform());
  ASSERT_NE(ground, nullptr);
  ground->transform()->SetLocalPosition({0, 0, local.z - 10});
  ASSERT_EQ(piece->transform()->Find("Ground/ToMineCamPlace"),
            ground->transform()->Find("ToMineCamPlace"));

  int frames = 0;
  while (!c->InMineTimeline && frames++ < 120) Step();
  ASSERT_TRUE(c->InMineTimeline) << "the runner ran into the entrance";
  EXPECT_EQ(carts, 1);
  // The ride would hold the runner at the cart while the cut-scene plays.
  game->SetToMine(true);
  Step(2);
  EXPECT_TRUE(ctl->otherCam->ActiveSelf());
  EXPECT_FALSE(Main()->enabled());
  engine::Vector3 at = ground->transform()->Find("ToMineCamPlace")->Position();
  EXPECT_LT((ctl->otherCam->transform()->Position() - at).Magnitude(), 0.01f);
  Step(80);  // half-way through the three seconds

  std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
  engine::Files::CreateDirectories(keep);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  std::string skip;
  if (Picture(keep + "/cutscene_mine.png", rgba, w, h, skip)) {
    // The other camera's view of the gallery: many colours, not one blank fill.
    std::set<int> colours;
    for (int y = 0; y < h; y += h / 24)
      for (int x = 0; x < w; x += w / 16) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        colours.insert((p[0] / 16) << 8 | (p[1] / 16) << 4 | (p[2] / 16));
      }
    EXPECT_GT(colours.size(), 10u);
  } else if (!skip.empty()) {
    std::cout << "no picture: " << skip << "\n";
  }

  Step(120);
  EXPECT_FALSE(ctl->AnyPlaying());
  EXPECT_TRUE(MainView());
  EXPECT_EQ(tips, 1) << "the lean tip is due";
  EXPECT_FALSE(c->InMineTimeline);
  EXPECT_EQ(log->Errors(), 0);
  RunHooks::Instance().startTramcar = nullptr;
  engine::Destroy(ground);
  c->characterCollider->SetEnabled(true);
}

}  // namespace
