// The menu avatars: the idle routine's order by mode, its end on an empty list, the blink, the
// clip decorations (events, prop, weapon by outfit), the banner that dresses as the chosen
// character, the lean blend in the mine cart and the run clip's speed-up, in small fixtures
// and on the real menu stage.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "src/app/start/Wiring.h"
#include "src/meta/CharacterScreenManager.h"
#include "src/meta/UIModelController.h"
#include "src/profile/CharacterThemes.h"
#include "src/run/AvatarAnimations.h"
#include "src/run/AvatarAnimationsAdditions.h"
#include "src/run/AvatarEyeAnimation.h"
#include "src/run/ChangeCharModle.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterRendering.h"
#include "src/run/RunnerAnimation.h"
#include "tests/run/SharedRun.h"
#include "tests/support/WorldFixture.h"

namespace {

using CT = Characters::CharacterType;
using engine::GameObject;

std::shared_ptr<engine::AnimationClip> MakeClip(const std::string& name, float length) {
  auto c = std::make_shared<engine::AnimationClip>(name);
  c->SetLength(length);
  c->frameRate = 30;
  return c;
}

engine::MeshRenderer* AddRenderer(const std::string& name, engine::Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<engine::MeshRenderer>();
}

// An avatar: the animated root and, below it, the body with its idle component and eyes.
class AvatarFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    WireRunScreenHooks();  // the avatar reads the character screen's shown outfit
    root = GameObject::Create("Avatar");
    anim = root->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    GameObject* body = GameObject::Create("Body", root->transform());
    eyes = body->AddComponent<AvatarEyeAnimation>();
    eyes->closedEyes = AddRenderer("Lids", body->transform());
    avatar = body->AddComponent<AvatarAnimations>();
    avatar->startClip = MakeClip("hello", 0.5f);
    avatar->Breath = MakeClip("breath", 0.5f);
    avatar->Celebrate = MakeClip("cheer", 0.5f);
    avatar->Idles = {MakeClip("look", 0.5f)};
    avatar->HighscorePopup = {MakeClip("jump", 0.5f)};
    Step();
  }
  // The clip playing at full weight now, or "".
  std::string Playing() const {
    for (engine::AnimationState* s : anim->States())
      if (s->enabled && s->weight > 0.5f) return s->name();
    return "";
  }
  // The clips played over the frames, each run of the same clip once.
  std::string Sequence(int frames) {
    std::string out, last = Playing();
    out = last;
    for (int i = 0; i < frames; ++i) {
      Step();
      std::string now = Playing();
      if (now != last && !now.empty()) out += " " + now;
      if (!now.empty()) last = now;
    }
    return out;
  }

  GameObject* root = nullptr;
  engine::Animation* anim = nullptr;
  AvatarEyeAnimation* eyes = nullptr;
  AvatarAnimations* avatar = nullptr;
};

TEST_F(AvatarFixture, TheIdleRoutinePlaysEachModeInItsOrder) {
  // 0.5 s clips at 60 frames a second: 30 frames each; breaths repeat two to four times.
  avatar->StartIdleAnimations();
  EXPECT_TRUE(avatar->PlayIdleAnimations);
  EXPECT_TRUE(eyes->IsAnimating());
  std::string seq = Sequence(100);
  EXPECT_EQ(seq.rfind("hello breath look breath", 0), 0u) << seq;
  EXPECT_TRUE(avatar->HasRoutine());

  avatar->StopIdleAnimations();
  for (const char* clip : {"hello", "breath", "look"})
    EXPECT_EQ(anim->State(clip), nullptr) << clip;
  EXPECT_FALSE(eyes->IsAnimating());
  EXPECT_FALSE(avatar->HasRoutine());

  // The high-score celebration opens with the cheer and never breathes.
  avatar->StartHighscoreAnimations();
  seq = Sequence(100);
  EXPECT_EQ(seq, "cheer jump") << seq;
  EXPECT_EQ(anim->State("breath"), nullptr);
  avatar->StopIdleAnimations();
  EXPECT_EQ(anim->State("jump"), nullptr);
}

TEST_F(AvatarFixture, AnEmptyIdleListEndsTheRoutineAfterTheStartAndTheFirstBreath) {
  avatar->Idles.clear();
  avatar->StartIdleAnimations();
  EXPECT_EQ(Sequence(120), "hello breath");
  EXPECT_FALSE(avatar->HasRoutine());
  EXPECT_TRUE(avatar->PlayIdleAnimations);
}

TEST_F(AvatarFixture, APausedAvatarHoldsItsStep) {
  avatar->StartIdleAnimations();
  avatar->Paused = true;
  Step(90);
  EXPECT_EQ(Playing(), "");  // the hello ended; nothing followed it
  avatar->Paused = false;
  Step(32);  // the rest of the hello's wait
  EXPECT_EQ(Playing(), "breath");
}

TEST_F(AvatarFixture, WithoutAnAnimationItLogsAndDoesNothing) {
  GameObject* lone = GameObject::Create("Lone");
  auto* a = lone->AddComponent<AvatarAnimations>();
  a->Idles = {MakeClip("look", 0.5f)};
  a->StartIdleAnimations();
  EXPECT_EQ(log->Count("AvatarAnimations: No animation component for avatar animations"), 1);
  EXPECT_FALSE(a->PlayIdleAnimations);
  EXPECT_FALSE(a->HasRoutine());
  a->StopIdleAnimations();  // harmless
}

TEST_F(AvatarFixture, TheEyesBlinkAfterAWaitFromNowAndAgainLater) {
  engine::Renderer* lids = eyes->closedEyes.Get();
  // Well past the longest wait: the first blink still waits from the start, not from time 0.
  Step(600);
  double now = engine::Time::GameTime();
  eyes->StartAnimatingEyes();
  EXPECT_GE(eyes->waitForBlinkEndTime, now + eyes->blinkWaitTimeMin - 1e-6);
  EXPECT_LE(eyes->waitForBlinkEndTime, now + eyes->blinkWaitTimeMax + 1e-6);
  EXPECT_NEAR(eyes->blinkEndTime - eyes->waitForBlinkEndTime, eyes->blinkTime, 1e-6);
  Step();
  EXPECT_FALSE(lids->gameObject()->ActiveSelf());

  // A blink: shut for blinkTime, then open, and the next one is drawn.
  eyes->ForceBlink();
  Step();
  EXPECT_TRUE(lids->gameObject()->ActiveSelf());
  EXPECT_TRUE(lids->enabled());
  Step(8);
  EXPECT_FALSE(lids->gameObject()->ActiveSelf());
  EXPECT_GT(eyes->waitForBlinkEndTime, engine::Time::GameTime());
  Step(60 * 6);
  int shut = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    Step();
    shut += lids->gameObject()->ActiveSelf();
  }
  EXPECT_GE(shut, 2 * 5) << "blinks go on";

  // Stopped, or hidden with its figure, the eyes are open.
  eyes->ForceBlink();
  Step();
  eyes->StopAnimatingEyes();
  EXPECT_FALSE(lids->gameObject()->ActiveSelf());
  eyes->StartAnimatingEyes();
  eyes->ForceBlink();
  Step();
  eyes->gameObject()->SetActive(false);
  EXPECT_FALSE(lids->gameObject()->ActiveSelf());
}

TEST_F(AvatarFixture, WaitBoundsTheWrongWayRoundAreReportedAndNoBlinkShows) {
  eyes->blinkWaitTimeMax = 0.2f;
  eyes->blinkWaitTimeMin = 1.0f;
  eyes->StartAnimatingEyes();
  eyes->ForceBlink();
  Step(3);
  EXPECT_FALSE(eyes->closedEyes->gameObject()->ActiveSelf());
  EXPECT_GE(log->Count("AvatarEyeAnimation: You need to make blinkWaitTimeMax larger then or equal "
                       "blinkWaitTimeMin"),
            1);
}

TEST_F(AvatarFixture, AdditionsDecorateTheirClipAndShowTheWeaponOfTheShownOutfit) {
  // The prop: its own animation and clip, a glint and one token per outfit; particles too.
  GameObject* prop = GameObject::Create("Prop", root->transform());
  auto* propAnim = prop->AddComponent<engine::Animation>();
  propAnim->playAutomatically = false;
  GameObject* fx = GameObject::Create("Sparkle", root->transform());
  auto* sparkle = fx->AddComponent<engine::ParticleSystem>();
  sparkle->main.playOnAwake = false;
  auto flip = MakeClip("flip", 2.0f);
  avatar->Idles = {flip};
  avatar->startClip = nullptr;
  AvatarAnimationHelp help;
  help.animationClip = flip;
  help.particleSystem = sparkle;
  help.atFramesForParticleSystem = 15;
  help.otherAnimation = propAnim;
  help.otherClip = MakeClip("toss", 1.0f);
  help.meshrender = AddRenderer("Glint", prop->transform());
  for (int i = 0; i < 3; ++i)
    help.Weapon.push_back(AddRenderer("Token" + std::to_string(i), prop->transform()));
  auto* additions = root->AddComponent<AvatarAnimationsAdditions>();
  additions->helps = {help};
  additions->Awake();
  AvatarAnimationHelp& h = additions->helps[0];
  EXPECT_FALSE(prop->ActiveSelf());
  EXPECT_FALSE(fx->ActiveSelf());

  CharacterScreenManager::Instance().currentCThemeShownIndex = 1;
  avatar->StartIdleAnimations();
  // The clip carries the two events; the prop shows while it plays, its toss starts at once.
  ASSERT_EQ(flip->Events().size(), 2u);
  EXPECT_EQ(flip->Events()[0].functionName, "PlayAnimation");
  EXPECT_FLOAT_EQ(flip->Events()[0].time, 0);
  EXPECT_EQ(flip->Events()[1].functionName, "PlayParticleSystem");
  EXPECT_FLOAT_EQ(flip->Events()[1].time, 0.5f);
  EXPECT_EQ(flip->Events()[1].stringParameter, "flip");
  for (int i = 0; i < 60 && !anim->IsPlaying("flip"); ++i) Step();  // after the first breath
  ASSERT_TRUE(anim->IsPlaying("flip"));
  Step(2);
  EXPECT_TRUE(prop->ActiveSelf());
  EXPECT_TRUE(propAnim->IsPlaying("toss"));
  EXPECT_TRUE(h.meshrender->enabled());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h.Weapon[i]->gameObject()->ActiveSelf(), i == 1) << i;
  EXPECT_FALSE(sparkle->isPlaying());
  Step(30);
  EXPECT_TRUE(sparkle->isPlaying()) << "at frame 15 of the clip";
  // The clip's end hides the prop and stops the particles; a second start clears old events.
  for (int i = 0; i < 200 && Playing() != "breath"; ++i) Step();
  EXPECT_FALSE(prop->ActiveSelf());
  EXPECT_FALSE(fx->ActiveSelf());
  avatar->StopIdleAnimations();
  avatar->StartIdleAnimations();
  EXPECT_EQ(flip->Events().size(), 2u);
  h.CloseWeapon();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(h.Weapon[i]->gameObject()->ActiveSelf());
  CharacterScreenManager::Instance().currentCThemeShownIndex = 0;
}

// ---------------------------------------------------------------- on the real menu stage

class MenuStageTest : public run_test::SharedRun<> {
 protected:
  void SetUp() override {
    SharedRun::SetUp();
    if (CharacterThemes::characterCustomThemes().Size() == 0) CharacterThemes::LoadFile();
  }
  void TearDown() override {
    UIModelController::SelectCharacterForPlay(CT::slick, 0);
    SharedRun::TearDown();
  }
  CharacterModel* Model() const { return character->characterModel.Get(); }
  AvatarAnimations* Avatar() const {
    engine::Renderer* body = Model()->currentRender.Get();
    return body ? body->gameObject()->GetComponent<AvatarAnimations>() : nullptr;
  }
  ChangeCharModle* Banner() const { return engine::FindObjectOfType<ChangeCharModle>(true); }
};

TEST_F(MenuStageTest, TheChosenCharacterIdlesOnTheMenuUntilTheRunStarts) {
  AvatarAnimations* slick = Avatar();
  ASSERT_NE(slick, nullptr);
  EXPECT_TRUE(slick->PlayIdleAnimations);
  engine::Animation* anim = Model()->Animation();
  EXPECT_TRUE(anim->IsPlaying("menu_hello"));

  // Choosing another character on the menu hands the poses to its figure.
  UIModelController::SelectCharacterForPlay(CT::Pia, 1);
  Step(2);
  AvatarAnimations* pia = Avatar();
  ASSERT_NE(pia, slick);
  EXPECT_FALSE(slick->PlayIdleAnimations);
  EXPECT_TRUE(pia->PlayIdleAnimations);
  EXPECT_TRUE(anim->IsPlaying("menu_hello_nv")) << "the female hello";
  EXPECT_EQ(anim->State("menu_hello"), nullptr);
  Step(60 * 8);
  EXPECT_TRUE(pia->HasRoutine());

  Running();
  Step(2);
  EXPECT_FALSE(pia->PlayIdleAnimations);
  for (const char* clip : {"menu_hello_nv", "menu_breath", "menu_look_nv", "menu_coinflip"})
    EXPECT_EQ(anim->State(clip), nullptr) << clip;
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(MenuStageTest, TheBannerShowsTheChosenCharactersOutfit) {
  ChangeCharModle* banner = Banner();
  ASSERT_NE(banner, nullptr);
  ASSERT_EQ(banner->Customs.size(), 15u);
  struct Case {
    CT type;
    int theme;
  } cases[] = {{CT::Caesar, 2}, {CT::Caesar, 0}, {CT::spike, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.theme);
    UIModelController::SelectCharacterForPlay(c.type, c.theme);
    engine::Transform* shown = banner->Customs[static_cast<size_t>(c.type)]->transform();
    shown->GetChild(0)->gameObject()->SetActive(false);  // child 0 is left as it is
    banner->Apply();
    for (size_t i = 0; i < banner->Customs.size(); ++i)
      EXPECT_EQ(banner->Customs[i]->ActiveSelf(), i == static_cast<size_t>(c.type)) << i;
    EXPECT_FALSE(shown->GetChild(0)->gameObject()->ActiveSelf());
    for (int k = 1; k < shown->ChildCount(); ++k)
      EXPECT_EQ(shown->GetChild(k)->gameObject()->ActiveSelf(), k == c.theme + 1) << k;
    shown->GetChild(0)->gameObject()->SetActive(true);
  }
}

TEST_F(MenuStageTest, TheLeanClipBlendsByTheSmoothedOffsetAndSwitchesSides) {
  CharacterRendering* r = CharacterRendering::Instance();
  engine::Animation* anim = Model()->Animation();
  ASSERT_NE(anim->State("runL"), nullptr);
  Running();
  character->InMine = true;
  r->canLean = true;
  // Each lean moves a fifth of the way from the last value to the offset.
  struct Lean {
    float offset;
    const char* clip;
    float weight;
  } steps[] = {{1, "runR", 0.2f},     {1, "runR", 0.36f},     {-1, "runR", 0.088f},
               {-1, "runL", 0.1296f}, {-1, "runL", 0.30368f}, {0, "runL", 0.242944f}};
  for (const Lean& s : steps) {
    character->Lean(s.offset);
    EXPECT_EQ(r->leanAnimation, s.clip) << s.offset;
    engine::AnimationState* st = anim->State(s.clip);
    EXPECT_TRUE(st->enabled);
    EXPECT_NEAR(st->weight, s.weight, 1e-4);
    const char* other = std::string(s.clip) == "runL" ? "runR" : "runL";
    EXPECT_FALSE(anim->State(other)->enabled);
  }
  // Near zero the blend goes out.
  for (int i = 0; i < 40; ++i) character->Lean(0);
  EXPECT_EQ(r->leanAnimation, "");
  EXPECT_FALSE(anim->State("runL")->enabled);
  // The lean end clears it at once; a runner that cannot lean does not blend.
  character->Lean(1);
  EXPECT_EQ(r->leanAnimation, "runR");
  character->OutLean();
  EXPECT_EQ(r->leanAnimation, "");
  EXPECT_FALSE(anim->State("runR")->enabled);
  r->canLean = false;
  character->Lean(1);
  EXPECT_EQ(r->leanAnimation, "");
  character->InMine = false;
}

TEST_F(MenuStageTest, TheRunClipSpeedsUpWithTheGameOnce) {
  Running();
  Step(120);
  RunnerAnimation::addedListeners() = false;
  engine::AnimationState* run = Model()->Animation()->State("run");
  ASSERT_NE(run, nullptr);
  CharacterRendering::Instance()->Play("run");
  run->time = 0;
  float before = game->NormalizedGameSpeed();
  Step(1);
  float after = game->NormalizedGameSpeed();
  EXPECT_GT(before, 1);
  EXPECT_GE(run->speed, (before - 1) * 0.5f + 1 - 1e-3);
  EXPECT_LE(run->speed, (after - 1) * 0.5f + 1 + 1e-3);
  EXPECT_TRUE(RunnerAnimation::addedListeners());
  run->speed = 1;
  run->time = 0;
  CharacterRendering::Instance()->Play("run");
  Step(1);
  EXPECT_FLOAT_EQ(run->speed, 1);
}

}  // namespace
