// Tweens: finished callbacks once per finish, play back, reset, stop-and-reset, real time, and
// the spring.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/Tweens.h"
#include "tests/engine/ui/UITestWorld.h"

namespace ui_test {
namespace {

class UITweenTest : public UITestWorld {
 protected:
  // The tween is disabled on creation so that it moves nothing until a test plays it. X runs from
  // 0 to 100, which makes a position read as a percentage of the path.
  TweenPosition* Tween(float duration) {
    GameObject* go = Child("Moving");
    auto* t = go->AddComponent<TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {100, 0, 0};
    t->duration = duration;
    t->SetEnabled(false);
    return t;
  }
  float X(UITweener* t) { return t->transform()->LocalPosition().x; }
};

TEST_F(UITweenTest, OneShotFinishedCallbacksRunOncePerFinish) {
  TweenPosition* t = Tween(0.5f);
  int once = 0, every = 0, addedLater = 0;
  t->onFinished.Add([&] { ++once; }, true, "once");
  t->onFinished.Add([&] { ++every; });
  // A callback added while the list runs waits for the next finish.
  t->onFinished.Add([&] { t->onFinished.Add([&] { ++addedLater; }, true); }, true);
  t->PlayForward();
  // Frames are a sixtieth of a second, so 60 of them cover the half second twice over.
  Step(60);
  EXPECT_FLOAT_EQ(X(t), 100);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(once, 1);
  EXPECT_EQ(every, 1);
  EXPECT_EQ(addedLater, 0);
  t->PlayReverse();
  Step(60);
  EXPECT_FLOAT_EQ(X(t), 0);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(every, 2);
  // The outer callback added the inner one during the first finish; this second finish is the
  // first at which it may run.
  EXPECT_EQ(addedLater, 1);
  // A keyed one-shot is not added twice.
  EXPECT_TRUE(t->onFinished.Add([&] { ++once; }, true, "k"));
  EXPECT_FALSE(t->onFinished.Add([&] { ++once; }, true, "k"));
  t->PlayForward();
  Step(60);
  EXPECT_EQ(once, 2);
}

TEST_F(UITweenTest, ReversingMidwayGoesBackFromWhereItIs) {
  TweenPosition* t = Tween(1.0f);
  std::vector<std::string> order;
  t->onFinished.Add([&] { order.push_back("shown"); }, true);
  t->PlayForward();
  Step(31);  // about half-way
  float mid = X(t);
  EXPECT_GT(mid, 40);
  EXPECT_LT(mid, 60);
  // "shown" is still waiting, as turning back midway is not a finish. Both callbacks therefore
  // stay in the list until the tween reaches its start.
  t->onFinished.Add([&] { order.push_back("hidden"); }, true);
  t->PlayReverse();
  Step(1);
  EXPECT_LT(X(t), mid);
  Step(60);
  EXPECT_FLOAT_EQ(X(t), 0);
  // Both pending callbacks ran at the one finish, in the order they were added.
  EXPECT_EQ(order, (std::vector<std::string>{"shown", "hidden"}));
}

TEST_F(UITweenTest, ResetAndStopAndResetToStart) {
  TweenPosition* t = Tween(1.0f);
  t->PlayForward();
  Step(30);
  t->ResetToBeginning();
  EXPECT_FLOAT_EQ(X(t), 0);
  // ResetToBeginning only moves the tween back and leaves it running; StopAndResetToStart below
  // also disables it and restores the forward direction.
  EXPECT_TRUE(t->enabled());
  t->PlayReverse();
  Step(10);
  t->StopAndResetToStart();
  EXPECT_FLOAT_EQ(X(t), 0);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(t->direction(), UITweener::Direction::Forward);
  Step(10);
  EXPECT_FLOAT_EQ(X(t), 0);  // stays stopped
  // The counter is added only now, so anything finished by the earlier calls is not counted.
  int finished = 0;
  t->onFinished.Add([&] { ++finished; });
  t->PlayForward();
  Step(70);
  EXPECT_FLOAT_EQ(X(t), 100);
  EXPECT_EQ(finished, 1);
}

TEST_F(UITweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
  TweenPosition* real = Tween(0.5f);
  TweenPosition* game = Tween(0.5f);
  // Only this tween is told to follow game time; the other keeps the default and runs in real
  // time.
  game->ignoreTimeScale = false;
  Time::SetTimeScale(0);
  real->PlayForward();
  game->PlayForward();
  Step(60);
  EXPECT_FLOAT_EQ(X(real), 100);
  EXPECT_FLOAT_EQ(X(game), 0);
  // The paused tween lost nothing: once time runs again it plays its whole path.
  Time::SetTimeScale(1);
  Step(60);
  EXPECT_FLOAT_EQ(X(game), 100);
}

TEST_F(UITweenTest, StylesDelayAndCurves) {
  TweenPosition* loop = Tween(1.0f);
  loop->style = UITweener::Style::Loop;
  loop->PlayForward();
  // 91 frames are about one and a half durations. The loop has restarted and is half-way again;
  // the ping-pong tween below is also at 50 but is coming back.
  Step(91);
  EXPECT_NEAR(X(loop), 50, 2);
  EXPECT_TRUE(loop->enabled());
  TweenPosition* pp = Tween(1.0f);
  pp->style = UITweener::Style::PingPong;
  pp->PlayForward();
  Step(91);
  EXPECT_NEAR(X(pp), 50, 2);  // on its way back
  EXPECT_EQ(pp->direction(), UITweener::Direction::Reverse);
  TweenPosition* late = Tween(0.5f);
  late->delay = 0.5f;
  late->PlayForward();
  // The delay of 0.5 is 30 frames, so after 29 nothing has moved. Another 40 make 69, past the 60
  // needed for delay and duration together.
  Step(29);
  EXPECT_FLOAT_EQ(X(late), 0);
  Step(40);
  EXPECT_FLOAT_EQ(X(late), 100);
  TweenPosition* curved = Tween(1.0f);
  curved->animationCurve = AnimationCurve::Linear(0, 1, 1, 0);  // plays the path backwards
  // The curve turns the factor 0.25 into 0.75, which gives x = 75. Sample applies it directly,
  // with no frame stepped.
  curved->Sample(0.25f, false);
  EXPECT_NEAR(X(curved), 75, 1e-3);
}

TEST_F(UITweenTest, AlphaColourScaleRotationAndSize) {
  GameObject* go = Child("W");
  auto* w = go->AddComponent<UISprite>();
  // A duration of zero applies the end value within Begin and leaves the tween disabled, so the
  // checks need no frame in between.
  auto* a = TweenAlpha::Begin(go, 0, 0.25f);
  EXPECT_FLOAT_EQ(w->color.a, 0.25f);
  EXPECT_FALSE(a->enabled());
  TweenColor::Begin(go, 0, Color(1, 0, 0, 1));
  EXPECT_EQ(w->color, Color(1, 0, 0, 1));
  TweenSize::Begin(go, 0, {40, 30});
  EXPECT_EQ(w->width, 40);
  EXPECT_EQ(w->height, 30);
  TweenScale::Begin(go, 0, {2, 2, 2});
  EXPECT_EQ(go->transform()->LocalScale(), Vector3(2, 2, 2));
  TweenRotation::Begin(go, 0, {0, 0, 90});
  EXPECT_NEAR(go->transform()->LocalEulerAngles().z, 90, 1e-3);
  // A panel's alpha too.
  GameObject* p = Child("P");
  auto* panel = p->AddComponent<UIPanel>();
  TweenAlpha::Begin(p, 0.2f, 0);
  // 0.2 seconds are 12 frames; 20 leave a margin.
  Step(20);
  EXPECT_FLOAT_EQ(panel->alpha, 0);
}

TEST_F(UITweenTest, SpringArrivesInRealTimeAndReportsOnce) {
  GameObject* go = Child("Banner", nullptr, {0, 250, 0});
  Time::SetTimeScale(0);
  SpringPosition* sp = SpringPosition::Begin(go, {0, 0, 0}, 10);
  int done = 0;
  sp->onFinished.Add([&] { ++done; });
  Step(20);
  EXPECT_GT(go->transform()->LocalPosition().y, 0);
  EXPECT_LT(go->transform()->LocalPosition().y, 100);
  Step(120);
  // The comparison is exact: the spring has to end on its target, not merely close to it.
  EXPECT_EQ(go->transform()->LocalPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(sp->enabled());
  // The time scale is static, so it is set back by hand.
  Time::SetTimeScale(1);
}

TEST(UICallbackListTest, RemovingDuringARunSkipsTheRemoved) {
  UICallbackList list;
  std::vector<int> ran;
  // The first callback removes two entries that the current run has not reached yet; neither may
  // run. On the second run the same keys are already gone, and removing them again changes
  // nothing.
  list.Add([&] {
    ran.push_back(1);
    list.Remove("two");
    list.Remove("three");
  });
  list.Add([&] { ran.push_back(2); }, false, "two");
  list.Add([&] { ran.push_back(3); }, true, "three");
  list.Execute();
  EXPECT_EQ(ran, std::vector<int>{1});
  list.Execute();
  EXPECT_EQ(ran, (std::vector<int>{1, 1}));
  EXPECT_EQ(list.Size(), 1u);
}

}  // namespace
}  // namespace ui_test
