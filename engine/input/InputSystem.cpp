/*
 * Turns queued raw events into one snapshot of input per frame. PreUpdate clears the one-frame
 * flags, ages the fingers, polls the source, drains the queue through Apply, plays one step of the
 * current swipe, eases the tilt and last rebuilds touches_, the list that readers get. Touch
 * events, the left mouse button and swipes all end up in fingers_, told apart by id. An event that
 * Apply cannot take yet goes back to the queue for the next frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

bool Contains(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// out is written only when the result is true.
bool SwipeForKey(KeyCode k, SwipeGesture& out) {
  switch (k) {
    case KeyCode::LeftArrow:
    case KeyCode::A:
      out = SwipeGesture::Left;
      return true;
    case KeyCode::RightArrow:
    case KeyCode::D:
      out = SwipeGesture::Right;
      return true;
    case KeyCode::UpArrow:
    case KeyCode::W:
      out = SwipeGesture::Up;
      return true;
    case KeyCode::DownArrow:
    case KeyCode::S:
      out = SwipeGesture::Down;
      return true;
    default:
      return false;
  }
}

Vector2 SwipeVector(SwipeGesture g) {
  switch (g) {
    case SwipeGesture::Left:
      return {-1, 0};
    case SwipeGesture::Right:
      return {1, 0};
    case SwipeGesture::Up:
      return {0, 1};
    case SwipeGesture::Down:
      return {0, -1};
  }
  return {};
}

}  // namespace

// Looks before adding, so a second call returns the system already there, with its queue and
// source.
InputSystem& InputSystem::Install(World& world) {
  if (InputSystem* s = Find(world)) return *s;
  return *world.AddSystem<InputSystem>(world);
}

InputSystem* InputSystem::Find(World& world) {
  return world.GetSystem<InputSystem>();
}

bool InputSystem::AnyKey() const {
  return std::find(held_.begin(), held_.end(), true) != held_.end() || mouseHeld_[0] ||
         mouseHeld_[1] || mouseHeld_[2];
}

bool InputSystem::AnyKeyDown() const {
  return std::find(down_.begin(), down_.end(), true) != down_.end() || mouseDown_[0] ||
         mouseDown_[1] || mouseDown_[2];
}

// The result has length 1: a tilt of 0.9 gives y = -sqrt(1 - 0.81), about -0.44. Clamping x first
// keeps the root's argument from falling below 0.
Vector3 InputSystem::Acceleration() const {
  float x = Mathf::Clamp(tilt_, -1.0f, 1.0f);
  return {x, -std::sqrt(std::max(0.0f, 1.0f - x * x)), 0};
}

// The pointer leads into fingers_, so it is good only until the next push_back or erase. Ended and
// canceled fingers are still found until the next PreUpdate removes them.
InputSystem::Finger* InputSystem::FindFinger(int id) {
  for (auto& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void InputSystem::FingerDown(int id, Vector2 p) {
  // A finger that is already down cannot go down again: treat it as a move.
  if (FindFinger(id)) {
    FingerMove(id, p);
    return;
  }
  fingers_.push_back({id, p, p, 0, TouchPhase::Began});
}

// A touch that moves in the frame it began stays Began, so game code still sees its start. A move
// to the same position leaves the finger Stationary.
void InputSystem::FingerMove(int id, Vector2 p) {
  Finger* f = FindFinger(id);
  if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return;
  if (p == f->pos) return;
  f->pos = p;
  f->sinceChange = 0;
  if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
}

// Takes the final position too, so the last delta covers the distance since the previous frame.
void InputSystem::FingerUp(int id, Vector2 p, bool cancel) {
  Finger* f = FindFinger(id);
  if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return;
  f->pos = p;
  f->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
}

// Fingers are marked Canceled, not erased, so game code gets to see that phase before the next
// PreUpdate drops them. The key loop starts at 1 because 0 is KeyCode::None. The playing swipe
// goes too, as its finger has just been canceled, and a zero stickTilt_ lets the tilt ease back to
// level.
void InputSystem::ReleaseAll() {
  for (int i = 1; i < kKeys; ++i)
    if (held_[i]) {
      held_[i] = false;
      up_[i] = true;
    }
  for (int b = 0; b < 3; ++b)
    if (mouseHeld_[b]) {
      mouseHeld_[b] = false;
      mouseUp_[b] = true;
    }
  mouseTouch_ = false;
  for (auto& f : fingers_)
    if (f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled)
      f.phase = TouchPhase::Canceled;
  gesture_.reset();
  swipes_.clear();
  stickTilt_ = 0;
}

// True means the event is used up, which includes events that change nothing; false means keep it
// for the next frame. The locked lists name what has already changed in this PreUpdate. Each test
// that returns false comes before the event's press or release is recorded, so the replay starts
// from the same state.
bool InputSystem::Apply(const InputEvent& e, std::vector<int>& lockedFingers,
                        std::vector<int>& lockedKeys, bool (&lockedButtons)[3]) {
  using T = InputEvent::Type;
  auto touchTransition = [&](int id) {
    if (Contains(lockedFingers, id)) return false;
    lockedFingers.push_back(id);
    return true;
  };
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: {
      int k = static_cast<int>(e.key);
      if (k <= 0 || k >= kKeys) return true;
      bool press = e.type == T::KeyDown;
      if (held_[k] == press) return true;  // repeats and stray releases change nothing
      // Down and up of one key in the same batch: the down sets held_ and down_ and locks the key,
      // the up is sent back here, and the next frame applies it and sets up_.
      if (Contains(lockedKeys, k)) return false;
      lockedKeys.push_back(k);
      held_[k] = press;
      (press ? down_ : up_)[k] = true;
      SwipeGesture g;
      if (press && keysMakeSwipes && SwipeForKey(e.key, g)) {
        InputEvent s;
        s.type = T::Swipe;
        s.swipe = g;
        // The result can be ignored: a swipe event returns true even when the swipe list is full.
        Apply(s, lockedFingers, lockedKeys, lockedButtons);
      }
      return true;
    }
    case T::TouchDown:
      if (FindFinger(e.id)) {
        Finger* f = FindFinger(e.id);
        // A finger that ended this frame is still in the list. FingerDown would turn a new touch
        // with its id into a move, and FingerMove would drop that, so the new touch waits for the
        // erase in PreUpdate.
        if (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return false;
        FingerMove(e.id, e.position);
        return true;
      }
      if (!touchTransition(e.id)) return false;
      FingerDown(e.id, e.position);
      return true;
    case T::TouchMove: {
      Finger* f = FindFinger(e.id);
      if (!f) return true;
      // This move may belong to a new touch whose down is waiting, so it waits behind it.
      if (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return false;
      FingerMove(e.id, e.position);
      return true;
    }
    case T::TouchUp:
    case T::TouchCancel: {
      Finger* f = FindFinger(e.id);
      if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return true;
      if (!touchTransition(e.id)) return false;
      FingerUp(e.id, e.position, e.type == T::TouchCancel);
      return true;
    }
    case T::MouseMove:
      mouse_ = e.position;
      if (mouseTouch_ && !e.fromTouch) {
        Finger* f = FindFinger(kMouseFinger);
        if (f && (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled)) return false;
        FingerMove(kMouseFinger, e.position);
      }
      return true;
    case T::MouseDown:
    case T::MouseUp: {
      int b = e.id;
      if (b < 0 || b > 2) return true;
      bool press = e.type == T::MouseDown;
      if (mouseHeld_[b] == press) return true;
      if (lockedButtons[b]) return false;
      // The touch behind a fromTouch click has its own finger; driving finger 0 as well would show
      // one contact twice.
      bool drivesTouch = b == 0 && !e.fromTouch;
      if (drivesTouch && press && FindFinger(kMouseFinger)) {
        Finger* f = FindFinger(kMouseFinger);
        if (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return false;
      }
      // Tested before the button is recorded, so a click that has to wait is replayed whole and
      // the button and finger 0 change in the same frame.
      if (drivesTouch && !touchTransition(kMouseFinger)) return false;
      lockedButtons[b] = true;
      mouse_ = e.position;
      mouseHeld_[b] = press;
      (press ? mouseDown_ : mouseUp_)[b] = true;
      if (drivesTouch) {
        if (press) {
          mouseTouch_ = true;
          FingerDown(kMouseFinger, e.position);
        } else if (mouseTouch_) {
          mouseTouch_ = false;
          FingerUp(kMouseFinger, e.position, false);
        }
      }
      return true;
    }
    case T::Scroll:
      // Wheel events add up within a frame: 1 and then 2 read as 3.
      scroll_ += e.position;
      return true;
    case T::Swipe:
      // One waiting behind the one in play is enough to catch a quick double press.
      if (swipes_.size() < 2) swipes_.push_back(e.swipe);
      return true;
    case T::Tilt:
      stickTilt_ = Mathf::Clamp(e.position.x, -1.0f, 1.0f);
      return true;
    case T::FocusLost:
      ReleaseAll();
      return true;
  }
  return true;
}

// Plays one step per frame: down at the centre, half way, full length, up. The next swipe starts
// only once the old finger has been erased, one frame after its up; until then FingerDown would
// find the old one and start no touch.
void InputSystem::StepGesture() {
  if (!gesture_) {
    if (swipes_.empty() || FindFinger(kSwipeFinger)) return;
    gesture_ = std::make_unique<Gesture>(Gesture{swipes_.front(), 0});
    swipes_.pop_front();
  }
  Vector2 centre(Screen::Width() * 0.5f, Screen::Height() * 0.5f);
  // The length comes from the height for sideways swipes too: at a height of 1920 the finger
  // travels 480 pixels, 240 in each of its two moves.
  Vector2 d = SwipeVector(gesture_->dir) * (kSwipeLength * Screen::Height());
  switch (gesture_->step++) {
    case 0:
      FingerDown(kSwipeFinger, centre);
      break;
    case 1:
      FingerMove(kSwipeFinger, centre + d * 0.5f);
      break;
    case 2:
      FingerMove(kSwipeFinger, centre + d);
      break;
    default:
      FingerUp(kSwipeFinger, centre + d, false);
      gesture_.reset();
      break;
  }
}

void InputSystem::PreUpdate() {
  std::fill(down_.begin(), down_.end(), false);
  std::fill(up_.begin(), up_.end(), false);
  for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
  scroll_ = {};
  // With no positive frame time, a sixtieth of a second keeps the tilt and the finger timers
  // moving.
  float dt = world_.unscaledDeltaTime > 0 ? world_.unscaledDeltaTime : 1.0f / 60.0f;

  // Finished fingers have had their frame in touches_. They must go before the loop below, which
  // would turn them back into Stationary ones.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                [](const Finger& f) {
                                  return f.phase == TouchPhase::Ended ||
                                         f.phase == TouchPhase::Canceled;
                                }),
                 fingers_.end());
  for (auto& f : fingers_) {
    f.last = f.pos;
    f.sinceChange += dt;
    f.phase = TouchPhase::Stationary;
  }

  // Polled before the queue is drained, so what the source pushes counts in this same frame.
  if (source_) source_->Poll(*this, world_);

  std::vector<int> lockedFingers, lockedKeys;
  bool lockedButtons[3] = {false, false, false};
  std::deque<InputEvent> later;
  // Events that must wait go to a second queue: put back into queue_, they would keep this loop
  // running, since the locks last until it ends. After the swap they stand ahead of whatever is
  // pushed later.
  while (!queue_.empty()) {
    InputEvent e = queue_.front();
    queue_.pop_front();
    if (!Apply(e, lockedFingers, lockedKeys, lockedButtons)) later.push_back(e);
  }
  queue_.swap(later);

  StepGesture();

  // Q and E together cancel to 0, which hands control to the stick. The tilt changes by at most 6
  // per second, so at 60 frames a second it moves 0.1 a frame and reaches 0.9 in about nine.
  float target = 0;
  if (Key(KeyCode::Q)) target -= kKeyTilt;
  if (Key(KeyCode::E)) target += kKeyTilt;
  if (target == 0) target = stickTilt_;
  tilt_ = Mathf::MoveTowards(tilt_, target, dt * 6.0f);

  touches_.clear();
  for (auto& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.pos;
    // A new touch reports no movement, even if it went down at x = 100 and moved to 110 before
    // this frame; it then shows 110 with a zero delta.
    t.deltaPosition = f.phase == TouchPhase::Began ? Vector2{} : f.pos - f.last;
    t.deltaTime = f.phase == TouchPhase::Began ? 0 : f.sinceChange;
    t.phase = f.phase;
    if (f.phase == TouchPhase::Moved) f.sinceChange = 0;
    touches_.push_back(t);
  }
}

}  // namespace engine
