// The runner's look: the figure of the chosen character and outfit, the clips each run event
// plays (through a recording stand-in for the clip animation), the body type's clip tables,
// the effects of power-ups and hits, the heads for the menus, and the movement sounds.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "src/app/AudioPlayer.h"
#include "src/meta/UIModelController.h"
#include "src/pickups/IPickup.h"
#include "src/pickups/PowerupModifiers.h"
#include "src/profile/CharacterThemes.h"
#include "src/run/CharacterCustomization.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterModelSample.h"
#include "src/run/CharacterRendering.h"
#include "src/run/CharacterRenderingEffects.h"
#include "src/run/Flypack.h"
#include "src/run/Sprint.h"
#include "tests/run/SharedRun.h"

namespace runner_look_test {
namespace {

using C = Character;
using CT = Characters::CharacterType;

struct Call {
  std::string op, clip;
  float fade;
};

// Records the clip calls instead of playing them; knows every clip name.
class RecordingClips : public CharacterRendering::ClipPlayer {
 public:
  explicit RecordingClips(std::vector<Call>* calls) : calls_(calls) {}
  bool Has(const std::string&) override { return true; }
  void Play(const std::string& c) override { calls_->push_back({"play", c, 0}); }
  void CrossFade(const std::string& c, float f) override { calls_->push_back({"fade", c, f}); }
  void CrossFadeQueued(const std::string& c, float f) override {
    calls_->push_back({"queue", c, f});
  }

 private:
  std::vector<Call>* calls_;
};

class RunnerLookTest : public run_test::SharedRun<> {
 protected:
  void SetUp() override {
    SharedRun::SetUp();
    if (CharacterThemes::characterCustomThemes().Size() == 0) CharacterThemes::LoadFile();
    rendering = CharacterRendering::Instance();
    ASSERT_NE(rendering, nullptr);
    model = rendering->CharacterModel();
    ASSERT_NE(model, nullptr);
    effects = rendering->CharacterRenderingEffects();
    ASSERT_NE(effects, nullptr);
  }
  void TearDown() override {
    rendering->SetClipPlayer(nullptr);
    UIModelController::SelectCharacterForPlay(CT::slick, 0);
    SharedRun::TearDown();
  }
  void Record() {
    calls.clear();
    rendering->SetClipPlayer(std::make_unique<RecordingClips>(&calls));
  }
  std::string Calls() const {
    std::string s;
    for (const Call& c : calls) s += c.op + " " + c.clip + " " + std::to_string(c.fade).substr(0, 4) + "; ";
    return s;
  }
  // The model parts shown now under the head.
  int ShownParts(const std::string& prefix) const {
    int n = 0;
    for (engine::Renderer* r : model->gameObject()->GetComponentsInChildren<engine::Renderer>(false))
      if (r->gameObject()->Name().rfind(prefix, 0) == 0) ++n;
    return n;
  }

  CharacterRendering* rendering = nullptr;
  CharacterModel* model = nullptr;
  CharacterRenderingEffects* effects = nullptr;
  std::vector<Call> calls;
};

TEST_F(RunnerLookTest, TheSelectedCharacterIsTheOneThatRuns) {
  struct Case {
    CT type;
    int outfit;
    const char* name;
    int girl;
  } cases[] = {{CT::Caesar, 2, "Caesar", 0}, {CT::Pia, 1, "Pia", 1}};
  for (const Case& c : cases) {
    game->StartTopMenu();
    Step(2);
    UIModelController::SelectCharacterForPlay(c.type, c.outfit);
    Running();
    Step(30);
    EXPECT_EQ(model->ShownName(), c.name);
    EXPECT_EQ(model->ShownTheme(), c.outfit);
    EXPECT_EQ(model->IsGirl, c.girl);
    EXPECT_GT(ShownParts(std::string(c.name) + "_"), 10) << c.name;
    EXPECT_EQ(ShownParts(c.type == CT::Caesar ? "Pia_" : "Caesar_"), 0);
    EXPECT_EQ(ShownParts("slick_"), 0);
  }
}

TEST_F(RunnerLookTest, OutfitRulesAndTheDefaultFigure) {
  // Every character and outfit of the tables has its figure; outfits differ in colour or parts.
  CharacterCustomization* custom = model->GetComponent<CharacterCustomization>();
  ASSERT_NE(custom, nullptr);
  ASSERT_EQ(custom->Customs.size(), 15u);
  for (int k = 0; k < 15; ++k) {
    std::string name = CharacterModelName(static_cast<CT>(k));
    ASSERT_TRUE(custom->Has(name)) << name;
  }
  model->ChangeCharacterModel("frank", 1);
  EXPECT_EQ(model->ShownName(), "frank");
  EXPECT_GT(ShownParts("frank_nemes"), 0) << "the pharaoh outfit's headdress";
  EXPECT_EQ(ShownParts("frank_beanie"), 0);
  model->ChangeCharacterModel("frank", 0);
  EXPECT_EQ(ShownParts("frank_nemes"), 0);
  EXPECT_GT(ShownParts("frank_beanie"), 0);
  EXPECT_EQ(log->Errors(), 0);

  // A name or an outfit with no figure falls back to the default figure, once logged each.
  struct Bad {
    const char* name;
    int outfit;
  } bad[] = {{"nobody", 0}, {"spike", 7}, {"darcy", -1}};
  for (const Bad& b : bad) {
    int before = log->Errors();
    model->ChangeCharacterModel(b.name, b.outfit);
    EXPECT_EQ(model->ShownName(), "slick") << b.name;
    EXPECT_EQ(model->ShownTheme(), 0);
    EXPECT_EQ(model->IsGirl, 0);
    EXPECT_GT(ShownParts("slick_"), 10);
    EXPECT_EQ(log->Errors(), before + 1);
  }
}

TEST_F(RunnerLookTest, SkinIndexPastTheSkinsHidesTheSetAndKeepsMaterials) {
  CharacterCustomization* custom = model->GetComponent<CharacterCustomization>();
  CustomizeControl* set = custom->Customs[0].customSets.Get();
  ASSERT_NE(set, nullptr);
  auto before = set->body->sharedMaterial();
  set->ChangeSkin(static_cast<int>(set->Skins.size()));
  EXPECT_EQ(ShownParts("slick_"), 0);
  EXPECT_EQ(set->body->sharedMaterial(), before);
  // The blink lays a second material once and takes it off once.
  set->ChangeSkin(0);
  auto flash = rendering->MaterialTmp();
  ASSERT_NE(flash, nullptr);
  set->Flash(flash, true);
  set->Flash(flash, true);
  EXPECT_EQ(set->body->sharedMaterials().size(), 2u);
  set->Flash(flash, false);
  set->Flash(flash, false);
  EXPECT_EQ(set->body->sharedMaterials().size(), 1u);
}

TEST_F(RunnerLookTest, ClipsPerRunnerEvent) {
  Running();
  Step(20);
  Record();
  // A jump cross-fades one of the jump clips.
  character->OnJump();
  ASSERT_EQ(calls.size(), 1u) << Calls();
  EXPECT_EQ(calls[0].op, "fade");
  EXPECT_TRUE(calls[0].clip.rfind("jump", 0) == 0) << Calls();
  EXPECT_FLOAT_EQ(calls[0].fade, 0.15f);

  // A lane change in the air plays no dodge and queues the run at once.
  calls.clear();
  character->IsGrounded.Value(false);
  character->OnChangeTrack(C::OnChangeTrackDirection::Left);
  character->IsGrounded.Value(true);
  EXPECT_EQ(Calls(), "queue run 0.02; ");
  // On the ground it dodges first.
  calls.clear();
  character->OnChangeTrack(C::OnChangeTrackDirection::Right);
  EXPECT_EQ(Calls(), "fade dodgeRight 0.02; queue run 0.02; ");

  // A second stumble while stumbling plays the first hit and logs the error text.
  calls.clear();
  character->IsStumbling = true;
  character->OnStumble(C::StumbleType::Normal, C::StumbleHorizontalHit::Left,
                       C::StumbleVerticalHit::Upper, "blocker");
  character->IsStumbling = false;
  EXPECT_EQ(Calls(), "play hitMid 0.00; ");
  EXPECT_TRUE(log->Contains(" this.Play(animations.HitLower"));

  // Turns fade their clip and queue the run.
  calls.clear();
  character->OnTurn(true);
  EXPECT_EQ(Calls(), "fade turnLeft 0.30; queue run 0.30; ");
}

TEST_F(RunnerLookTest, TheRobberAttackPoseNeedsTheFieldAndARobberInTheLaneEntered) {
  Running();
  Step(20);
  Record();
  struct Case {
    bool field;
    std::vector<int> robbers;
    int lane;
    bool right, girl;
    const char* calls;
  } cases[] = {
      {true, {2}, 2, true, false, "fade right_attack_ready 0.02; "},
      {true, {0, 2}, 0, false, true, "fade left_attack_ready_nv 0.02; "},
      {true, {0}, 2, true, false, "fade dodgeRight 0.02; queue run 0.02; "},   // robber elsewhere
      {false, {2}, 2, true, false, "fade dodgeRight 0.02; queue run 0.02; "},  // out of its field
  };
  for (const Case& c : cases) {
    calls.clear();
    character->InAttackField = c.field;
    CharacterRendering::RobberInRoad() = c.robbers;
    CharacterRendering::CharWillInRoad() = c.lane;
    model->IsGirl = c.girl;
    character->OnChangeTrack(c.right ? C::OnChangeTrackDirection::Right
                                     : C::OnChangeTrackDirection::Left);
    EXPECT_EQ(Calls(), c.calls) << c.lane;
  }
  // The robber passed: the attack run toward the pose's side, or the plain run.
  model->IsGirl = 0;
  character->InAttackField = false;
  CharacterRendering::RobberInRoad().clear();
  calls.clear();
  rendering->PlayRun(false);
  EXPECT_EQ(Calls(), "fade left_attack_run 0.02; ");
  EXPECT_EQ(character->RobberMoveDir, -1);
  calls.clear();
  rendering->PlayRun(true);
  EXPECT_EQ(Calls(), "fade run 0.20; ");
  // A lane change writes the lane it goes to.
  int from = character->TrackIndexTarget;
  character->ChangeTrack(from < 2 ? 1 : -1, 0.1f);
  EXPECT_EQ(CharacterRendering::CharWillInRoad(), from < 2 ? from + 1 : from - 1);
  character->RobberMoveDir = 0;
}

TEST_F(RunnerLookTest, ARollEndsWithItsClip) {
  Running();
  Step(20);
  character->OnRoll();
  EXPECT_TRUE(rendering->isRolling);
  Seconds(0.4);
  EXPECT_TRUE(rendering->isRolling) << "the roll clip lasts 0.7 s";
  Seconds(0.5);
  EXPECT_FALSE(rendering->isRolling);
}

TEST_F(RunnerLookTest, ClipTablesFollowTheBodyTypeAndTheFlypack) {
  Running();
  Step(10);
  Record();
  struct Case {
    CT type;
    const char* run;
    const char* roll;
  } cases[] = {{CT::spike, "run", "roll"}, {CT::Anna, "run_nv", "roll_nv"}};
  for (const Case& c : cases) {
    UIModelController::SelectCharacterForPlay(c.type, 0);
    calls.clear();
    character->OnTutorialStartFromCheckPoint();
    EXPECT_EQ(Calls(), std::string("play ") + c.run + " 0.00; ");
    EXPECT_EQ(CharacterRendering::Animations::Pick(rendering->Current().ROLL), c.roll);
  }
  // The flypack swaps the run for its own clip; the end of the flight brings the list back.
  rendering->OnSwitchToFlypack();
  EXPECT_EQ(CharacterRendering::Animations::Pick(rendering->Current().RUN), "fly_run");
  rendering->FlypackOnStop();
  EXPECT_EQ(CharacterRendering::Animations::Pick(rendering->Current().RUN), "run_nv");
  // An empty list never plays a name.
  EXPECT_EQ(CharacterRendering::Animations::Pick({}), "");
}

// A flight: the flypack comes out with its wings folded and they open into the flight's beat;
// a lane change in the air queues the beat again on the wings; the speed stripes, their rush and
// the scrolling clouds show from the level flight on and go before the landing; the wings fold
// as the flight ends and the flypack goes when the runner touches ground, or at the menu.
TEST_F(RunnerLookTest, AFlightWearsTheFlypackWithItsWingsAndShowsItsStripes) {
  Running();
  Step(10);
  engine::Animation* wings = rendering->wingAnimation.Get();
  ASSERT_NE(wings, nullptr);
  EXPECT_FALSE(rendering->WingsShown()) << "no flypack on a runner that does not fly";
  SpeedStripes* stripes = effects->GetComponentInChildren<SpeedStripes>(true);
  ASSERT_NE(stripes, nullptr);
  engine::Renderer* lines = stripes->_renderer.Get();
  ASSERT_NE(lines, nullptr);
  JetPackCloud* cloud = stripes->GetComponentInChildren<JetPackCloud>(true);
  ASSERT_NE(cloud, nullptr);
  auto* cloudLook = cloud->GetComponent<engine::Renderer>();
  engine::Transform* tip = wings->transform()->Find("WingL/Feather2");
  engine::Transform* pivot = wings->transform()->Find("WingL");
  ASSERT_TRUE(tip && pivot);

  Flypack* flypack = game->Jetpack();
  game->StartFlypack();
  Step(1);
  EXPECT_TRUE(rendering->WingsShown());
  EXPECT_LT(tip->Position().y, pivot->Position().y - 3) << "the wings come out folded";
  EXPECT_FALSE(lines->enabled()) << "no stripes in the climb";
  Seconds(0.5);
  EXPECT_TRUE(wings->IsPlaying("fly_run"));
  EXPECT_GT(wings->State("fly_run")->weight, 0.99f);
  EXPECT_GT(tip->Position().y, pivot->Position().y - 2.5f) << "the wings spread";

  Seconds(1.3);  // past the climb
  EXPECT_TRUE(lines->enabled());
  EXPECT_TRUE(stripes->_animator->ActiveInHierarchy());
  EXPECT_TRUE(cloudLook->enabled() && cloud->gameObject()->ActiveInHierarchy());
  float offset = cloudLook->sharedMaterial()->mainTextureOffset.x;
  Seconds(0.6);
  engine::Color tint = lines->sharedMaterial()->GetColor("_TintColor");
  engine::Color main = lines->sharedMaterial()->GetColor("_MainColor");
  EXPECT_NEAR(main.r, tint.r, 1e-3) << "faded in";
  EXPECT_NEAR(cloudLook->sharedMaterial()->mainTextureOffset.x, std::fmod(offset + 0.3f, 1.0f),
              0.02f);

  // A lane change in the air: no dodge (airborne), the beat queued again on the wings.
  std::vector<Call> wingCalls;
  Record();
  rendering->SetWingPlayer(std::make_unique<RecordingClips>(&wingCalls));
  character->ChangeTrack(1, 0.2f);
  EXPECT_EQ(Calls(), "queue fly_run 0.02; ");
  ASSERT_EQ(wingCalls.size(), 1u);
  EXPECT_EQ(wingCalls[0].op + " " + wingCalls[0].clip, "queue fly_run");
  EXPECT_FLOAT_EQ(wingCalls[0].fade, 0.4f);
  rendering->SetWingPlayer(nullptr);
  rendering->SetClipPlayer(nullptr);

  // The landing: stripes gone, wings folding on the way down, the flypack gone on the ground.
  flypack->extendedFlyDuration = 0.01f;
  Step(2);
  EXPECT_FALSE(flypack->isActive);
  EXPECT_FALSE(lines->enabled());
  EXPECT_FALSE(stripes->_animator->ActiveInHierarchy());
  EXPECT_TRUE(rendering->WingsShown());
  Seconds(0.4);
  EXPECT_LT(tip->Position().y, pivot->Position().y - 3) << "folded for the drop";
  for (int i = 0; i < 600 && !character->IsGrounded.Value(); ++i) Step();
  ASSERT_TRUE(character->IsGrounded.Value());
  EXPECT_FALSE(rendering->WingsShown());

  // Leaving mid-flight for the menu takes the flypack and the stripes away at once.
  game->StartFlypack();
  Seconds(2);
  ASSERT_TRUE(rendering->WingsShown() && lines->enabled());
  game->StartTopMenu();
  Step(3);
  EXPECT_FALSE(rendering->WingsShown());
  EXPECT_FALSE(lines->enabled());
}

TEST_F(RunnerLookTest, PowerupAndHitEffectsStartAndStop) {
  Running();
  Step(10);
  PowerupLook& look = PowerupLook::Instance();
  struct Case {
    const char* what;
    std::function<void(bool)> toggle;
    engine::Ref<engine::Transform> fx;
  } cases[] = {
      {"magnet", [&](bool on) { look.PlayMagent(on); }, effects->magent},
      {"double score", [&](bool on) { look.PlayDoubleScore(on); }, effects->doubleScore},
      {"shield", [&](bool on) { on ? look.PlayShield() : look.DisplayShield(); }, effects->shield},
      {"stars", [&](bool on) { on ? rendering->PlayStumble() : character->OnStopStumble(); },
       effects->stumble},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(CharacterRenderingEffects::Showing(c.fx)) << c.what;
    c.toggle(true);
    Step(5);
    EXPECT_TRUE(CharacterRenderingEffects::Showing(c.fx)) << c.what;
    c.toggle(false);
    EXPECT_FALSE(CharacterRenderingEffects::Showing(c.fx)) << c.what;
  }
  // The shield's break bursts; the sprint blinks and trails; all stop at the menu.
  look.PlayShieldCrash();
  Step(2);
  auto shards = effects->shieldCrash->gameObject()->GetComponentsInChildren<engine::ParticleSystem>();
  ASSERT_FALSE(shards.empty());
  EXPECT_GT(shards[0]->particleCount(), 0);
  look.PlayMagent(true);
  rendering->OnSprintStart();
  Step(10);
  EXPECT_TRUE(rendering->isFlashing);
  EXPECT_EQ(model->currentRender->sharedMaterials().size(), 2u) << "the blink material is on";
  // The sprint's trail group: every system out and playing, the wake following the runner.
  ASSERT_TRUE(effects->sprintParticle);
  EXPECT_TRUE(effects->sprintParticle->IsPlaying);
  ASSERT_EQ(effects->sprintParticle->particles.size(), 3u);
  for (auto& p : effects->sprintParticle->particles) {
    EXPECT_TRUE(p->gameObject()->ActiveInHierarchy()) << p->gameObject()->Name();
    EXPECT_TRUE(p->isPlaying()) << p->gameObject()->Name();
  }
  // Its streaks stream past at one and a half times the run's speed, whichever way it faces.
  engine::ParticleSystem* streaks = nullptr;
  for (auto& p : effects->sprintParticle->particles)
    if (p->gameObject()->Name() == "SprintStreaks") streaks = p.Get();
  ASSERT_NE(streaks, nullptr);
  EXPECT_NEAR(streaks->main.startSpeed, -1.5f * game->currentSpeed, 0.05f * game->currentSpeed);
  // The slide sparks play through their section.
  ASSERT_TRUE(effects->huaParticle);
  character->OnEnterRunHua(true);
  EXPECT_TRUE(effects->huaParticle->IsPlaying);
  character->OnEnterRunHua(false);
  EXPECT_FALSE(effects->huaParticle->IsPlaying);
  game->StartTopMenu();
  Step(3);
  EXPECT_FALSE(rendering->isFlashing);
  EXPECT_EQ(model->currentRender->sharedMaterials().size(), 1u);
  EXPECT_FALSE(CharacterRenderingEffects::Showing(effects->magent));
  EXPECT_FALSE(effects->sprintParticle->IsPlaying);
  for (auto& p : effects->sprintParticle->particles) {
    EXPECT_FALSE(p->IsAlive()) << p->gameObject()->Name();
    EXPECT_FALSE(p->gameObject()->ActiveSelf()) << p->gameObject()->Name();
  }
  EXPECT_EQ(shards[0]->particleCount(), 0);
}

// A pause ends the bursts and the power-up flash (nothing frozen mid-air behind the pause
// screen); the shield the runner still holds stays on and is there after the pause.
TEST_F(RunnerLookTest, PauseEndsTheBurstsAndKeepsWhatLasts) {
  Running();
  Step(10);
  PowerupLook& look = PowerupLook::Instance();
  PickupParticles* pickup = character->GetComponentInChildren<PickupParticles>(true);
  ASSERT_TRUE(pickup);
  ASSERT_TRUE(pickup->powerupEffect.target);
  auto* flash = pickup->powerupEffect.target->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_TRUE(flash);
  look.PlayShield();
  look.PlayShieldCrash();
  effects->groundDust->Play();
  pickup->PickedupDefaultPowerUp();
  Step(2);
  auto shards = effects->shieldCrash->gameObject()->GetComponentsInChildren<engine::ParticleSystem>();
  ASSERT_FALSE(shards.empty());
  ASSERT_GT(shards[0]->particleCount(), 0);
  ASSERT_TRUE(flash->enabled());
  game->TriggerPause(true);
  Step(1);
  EXPECT_EQ(shards[0]->particleCount(), 0);
  EXPECT_FALSE(effects->groundDust->IsAlive());
  EXPECT_FALSE(flash->enabled());
  EXPECT_TRUE(CharacterRenderingEffects::Showing(effects->shield));
  game->TriggerPause(false);
  Step(2);
  EXPECT_TRUE(CharacterRenderingEffects::Showing(effects->shield));
  EXPECT_FALSE(flash->enabled()) << "the flash does not come back";
  look.DisplayShield();
}

TEST_F(RunnerLookTest, LandingDustAndShadow) {
  Running();
  Seconds(1);
  ASSERT_GE(character->z, 10);
  character->Jump();
  Step(5);
  EXPECT_FALSE(model->blobShadow->enabled()) << "no shadow while airborne";
  for (int i = 0; i < 120 && !character->IsGrounded.Value(); ++i) Step();
  Step(2);
  EXPECT_TRUE(model->blobShadow->enabled());
  EXPECT_TRUE(effects->groundDust->IsAlive());
}

TEST_F(RunnerLookTest, HeadsAreHeldPerCharacterAndBuiltAgainOnceDestroyed) {
  CharacterModelSampleFactory* factory = CharacterModelSampleFactory::Instance();
  ASSERT_NE(factory, nullptr);
  engine::GameObject* a = factory->BuildCharacterHead(CT::Jack);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(factory->BuildCharacterHead(CT::Jack), a);
  engine::GameObject* b = factory->BuildCharacterHead(CT::Eily);
  EXPECT_NE(b, a);
  EXPECT_EQ(a->GetComponent<CharacterHead>()->shown, CT::Jack);
  int jackParts = 0, others = 0;
  for (engine::Renderer* r : a->GetComponentsInChildren<engine::Renderer>(false))
    (r->gameObject()->Name().rfind("Jack_", 0) == 0 ? jackParts : others)++;
  EXPECT_GT(jackParts, 2);
  EXPECT_EQ(others, 0);
  engine::Destroy(a);
  Step(1);
  engine::GameObject* again = factory->BuildCharacterHead(CT::Jack);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetComponent<CharacterHead>()->shown, CT::Jack);
  engine::Destroy(again);
  engine::Destroy(b);
  Step(1);
}

TEST_F(RunnerLookTest, MovementSoundsByBodyTypeOneStumbleSoundAndNoLandingSoundWhileRolling) {
  engine::GameObject* audioObj = engine::Resources::Instantiate("Prefabs/AudioPlayer");
  ASSERT_NE(audioObj, nullptr);
  Step(1);
  AudioPlayer* audio = AudioPlayer::Instance();
  ASSERT_NE(audio, nullptr);
  int sound = AudioPlayer::SoundWorld;
  AudioPlayer::SoundWorld = 1;
  Running();
  Step(10);
  struct Case {
    CT type;
    const char* jump;
    const char* landing;
    const char* stumble;
  } cases[] = {{CT::slick, "Hr_jump_man", "Hr_landing_man", "Hr_stumble_side_man"},
               {CT::Velanna, "Hr_jump_woman", "Hr_landing_woman", "Hr_stumble_side_woman"}};
  for (const Case& c : cases) {
    UIModelController::SelectCharacterForPlay(c.type, 0);
    audio->StopSound(c.jump);
    character->OnJump();
    EXPECT_TRUE(audio->IsPlaying(c.jump)) << c.jump;
    audio->StopSound(c.landing);
    character->IsRolling = true;
    character->OnLanding(nullptr);
    EXPECT_FALSE(audio->IsPlaying(c.landing)) << "rolling";
    character->IsRolling = false;
    character->OnLanding(nullptr);
    EXPECT_TRUE(audio->IsPlaying(c.landing)) << c.landing;
    // A stumble makes one sound: the runner's own, not a second shared one over it.
    audio->StopSound("Hr_stumble_side");
    audio->StopSound(c.stumble);
    character->HandleStumble(C::StumbleType::Side, C::StumbleHorizontalHit::Left,
                             C::StumbleVerticalHit::Middle, "blocker");
    EXPECT_TRUE(audio->IsPlaying(c.stumble)) << c.stumble;
    EXPECT_FALSE(audio->IsPlaying("Hr_stumble_side"));
    character->StopStumble();
  }
  AudioPlayer::SoundWorld = sound;
  engine::Destroy(audioObj);
  Step(1);
}

}  // namespace
}  // namespace runner_look_test
