/*
 * Steps a test world frame by frame and counts callbacks to pin down when delayed calls and value
 * tweens run. Delayed calls go through one shared host object, so a test that leaves a call
 * pending has to stop it. Tweens are coroutines started on a component, and they end when that
 * component's object is deactivated. The expected frame counts assume steps of 1/60 s and are
 * compared with one frame of slack.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "src/app/CoroutineC.h"
#include "src/app/DelayInvoke.h"
#include "src/app/myTween.h"
#include "tests/support/TestComponents.h"
#include "tests/support/WorldFixture.h"

namespace {

class Runner : public engine::Component {
  ENGINE_COMPONENT(Runner)
};
TEST_COMPONENT(Runner)

class DelayAndTweenTest : public testing_support::WorldFixture {};

TEST_F(DelayAndTweenTest, DelayedCallsInGameAndRealTime) {
  struct Case {
    bool ignoreTimeScale;
    float timeScale;
    float delay;
    int framesUntilFired;  // -1: never within the test
  } cases[] = {
      {false, 1, 0.5f, 30},  // 0.5 s of 1/60 frames
      {false, 0, 0.5f, -1},  // paused game holds it back
      {true, 0, 0.5f, 30},   // real time runs on while paused
      {true, 1, 0.0f, 0},    // same frame as the start
      {false, 1, 0.0f, 1},   // a later frame
  };
  for (const auto& c : cases) {
    engine::Time::SetTimeScale(c.timeScale);
    int fired = 0;
    DelayInvoke::delayDo([&] { ++fired; }, c.delay, c.ignoreTimeScale);
    int frames = 0;
    while (fired == 0 && frames < 200) {
      Step();
      ++frames;
    }
    if (c.framesUntilFired < 0) {
      EXPECT_EQ(fired, 0);
    } else {
      EXPECT_EQ(fired, 1);
      // A call that fires inside delayDo skips the loop and leaves frames at 0, so the 0 row
      // compares with 1, within the tolerance of 1. The rows that fire after 0.5 s accept 29 to 31
      // frames.
      EXPECT_NEAR(frames, c.framesUntilFired + (c.framesUntilFired == 0 ? 1 : 0), 1)
          << "delay " << c.delay << " ignore " << c.ignoreTimeScale;
    }
    // The paused row's call is still pending here, and its lambda refers to this pass's fired.
    // Without the stop it could run during a later row, after that variable is gone.
    DelayInvoke::instance()->StopAllCoroutines();
  }
  engine::Time::SetTimeScale(1);
  DelayInvoke::stopCoroutine({});  // an empty handle does nothing
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(DelayAndTweenTest, ZeroDelayInRealTimeFiresInTheStartingFrame) {
  int fired = 0;
  DelayInvoke::delayDo([&] { ++fired; }, 0, true);
  EXPECT_EQ(fired, 1);
  DelayInvoke::delayDo([&] { ++fired; }, 0, false);
  EXPECT_EQ(fired, 1);
  Step();
  EXPECT_EQ(fired, 2);
}

TEST_F(DelayAndTweenTest, DelayHostSurvivesAndStopsByHandle) {
  int fired = 0;
  auto handle = DelayInvoke::delayDo([&] { ++fired; }, 0.1f, false);
  DelayInvoke::stopCoroutine(handle);
  Step(20);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(engine::GameObject::Find("DelayInvoke"), DelayInvoke::instance()->gameObject());
  EXPECT_FALSE(DelayInvoke::instance()->enabled()) << "the host switches itself off";
  EXPECT_EQ(DelayInvoke::instance()->gameObject()->GetScene(), world->PersistentScene());
}

TEST_F(DelayAndTweenTest, TweenCallsStartFirstEndLastAndNothingAfter) {
  auto* host = engine::GameObject::Create("host")->AddComponent<Runner>();
  for (bool real : {false, true}) {
    std::vector<float> values;
    auto cb = [&](float v) { values.push_back(v); };
    host->StartCoroutine(real ? myTween::RealtimeTo(0.5f, 2, 5, cb) : myTween::To(0.5f, 2, 5, cb));
    Step(60);
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.front(), 2.0f);
    EXPECT_EQ(values.back(), 5.0f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // At 1/60 s a 0.5 s tween spans 30 frames, and the call with the start value makes 31.
    EXPECT_NEAR(values.size(), 31u, 1u);
    size_t done = values.size();
    Step(10);
    EXPECT_EQ(values.size(), done) << "nothing after the end value";
  }
  std::vector<float> once;
  host->StartCoroutine(myTween::To(0, 1, 9, [&](float v) { once.push_back(v); }));
  // No Step comes before this check, so the callback has to run inside StartCoroutine.
  EXPECT_EQ(once, std::vector<float>{9.0f}) << "no duration: one callback with the end value";
}

TEST_F(DelayAndTweenTest, TweenEndsWithItsHostAndRoutineHostOutlivesScenes) {
  auto* host = engine::GameObject::Create("host")->AddComponent<Runner>();
  int calls = 0;
  host->StartCoroutine(myTween::To(1.0f, [&](float) { ++calls; }));
  Step(5);
  host->gameObject()->SetActive(false);
  // Read after the deactivation, so only calls made for an inactive host would change it.
  int before = calls;
  Step(5);
  EXPECT_EQ(calls, before);
  CoroutineC* c = CoroutineC::Instance();
  EXPECT_EQ(c, CoroutineC::Instance());
  EXPECT_EQ(c->gameObject()->GetScene(), world->PersistentScene());
  c->StartCoroutineC(myTween::To(0.1f, [&](float) { ++calls; }));
  Step(10);
  EXPECT_GT(calls, before);
}

}  // namespace
