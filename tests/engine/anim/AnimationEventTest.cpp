#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/TestComponents.h"

using namespace engine;
using anim_test::MoveX;

namespace {

class Listener : public Component {
  ENGINE_COMPONENT(Listener)

 public:
  std::vector<std::string> heard;
  std::vector<float> stateTimes;
  std::string stopOn;  // stops the animation when this text arrives
  void Hear(const std::string& what) {
    heard.push_back(what);
    if (const AnimationEvent* e = AnimationEvent::Dispatching())
      stateTimes.push_back(e->animationState ? e->animationState->time : -1.0f);
    if (!stopOn.empty() && what == stopOn) {
      GetComponent<Animation>()->RemoveClip("clip");
      gameObject()->SetActive(false);
    }
  }
  static void Methods(MethodTable<Listener>& m) { m.Add("Hear", &Listener::Hear); }
};
TEST_COMPONENT(Listener)

class AnimationEventTest : public anim_test::AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    go = GameObject::Create("Actor");
    anim = go->AddComponent<Animation>();
    listener = go->AddComponent<Listener>();
  }
  // A 1-second clip with events at the given times, each saying its time.
  std::shared_ptr<AnimationClip> ClipWithEvents(WrapMode wrap, std::vector<float> times) {
    auto c = MoveX("clip", 0, 1, 1, wrap);
    for (float t : times) {
      AnimationEvent e;
      e.time = t;
      e.functionName = "Hear";
      e.stringParameter = std::to_string(t).substr(0, 4);
      c->AddEvent(e);
    }
    anim->AddClip(c);
    return c;
  }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(listener->heard.begin(), listener->heard.end(), what));
  }
  GameObject* go = nullptr;
  Animation* anim = nullptr;
  Listener* listener = nullptr;
};

TEST_F(AnimationEventTest, FiresOncePerPassWhateverTheFrameLength) {
  // Events at the start, inside and at the very end of a clip played once.
  struct Case {
    double dt;
    int frames;
  } cases[] = {{1.0 / 60, 90}, {0.3, 5}, {0.7, 3}, {5.0, 1}};
  for (const Case& k : cases) {
    listener->heard.clear();
    anim->RemoveClip("clip");
    ClipWithEvents(WrapMode::Once, {0.0f, 0.5f, 1.0f});
    anim->Play("clip");
    Step(k.frames, k.dt);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"0.00", "0.50", "1.00"}))
        << "frame length " << k.dt;
    EXPECT_FALSE(anim->isPlaying());
  }
}

TEST_F(AnimationEventTest, LoopsFireEveryPassInOrderAcrossWraps) {
  ClipWithEvents(WrapMode::Loop, {0.0f, 0.5f, 0.9f});
  anim->Play("clip");
  Step(195, 1.0 / 60);  // 3.25 s: passes starting at 0, 1, 2 and 3
  EXPECT_EQ(Count("0.00"), 4);
  EXPECT_EQ(Count("0.50"), 3);
  EXPECT_EQ(Count("0.90"), 3);

  // An event at the very end of a pass, with frames ending exactly on the wraps.
  listener->heard.clear();
  anim->RemoveClip("clip");
  ClipWithEvents(WrapMode::Loop, {1.0f});
  anim->Play("clip");
  Step(26, 0.125);  // 3.25 s
  EXPECT_EQ(Count("1.00"), 3);

  // One long frame over two and a half passes keeps the order of the passes.
  listener->heard.clear();
  anim->RemoveClip("clip");
  ClipWithEvents(WrapMode::Loop, {0.0f, 0.5f, 0.9f});
  anim->Play("clip");
  Step(1, 0.25);
  Step(1, 2.5);  // 0.25 .. 2.75
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"0.00", "0.50", "0.90", "0.00", "0.50",
                                                       "0.90", "0.00", "0.50"}));
}

TEST_F(AnimationEventTest, PingPongAndReversePlayback) {
  ClipWithEvents(WrapMode::PingPong, {0.25f});
  anim->Play("clip");
  Step(1, 0.125);
  Step(1, 1.0);  // 0.125 .. 1.125: forward past 0.25
  EXPECT_EQ(Count("0.25"), 1);
  Step(1, 0.75);  // back through 0.75 of the mirrored pass (time 1.75 = clip 0.25)
  Step(1, 0.125);
  EXPECT_EQ(Count("0.25"), 2);

  listener->heard.clear();
  anim->Stop();
  AnimationState* s = anim->State("clip");
  s->wrapMode = WrapMode::Once;
  s->speed = -1;
  s->time = 1;
  anim->Play("clip");
  Step(3, 0.25);  // 1 .. 0.25, the event's own time not yet passed
  EXPECT_EQ(Count("0.25"), 0);
  Step(2, 0.25);
  EXPECT_EQ(Count("0.25"), 1);
  EXPECT_FALSE(anim->isPlaying()) << "played back to its start";

  // Events where a ping-pong turns fire once per turn.
  anim->RemoveClip("clip");
  ClipWithEvents(WrapMode::PingPong, {0.0f, 1.0f});
  anim->Play("clip");
  Step(34, 0.125);  // 4.25 s: at 0 at times 0, 2 and 4; at its end at 1 and 3
  EXPECT_EQ(Count("0.00"), 3);
  EXPECT_EQ(Count("1.00"), 2);
}

TEST_F(AnimationEventTest, EventsAddedAtRunTimeAndReceiversThatStopEverything) {
  auto clip = ClipWithEvents(WrapMode::Loop, {});
  anim->Play("clip");
  Step(1, 0.125);
  AnimationEvent e;
  e.time = 0.5f;
  e.functionName = "Hear";
  e.stringParameter = "late";
  clip->AddEvent(e);
  Step(3, 0.125);
  EXPECT_EQ(Count("late"), 0) << "0.5 is reached, not yet passed";
  Step(1, 0.125);
  EXPECT_EQ(Count("late"), 1);
  clip->ClearEvents();
  Step(10, 0.1);
  EXPECT_EQ(Count("late"), 1);

  // The delivered copy names the state that played it.
  ASSERT_EQ(listener->stateTimes.size(), 1u);
  EXPECT_EQ(listener->stateTimes[0], 0.625f);

  // A receiver that removes the clip and switches the object off ends the delivery safely.
  for (float t : {0.2f, 0.3f}) {
    e.time = t;
    e.stringParameter = t < 0.25f ? "stop" : "never";
    clip->AddEvent(e);
  }
  listener->stopOn = "stop";
  Step(1, 1.0);
  EXPECT_EQ(Count("stop"), 1);
  EXPECT_EQ(Count("never"), 0);
  EXPECT_EQ(anim->GetClipCount(), 0);
  Step(3, 0.5);
}

TEST_F(AnimationEventTest, AnEventWithoutReceiverIsAnErrorUnlessAllowed) {
  auto clip = ClipWithEvents(WrapMode::Once, {});
  AnimationEvent quiet;
  quiet.time = 0.1f;
  quiet.functionName = "NobodyListens";
  quiet.messageOptions = SendMessageOptions::DontRequireReceiver;
  clip->AddEvent(quiet);
  anim->Play("clip");
  Step(4, 0.25);
  EXPECT_EQ(log->Errors(), 0);
  AnimationEvent loud = quiet;
  loud.messageOptions = SendMessageOptions::RequireReceiver;
  clip->SetEvents({loud});
  anim->Play("clip");
  Step(4, 0.25);
  EXPECT_EQ(log->Count("NobodyListens"), 1);
}

}  // namespace
