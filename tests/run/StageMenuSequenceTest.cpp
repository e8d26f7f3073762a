// The menu stage's idle sequences: the clip order of each mode, stopping, hand stepping, and the
// real menu stage idling the runner through its sequence until a run starts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "src/run/LoopMode.h"
#include "src/run/OrderMode.h"
#include "src/run/RandomMode.h"
#include "src/run/StageMenuSequence.h"
#include "tests/run/SharedRun.h"
#include "tests/support/WorldFixture.h"

namespace {

using Clip = StageMenuSequence::Clip;

// Each test gets a fresh figure with one Animation, and sequences are added to it and started by
// hand. Stepping the world does not move a sequence on by itself, so the tests call OnUpdate after
// a step whenever the sequence should advance.
class StageSequenceTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    figure = engine::GameObject::Create("Figure");
    anim = figure->AddComponent<engine::Animation>();
  }
  static Clip Make(const std::string& name, float seconds = 0.05f) {
    auto c = std::make_shared<engine::AnimationClip>(name);
    c->SetLength(seconds);
    return c;
  }
  // The clip names chosen while the sequence is pumped for that many frames.
  std::vector<std::string> Choices(StageMenuSequence* s, int frames) {
    std::vector<std::string> out;
    // Below any real time left, so the clip chosen by the start call itself counts as a jump and
    // is recorded first.
    float last = -1;
    auto note = [&] {
      // A new clip starts whenever the time left jumps up.
      if (s->animationTime > last)
        for (auto* st : anim->States())
          if (st->enabled && st->weight > 0) out.push_back(st->name());
      last = s->animationTime;
    };
    s->StartPlayIdleRummagesAnimation();
    note();
    for (int i = 0; i < frames; ++i) {
      // The step comes first so that each update sees a new frame's time.
      Step();
      s->OnUpdate();
      note();
    }
    return out;
  }
  engine::GameObject* figure = nullptr;
  engine::Animation* anim = nullptr;
};

TEST_F(StageSequenceTest, OrderPlaysEachClipThenRepeatsTheLast) {
  auto* s = figure->AddComponent<OrderMode>();
  s->anim = anim;
  s->orders = {Make("A"), Make("B"), Make("C")};
  std::vector<std::string> got = Choices(s, 25);
  // Guards the resize below, which would pad a short list with empty names. Extra choices beyond
  // five are cut off because the exact number depends on the frame length.
  ASSERT_GE(got.size(), 5u);
  got.resize(5);
  EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "C", "C", "C"}));
  // The index stays on the last of the three clips instead of wrapping to 0 or running past the
  // end.
  EXPECT_EQ(s->selectIndex, 2);
}

TEST_F(StageSequenceTest, RandomNeverRepeatsAClipWhileThereIsAnother) {
  struct Case {
    std::vector<std::string> clips;
  };
  for (const Case& c : {Case{{"A", "B"}}, Case{{"A", "B", "C"}}, Case{{"A"}}}) {
    SCOPED_TRACE(c.clips.size());
    engine::GameObject* o = engine::GameObject::Create("Random");
    auto* s = o->AddComponent<RandomMode>();
    s->anim = anim;
    for (const auto& n : c.clips) s->idelRummages.push_back(Make(n));
    std::vector<std::string> got = Choices(s, 120);
    ASSERT_GE(got.size(), 10u);
    for (size_t i = 1; i < got.size(); ++i) {
      if (c.clips.size() == 1)
        EXPECT_EQ(got[i], "A");
      else
        EXPECT_NE(got[i], got[i - 1]);
    }
    // With two clips, never repeating means strict alternation: A, B, A, B, so each choice equals
    // the one two places back.
    if (c.clips.size() == 2)
      for (size_t i = 2; i < got.size(); ++i) EXPECT_EQ(got[i], got[i - 2]);
    // All cases share one Animation, so this case's clips are taken off it before the next case
    // adds clips with the same names.
    s->StopPlayIdleRummagesAnimation();
    engine::Destroy(o);
    Step();
  }
}

// The sequence's "A" shares its name with a clip the figure already had. Stopping must take away
// "B", which only the sequence brought, and still leave an "A" behind.
TEST_F(StageSequenceTest, StoppingEndsTheRoutineWithinTwoStepsAndRemovesItsClips) {
  auto own = Make("A", 0.5f);
  anim->AddClip(own, "A");  // the figure's own clip of that name stays
  auto* s = figure->AddComponent<OrderMode>();
  s->anim = anim;
  s->orders = {Make("A", 0.5f), Make("B", 0.5f)};
  s->StartPlayIdleRummagesAnimation();
  EXPECT_TRUE(s->isPlay);
  EXPECT_TRUE(anim->GetClip("B"));
  Step();
  s->OnUpdate();
  s->StopPlayIdleRummagesAnimation();
  EXPECT_FALSE(anim->GetClip("B"));
  EXPECT_TRUE(anim->GetClip("A"));
  // The clips are gone as soon as the stop call returns, but the routine is given two more updates
  // to finish. The index and the play flag are checked after that, when -1 means nothing is
  // selected.
  s->OnUpdate();
  s->OnUpdate();
  EXPECT_FALSE(s->HasRoutine());
  EXPECT_EQ(s->selectIndex, -1);
  EXPECT_FALSE(s->isPlay);
}

TEST_F(StageSequenceTest, WithoutPumpingOnlyTheFirstClipPlays) {
  auto* s = figure->AddComponent<LoopMode>();
  s->anim = anim;
  s->loopClip = Make("Loop", 0.05f);
  s->StartPlayIdleRummagesAnimation();
  float left = s->animationTime;
  EXPECT_FLOAT_EQ(left, 0.05f);
  EXPECT_TRUE(anim->IsPlaying("Loop"));
  // The time left is counted down in OnUpdate, so thirty frames without it leave the value exactly
  // as the start call set it, at the clip's full length.
  Step(30);
  EXPECT_FLOAT_EQ(s->animationTime, left);
  // Pumped, the loop clip comes round again.
  std::vector<std::string> got = Choices(s, 20);
  EXPECT_GE(got.size(), 3u);
  for (const auto& n : got) EXPECT_EQ(n, "Loop");
}

// The real menu stage: the banner beside the runner rises, turns and then sways on.
class StageMenuTest : public run_test::SharedRun<> {};

TEST_F(StageMenuTest, TheBannerGoesThroughItsSequenceUntilARunStarts) {
  OrderMode* stage = engine::FindObjectOfType<OrderMode>();
  ASSERT_TRUE(stage);
  ASSERT_TRUE(stage->anim);
  Step(2);
  EXPECT_TRUE(stage->HasRoutine());
  std::vector<int> seen;
  for (int i = 0; i < 60 * 12; ++i) {
    // Only changes of the index are kept, so 720 frames shrink to a short list. Wrapping back to
    // the first clip would add a second 0 and fail the comparison below.
    if (seen.empty() || seen.back() != stage->selectIndex) seen.push_back(stage->selectIndex);
    Step();
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(stage->anim->IsPlaying("banner_sway"));
  // The sign over the start swings on, one clip looped.
  LoopMode* sign = nullptr;
  // More than one LoopMode may be in the scene, so the sign is found by its object's name.
  for (LoopMode* m : engine::FindObjectsOfType<LoopMode>())
    if (m->gameObject()->Name() == "sign") sign = m;
  ASSERT_TRUE(sign);
  EXPECT_TRUE(sign->HasRoutine());
  EXPECT_TRUE(sign->anim && sign->anim->IsPlaying("hanging_swing"));
  Running();
  // A stopped routine ends on a later update, not at once, so a few frames pass before the checks.
  Step(3);
  EXPECT_FALSE(sign->HasRoutine());
  EXPECT_FALSE(stage->HasRoutine());
  EXPECT_FALSE(stage->isPlay);
  EXPECT_FALSE(stage->anim->GetClip("banner_sway"));
  EXPECT_EQ(log->Errors(), 0);
}

}  // namespace
