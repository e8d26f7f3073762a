// The input state as game code sees it, fed by scripts: touches, keys, swipes made from keys,
// tilt and focus loss.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Each test gets a new world with an empty script on it. Script frame numbers are those of that
// world, and the first Step runs frame 1, so something scheduled at 1 shows after one Step.
class InputTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Expected positions rest on this size: the centre is (270, 480), and a quarter of the height
    // is 240.
    Screen::SetSize(540, 960);
    script = &ScriptedInput::Install(*world);
  }
  // Steps one frame and returns the first touch's phase (or nothing).
  std::optional<Touch> Frame() {
    // The step comes first because scheduled and pushed input is only seen once a frame has run.
    // Just touch 0 is returned, so a second finger would go unnoticed here.
    Step();
    if (Input::touchCount() == 0) return std::nullopt;
    return Input::GetTouch(0);
  }
  ScriptedInput* script = nullptr;
};

TEST_F(InputTest, NothingWithoutAnInputSystem) {
  // The base class steps are named outright so that the world is rebuilt without the script that
  // this fixture's SetUp installs. The script member still refers to the first world's input, so
  // it must not be used in this test.
  testing_support::WorldFixture::TearDown();
  testing_support::WorldFixture::SetUp();
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  // Tilt has a resting value even with no input system: y is -1, not zero.
  EXPECT_EQ(Input::acceleration().y, -1);
  // Asking for a touch that does not exist must return and leave a log line. The returned value
  // does not matter here.
  Input::GetTouch(0);
  EXPECT_TRUE(log->Contains("no touch 0"));
}

TEST_F(InputTest, KeysAndSwipesBecomeTheSameShortDrag) {
  struct Case {
    KeyCode key;
    bool viaScriptSwipe;
    SwipeGesture dir;
    Vector2 way;
  };
  const Case cases[] = {
      {KeyCode::LeftArrow, false, {}, {-1, 0}},
      {KeyCode::A, false, {}, {-1, 0}},
      {KeyCode::RightArrow, false, {}, {1, 0}},
      {KeyCode::D, false, {}, {1, 0}},
      {KeyCode::UpArrow, false, {}, {0, 1}},
      {KeyCode::W, false, {}, {0, 1}},
      {KeyCode::DownArrow, false, {}, {0, -1}},
      {KeyCode::S, false, {}, {0, -1}},
      {KeyCode::None, true, SwipeGesture::Left, {-1, 0}},
      {KeyCode::None, true, SwipeGesture::Up, {0, 1}},
  };
  const Vector2 centre(270, 480);
  const float length = 0.25f * 960;
  for (const Case& c : cases) {
    // The world runs on from case to case, so the start is counted from its current frame rather
    // than from 1.
    long start = world->FrameCount() + 1;
    if (c.viaScriptSwipe)
      script->SwipeAt(start, c.dir);
    else
      script->PressAt(start, c.key);
    std::vector<Touch> seen;
    // Four of the six frames show the swipe and the other two must be empty. That also leaves no
    // touch over for the next case.
    for (int i = 0; i < 6; ++i)
      if (auto t = Frame()) seen.push_back(*t);
    std::string what = c.viaScriptSwipe ? EnumName(c.dir) : EnumName(c.key);
    ASSERT_EQ(seen.size(), 4u) << what;
    EXPECT_EQ(seen[0].phase, TouchPhase::Began) << what;
    EXPECT_EQ(seen[0].position, centre) << what;
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved) << what;
    EXPECT_EQ(seen[2].phase, TouchPhase::Moved) << what;
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended) << what;
    // For LeftArrow this is (270, 480) + (-1, 0) * 240 = (30, 480).
    EXPECT_EQ(seen[3].position, centre + c.way * length) << what;
    // Only the sum of the two moves is fixed, not how they share it. Together they cover the whole
    // length, so the Ended frame adds no distance.
    EXPECT_EQ(seen[1].deltaPosition + seen[2].deltaPosition, c.way * length) << what;
    EXPECT_EQ(seen[0].fingerId, InputSystem::kSwipeFinger);
  }
}

TEST_F(InputTest, AQuickDoublePressGivesTwoSwipes) {
  // A swipe lasts four frames, so the press at frame 3 arrives while the first swipe is still
  // running. It must neither be dropped nor cut the first one short; twelve frames leave room for
  // both.
  script->PressAt(1, KeyCode::LeftArrow);
  script->PressAt(3, KeyCode::LeftArrow);
  int began = 0, ended = 0;
  for (int i = 0; i < 12; ++i) {
    if (auto t = Frame()) {
      began += t->phase == TouchPhase::Began;
      ended += t->phase == TouchPhase::Ended;
    }
  }
  EXPECT_EQ(began, 2);
  EXPECT_EQ(ended, 2);
}

TEST_F(InputTest, KeysMakeNoSwipeWhenSwitchedOff) {
  // The switch affects only the touches made from keys. The key itself must still read as down
  // below.
  InputSystem::Find(*world)->keysMakeSwipes = false;
  script->PressAt(1, KeyCode::UpArrow);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
  for (int i = 0; i < 4; ++i) {
    // Checked before each Step, so the frame of the press itself is covered as well as the three
    // after it.
    EXPECT_EQ(Input::touchCount(), 0);
    Step();
  }
}

TEST_F(InputTest, APressIsDownOneFrameAndUpTheNext) {
  // One PressAt covers both edges: down in frame 2, up in frame 3 with no separate release. Frame
  // 1 shows that nothing arrives early, and frame 4 that the up edge lasts a single frame.
  script->PressAt(2, KeyCode::Escape);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, ATapWithinOneFrameStillBeginsAndEnds) {
  using T = InputEvent::Type;
  // All three events fall in frame 1. If they were simply applied at once, the touch would be over
  // before game code could see it, so the release is held back to frame 2.
  script->TouchAt(1, T::TouchDown, {100, 200}, 3);
  script->TouchAt(1, T::TouchMove, {110, 205}, 3);
  script->TouchAt(1, T::TouchUp, {120, 210}, 3);
  auto a = Frame();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->phase, TouchPhase::Began);
  EXPECT_EQ(a->fingerId, 3);
  // The move is folded into the first frame, so Began already reports (110, 205) and not the point
  // of the touch down.
  EXPECT_EQ(a->position, Vector2(110, 205));
  auto b = Frame();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->phase, TouchPhase::Ended);
  EXPECT_EQ(b->position, Vector2(120, 210));
  EXPECT_FALSE(Frame());
}

TEST_F(InputTest, TouchesMoveStayStillAndReportDeltas) {
  using T = InputEvent::Type;
  script->TouchAt(1, T::TouchDown, {100, 100});
  script->TouchAt(2, T::TouchMove, {130, 60});
  // Nothing is scheduled for frame 3, which is what makes the touch Stationary there.
  script->TouchAt(4, T::TouchUp, {130, 60});
  EXPECT_EQ(Frame()->phase, TouchPhase::Began);
  auto moved = Frame();
  EXPECT_EQ(moved->phase, TouchPhase::Moved);
  // (130 - 100, 60 - 100) = (30, -40).
  EXPECT_EQ(moved->deltaPosition, Vector2(30, -40));
  auto still = Frame();
  EXPECT_EQ(still->phase, TouchPhase::Stationary);
  EXPECT_EQ(still->deltaPosition, Vector2(0, 0));
  EXPECT_EQ(Frame()->phase, TouchPhase::Ended);
  EXPECT_FALSE(Frame());
}

TEST_F(InputTest, TheLeftMouseButtonDragsTheFirstFinger) {
  InputSystem& in = *InputSystem::Find(*world);
  InputEvent e;
  e.type = InputEvent::Type::MouseDown;
  e.id = 0;
  e.position = {50, 60};
  // These events go straight to the input system without the script. They wait there until the
  // next Step.
  in.Push(e);
  auto t = Frame();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->fingerId, InputSystem::kMouseFinger);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
  e.type = InputEvent::Type::MouseMove;
  e.position = {80, 60};
  in.Push(e);
  EXPECT_EQ(Frame()->phase, TouchPhase::Moved);
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The position is left at (80, 60) from the move, so the release happens where the drag ended.
  e.type = InputEvent::Type::MouseUp;
  in.Push(e);
  EXPECT_EQ(Frame()->phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Mouse events made up from a real touch move the pointer but start no second touch.
  e.type = InputEvent::Type::MouseDown;
  e.fromTouch = true;
  in.Push(e);
  EXPECT_FALSE(Frame());
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, QAndETiltTowardAFixedLean) {
  script->KeyDownAt(1, KeyCode::E);
  // Thirty frames are enough for the easing to arrive at the full lean, not merely come near it,
  // hence the tight comparison.
  Step(30);
  EXPECT_FLOAT_EQ(Input::acceleration().x, InputSystem::kKeyTilt);
  EXPECT_LT(Input::acceleration().y, 0);
  // Frame 31 is the very next one. E is let go and Q pressed in the same frame, so the lean has to
  // cross from one side to the other.
  script->KeyUpAt(31, KeyCode::E);
  script->KeyDownAt(31, KeyCode::Q);
  Step();
  float x = Input::acceleration().x;
  EXPECT_GT(x, -InputSystem::kKeyTilt);
  EXPECT_LT(x, InputSystem::kKeyTilt) << "eases, does not jump";
  Step(60);
  EXPECT_FLOAT_EQ(Input::acceleration().x, -InputSystem::kKeyTilt);
}

TEST_F(InputTest, LosingFocusLetsEverythingGo) {
  using T = InputEvent::Type;
  script->KeyDownAt(1, KeyCode::Space);
  script->TouchAt(1, T::TouchDown, {10, 10}, 2);
  Step();
  InputEvent lost;
  lost.type = T::FocusLost;
  // Pushed while the key and the finger are both down. The touch ends as Canceled, not Ended, so a
  // game can tell it from a real release, while the key gives a normal up edge.
  InputSystem::Find(*world)->Push(lost);
  auto t = Frame();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Frame());
}

TEST_F(InputTest, ScriptsAreParsedOrRefusedWithTheEntry) {
  std::string error;
  auto ok = ScriptedInput::Parse(R"([
    {"frame": 3, "swipe": "Right"},
    {"time": 0.05, "key": "Space"},
    {"frame": 1, "touch": "down", "vx": 0.5, "vy": 0.25, "finger": 4},
    {"frame": 2, "keyDown": "Q"}, {"frame": 9, "keyUp": "Q"}])",
                                 error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->size(), 5u);
  // The touch entry is in frame 1 at half the width and a quarter of the height: 0.5 * 540 = 270
  // and 0.25 * 960 = 240.
  ScriptedInput::Install(*world, *ok);
  auto t = Frame();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->position, Vector2(270, 240)) << "fractions of the screen";
  EXPECT_EQ(t->fingerId, 4);
  // This brings the world to frame 3. Q has been held since frame 2, and at sixty frames a second
  // 0.05 seconds is also frame 3.
  Step(2);
  EXPECT_TRUE(Input::GetKey(KeyCode::Q));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "due by time at frame 3";

  // In order: no array around the entry, no frame or time, a negative frame, an unknown swipe, key
  // and touch word, a coordinate that is text, an entry with no action, and an entry that is not
  // an object.
  const char* bad[] = {
      R"({"frame": 1})",
      R"([{"swipe": "Left"}])",
      R"([{"frame": -1, "swipe": "Left"}])",
      R"([{"frame": 1, "swipe": "Sideways"}])",
      R"([{"frame": 1, "key": "NoSuchKey"}])",
      R"([{"frame": 1, "touch": "press"}])",
      R"([{"frame": 1, "touch": "down", "x": "left"}])",
      R"([{"frame": 1}])",
      R"([3])",
  };
  for (const char* text : bad) {
    // Cleared each time so that a message left by the previous text cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(ScriptedInput::Parse(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
