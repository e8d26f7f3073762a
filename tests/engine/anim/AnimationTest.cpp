/*
 * Checks clip playback by stepping the world in fixed frames and reading back where an object ends
 * up. MoveX and HoldX supply clips whose x is known at each moment, so fades, queues and layers
 * can be worked out by hand and compared. The fixture gives the tests a Runner with an Animation;
 * Step advances time, the clips pose the object between Update and LateUpdate, and X() reads the
 * result. The last test leaves the Runner aside and builds its object from JSON that it has to
 * write before instantiating the prefab.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/TestComponents.h"

using namespace engine;
using anim_test::HoldX;
using anim_test::MoveX;

namespace {

// Notes the runner's x as each phase sees it.
class PoseWatcher : public Component {
  ENGINE_COMPONENT(PoseWatcher)

 public:
  // Both start at -1, an x the 0 to 10 slide never gives, so a phase that did not run cannot pass
  // for one that saw a pose.
  float seenInUpdate = -1, seenInLate = -1;
  void Update() override { seenInUpdate = transform()->LocalPosition().x; }
  void LateUpdate() override { seenInLate = transform()->LocalPosition().x; }
};
TEST_COMPONENT(PoseWatcher)

// Clip lists set on a scene object, as game components hold them.
class ClipLists : public Component {
  ENGINE_COMPONENT(ClipLists)

 public:
  std::vector<std::shared_ptr<AnimationClip>> run;
  std::shared_ptr<AnimationClip> jump;
  // These names are the keys the Hero prefab uses under "fields", so renaming one here means
  // renaming it in that JSON too.
  template <class A>
  void Fields(A& a) {
    a("run", run);
    a("jump", jump);
  }
};
TEST_COMPONENT(ClipLists)

class AnimationTest : public anim_test::AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    runner = GameObject::Create("Runner");
    anim = runner->AddComponent<Animation>();
    // Off, so that only a test's own Play, fade or enabled flag sets a clip going.
    anim->playAutomatically = false;
  }
  float X() const { return runner->transform()->LocalPosition().x; }
  GameObject* runner = nullptr;
  Animation* anim = nullptr;
};

constexpr double kDt = 1.0 / 8.0;  // exact in binary, so times add up exactly

TEST_F(AnimationTest, PlaySamplesAfterUpdatesAndBeforeLateUpdates) {
  anim->AddClip(MoveX("slide", 0, 10, 1, WrapMode::Once));
  auto* watch = runner->AddComponent<PoseWatcher>();
  // An unknown name is refused with false.
  EXPECT_FALSE(anim->Play("nothing"));
  ASSERT_TRUE(anim->Play("slide"));
  EXPECT_TRUE(anim->IsPlaying("slide"));
  // 0.125 s into a one-second move from 0 to 10 gives 1.25.
  Step(1, kDt);
  EXPECT_FLOAT_EQ(X(), 1.25f);
  // At 0.25 s the new pose is 2.5, but it is sampled after Update has run, so Update still finds
  // 1.25.
  Step(1, kDt);
  EXPECT_FLOAT_EQ(watch->seenInUpdate, 1.25f) << "Update sees last frame's pose";
  EXPECT_FLOAT_EQ(watch->seenInLate, 2.5f) << "LateUpdate sees this frame's";
  EXPECT_FLOAT_EQ(anim->State("slide")->normalizedTime(), 0.25f);

  // A clip that plays once holds its last frame and stops, rewound.
  Step(10, kDt);
  // Twelve steps make 1.5 s in all, well past the one-second end.
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_FALSE(anim->isPlaying());
  // The rewind touches only the state's time: x stays at 10 and does not jump back to 0.
  EXPECT_EQ(anim->State("slide")->time, 0.0f);

  // ClampForever holds the end and goes on playing.
  anim->State("slide")->wrapMode = WrapMode::ClampForever;
  anim->Play("slide");
  // Another 1.5 s from the rewound start. Passing the end no longer stops the state; here Stop
  // does.
  Step(12, kDt);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_TRUE(anim->IsPlaying("slide"));
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

// Weights move in a straight line: the 0.5 s fade takes four frames, so a quarter of the weight
// changes hands in each.
TEST_F(AnimationTest, CrossFadeMovesWeightsOverTheFadeAndStopsTheOldClip) {
  anim->AddClip(HoldX("idle", 0, 1));
  anim->AddClip(HoldX("run", 10, 1));
  anim->Play("idle");
  Step(1, kDt);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  anim->CrossFade("run", 0.5f);
  AnimationState* idle = anim->State("idle");
  AnimationState* run = anim->State("run");
  EXPECT_EQ(run->weight, 0.0f) << "a stopped clip fades in from nothing";
  // The rows add up, so they look at frames 1, 2 and 4 of the fade. With idle at 0 and run at 10,
  // x is ten times run's weight: 0.25 gives 2.5.
  struct Expect {
    int frames;
    float idleWeight, runWeight, x;
  } steps[] = {{1, 0.75f, 0.25f, 2.5f}, {1, 0.5f, 0.5f, 5.0f}, {2, 0.0f, 1.0f, 10.0f}};
  for (const Expect& e : steps) {
    Step(e.frames, kDt);
    EXPECT_FLOAT_EQ(run->weight, e.runWeight);
    // By the last row idle has been stopped, and the weight a stopped state is left with is not
    // checked.
    if (e.idleWeight > 0) {
      EXPECT_FLOAT_EQ(idle->weight, e.idleWeight);
    }
    EXPECT_FLOAT_EQ(X(), e.x);
  }
  EXPECT_FALSE(anim->IsPlaying("idle")) << "faded out and stopped";
  EXPECT_TRUE(anim->IsPlaying("run"));

  // A fade back starts from the current weights.
  anim->CrossFade("idle", 0.25f);
  // Half of the 0.25 s fade: the weights are even again and x is 10 * 0.5 = 5.
  Step(1, kDt);
  EXPECT_FLOAT_EQ(X(), 5.0f);
  Step(1, kDt);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_FALSE(anim->IsPlaying("run"));
}

TEST_F(AnimationTest, QueuedCrossFadeStartsWhenThePreviousClipEnds) {
  anim->AddClip(MoveX("jump", 0, 4, 0.5f, WrapMode::Once));
  anim->AddClip(HoldX("run", 10, 1));
  anim->Play("jump");
  // The returned state is a copy made for the queue, apart from the "run" state that AddClip made.
  AnimationState* queued = anim->CrossFadeQueued("run", 0.25f);
  ASSERT_NE(queued, nullptr);
  EXPECT_TRUE(queued->isQueuedClone());
  EXPECT_EQ(anim->GetClipCount(), 2) << "queued copies are not clips";
  // 0.375 s of a 0.5 s jump is three quarters of the way to 4.
  Step(3, kDt);
  EXPECT_FALSE(anim->IsPlaying("run")) << "waits for the jump";
  EXPECT_FLOAT_EQ(X(), 3.0f);
  Step(1, kDt);  // the jump reaches its end
  EXPECT_FLOAT_EQ(X(), 4.0f);
  EXPECT_FALSE(anim->IsPlaying("jump"));
  EXPECT_TRUE(anim->IsPlaying("run"));
  // One step is only half of the 0.25 s fade. The copy's partial weight does not pull x towards 0,
  // because nothing else shares the blend.
  Step(1, kDt);
  EXPECT_FLOAT_EQ(X(), 10.0f) << "alone in its layer, the fading copy shows fully";
  Step(1, kDt);
  EXPECT_TRUE(anim->IsPlaying("run"));

  // Playing anything else drops what waits in the layer.
  anim->Play("jump");
  anim->CrossFadeQueued("run", 0.1f);
  anim->CrossFade("jump", 0.1f);
  // One second is twice the jump's length, so a "run" still waiting in the queue would have
  // started by now.
  Step(8, kDt);
  EXPECT_FALSE(anim->IsPlaying("run"));
}

TEST_F(AnimationTest, QueueAfterALoopWaitsForTheEndOfItsPassAndPlayNowStartsAtOnce) {
  anim->AddClip(MoveX("run", 0, 8, 1, WrapMode::Loop));
  anim->AddClip(HoldX("turn", 20, 1, WrapMode::Once));
  anim->Play("run");
  Step(2, kDt);  // 0.25 s into the loop
  anim->PlayQueued("turn");
  // 0.875 s into the loop, one step short of the end of the pass.
  Step(5, kDt);
  EXPECT_FALSE(anim->IsPlaying("turn"));
  Step(1, kDt);  // the loop passes 1.0
  EXPECT_TRUE(anim->IsPlaying("turn"));
  EXPECT_FALSE(anim->IsPlaying("run"));

  // Ends the turn started above, so that the check after PlayNow cannot be met by the earlier
  // copy.
  anim->Stop();
  anim->Play("run");
  anim->CrossFadeQueued("turn", 0.5f, QueueMode::PlayNow);
  EXPECT_TRUE(anim->IsPlaying("turn"));
  // 0.25 s is half of the fade, so the old clip still has weight and has not been stopped.
  Step(2, kDt);
  EXPECT_TRUE(anim->IsPlaying("run")) << "still fading out";
}

// States are switched on by hand and posed with Sample, so no time passes and the weights stay
// exactly as set.
TEST_F(AnimationTest, LayersOverrideAndWeightsAboveOneAreScaled) {
  anim->AddClip(HoldX("a", 0, 1));
  anim->AddClip(HoldX("b", 10, 1));
  anim->AddClip(HoldX("lean", 100, 1));
  AnimationState* a = anim->State("a");
  AnimationState* b = anim->State("b");
  AnimationState* lean = anim->State("lean");
  a->enabled = b->enabled = true;
  a->weight = b->weight = 1;  // 2 in one layer: each counts half
  // The weights sum to 2 and are scaled to a half each: 0.5 * 0 + 0.5 * 10 = 5.
  anim->Sample();
  EXPECT_FLOAT_EQ(X(), 5.0f);
  lean->layer = 1;
  lean->enabled = true;
  lean->weight = 0.25f;  // the layer above takes a quarter, the rest goes below
  anim->Sample();
  // The lower layer's blended 5 is used as one value: 25 + 3.75 = 28.75.
  EXPECT_FLOAT_EQ(X(), 0.25f * 100 + 0.75f * 5);
  // Full weight leaves nothing for the layer below.
  lean->weight = 1;
  anim->Sample();
  EXPECT_FLOAT_EQ(X(), 100.0f);
  // Play stops only its own layer.
  anim->Play("a");
  EXPECT_TRUE(lean->enabled);
  // b shares layer 0 with a, so playing a stops it, while lean in layer 1 goes on.
  EXPECT_FALSE(b->enabled);
  anim->Play("a", PlayMode::StopAll);
  EXPECT_FALSE(lean->enabled);
}

TEST_F(AnimationTest, MixingTransformsLimitAStateToASubtreeAndActivationIsAnimated) {
  GameObject* arm = GameObject::Create("Arm", runner->transform());
  GameObject* hand = GameObject::Create("Hand", arm->transform());
  GameObject* leg = GameObject::Create("Leg", runner->transform());
  auto wave = std::make_shared<AnimationClip>("wave");
  wave->wrapMode = WrapMode::Loop;
  // Three objects get the same y of 3, so whichever still reads 0 was kept out by the mask.
  for (const char* path : {"Arm", "Arm/Hand", "Leg"})
    wave->SetCurve(path, "m_LocalPosition.y", AnimationCurve::Constant(0, 1, 3));
  // A constant 0 switches Leg off as soon as the curve is let through, which makes Leg's active
  // flag a second sign of the mask.
  wave->SetCurve("Leg", "m_IsActive", AnimationCurve::Constant(0, 1, 0));
  // The empty path is the runner itself, as the last check reads back from its own angles.
  wave->SetCurve("", "localEulerAnglesRaw.y", AnimationCurve::Constant(0, 1, 90));
  AnimationState* s = anim->AddClip(wave);
  EXPECT_FALSE(s->AddMixingTransform("NoSuchBone"));
  // With false the mask takes in Arm alone, not what hangs under it.
  EXPECT_TRUE(s->AddMixingTransform("Arm", false));
  anim->Play("wave");
  Step(1, kDt);
  EXPECT_EQ(arm->transform()->LocalPosition().y, 3.0f);
  EXPECT_EQ(hand->transform()->LocalPosition().y, 0.0f) << "not recursive";
  EXPECT_TRUE(leg->ActiveSelf());
  // Adding the same transform again with true widens the mask to Hand.
  s->AddMixingTransform(arm->transform(), true);
  Step(1, kDt);
  EXPECT_EQ(hand->transform()->LocalPosition().y, 3.0f);
  s->RemoveMixingTransform(arm->transform());
  Step(1, kDt);  // no mask left: the whole clip
  EXPECT_FALSE(leg->ActiveSelf());
  EXPECT_NEAR(runner->transform()->LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(AnimationTest, ClipsComeFromAssetsAndSceneDataAndCopiesKeepThem) {
  Write("Animations/Run.json", R"({"frameRate": 30, "wrapMode": "Loop",
      "curves": [{"path": "", "property": "m_LocalPosition.z", "keys": [[0, 0], [1, 2]]}]})");
  // One curve names an axis that does not exist and the other has keys that are no list; the clip
  // is left out as a whole.
  Write("Animations/Broken.json", R"({"curves": [{"property": "m_LocalPosition.q",
      "keys": [[0, 0]]}, {"property": "m_LocalPosition.x", "keys": "none"}]})");
  // Only the first curve is unknown here, so the clip loads with the scale curve that remains.
  Write("Animations/Odd.json", R"({"curves": [{"property": "m_Colour.r", "keys": [[0, 1]]},
      {"property": "m_LocalScale.y", "keys": [[0, 1], [1, 3]]}]})");
  Write("Prefabs/Hero.json", R"({"name": "Hero", "components": [{"type": "Animation", "fields": {
      "clips": ["Animations/Run", "Animations/Broken", "Animations/Missing",
                {"clip": "Animations/Run", "name": "run2"}, "Animations/Odd"],
      "clip": "Animations/Run", "playAutomatically": true}},
      {"type": "ClipLists", "fields": {"run": ["Animations/Run", "Animations/Odd"], "jump": ""}}]})");
  GameObject* hero = Resources::Instantiate("Prefabs/Hero");
  ASSERT_NE(hero, nullptr);
  auto* a = hero->GetComponent<Animation>();
  ASSERT_NE(a, nullptr);
  // Five entries are listed, and two of them drop out.
  EXPECT_EQ(a->GetClipCount(), 3) << "Run, run2 and Odd; the broken and missing ones are left out";
  EXPECT_TRUE(log->Contains("Animations/Broken")) << "the error names the file";
  EXPECT_TRUE(log->Contains("Animations/Missing"));
  EXPECT_TRUE(log->Contains("m_Colour.r")) << "an unknown property is reported, the rest kept";
  EXPECT_TRUE(a->IsPlaying("Run")) << "plays automatically";
  EXPECT_EQ(a->GetClip("Run"), a->GetClip("run2")) << "one shared asset";
  auto* lists = hero->GetComponent<ClipLists>();
  ASSERT_EQ(lists->run.size(), 2u);
  // Equal pointers: both components hold the one loaded clip, not a copy each.
  EXPECT_EQ(lists->run[0].get(), a->GetClip("Run"));
  EXPECT_EQ(lists->run[1]->name, "Odd");
  EXPECT_EQ(lists->jump, nullptr);
  EXPECT_EQ(a->GetClip("Run")->frameRate, 30.0f);
  // Half of the one-second clip that moves z from 0 to 2.
  Run(0.5);
  EXPECT_NEAR(hero->transform()->LocalPosition().z, 1.0f, 1e-5f);

  // A copy keeps clips made in code too.
  a->AddClip(HoldX("made", 7, 1), "madeInCode");
  GameObject* copy = Instantiate(hero);
  auto* b = copy->GetComponent<Animation>();
  // The three loaded clips and the one added in code. The copy shares the clip objects, as the
  // pointer checks below show.
  EXPECT_EQ(b->GetClipCount(), 4);
  EXPECT_EQ(b->GetClip("madeInCode"), a->GetClip("madeInCode"));
  EXPECT_EQ(b->clip.get(), a->GetClip("Run"));
}

}  // namespace
