/*
 * Gives game code static access to the current world's input state. Every call goes through
 * System(), which looks up the world and its input system afresh, so nothing is cached here and a
 * change of world takes effect at once. With no world or no input system the getters return a
 * neutral value: no touches, false, a zero vector or gravity straight down.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

const InputSystem* System() {
  World* w = World::TryCurrent();
  return w ? InputSystem::Find(*w) : nullptr;
}

// touches() returns a reference, so the empty list has to outlive the call; a static does.
const std::vector<Touch>& NoTouches() {
  static const std::vector<Touch> none;
  return none;
}

}  // namespace

int Input::touchCount() {
  return static_cast<int>(touches().size());
}

// A negative index and one equal to the count are both refused: with two touches, 0 and 1 are
// valid.
Touch Input::GetTouch(int index) {
  const auto& t = touches();
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Log::Error("Input.GetTouch: no touch " + std::to_string(index));
    return {};
  }
  return t[index];
}

const std::vector<Touch>& Input::touches() {
  const InputSystem* s = System();
  return s ? s->Touches() : NoTouches();
}

Vector3 Input::mousePosition() {
  const InputSystem* s = System();
  return s ? Vector3(s->MousePosition()) : Vector3();
}

bool Input::GetMouseButton(int b) {
  const InputSystem* s = System();
  return s && s->Mouse(b);
}

bool Input::GetMouseButtonDown(int b) {
  const InputSystem* s = System();
  return s && s->MouseDown(b);
}

bool Input::GetMouseButtonUp(int b) {
  const InputSystem* s = System();
  return s && s->MouseUp(b);
}

Vector2 Input::mouseScrollDelta() {
  const InputSystem* s = System();
  return s ? s->Scroll() : Vector2();
}

bool Input::GetKey(KeyCode k) {
  const InputSystem* s = System();
  return s && s->Key(k);
}

bool Input::GetKeyDown(KeyCode k) {
  const InputSystem* s = System();
  return s && s->KeyDown(k);
}

bool Input::GetKeyUp(KeyCode k) {
  const InputSystem* s = System();
  return s && s->KeyUp(k);
}

bool Input::anyKey() {
  const InputSystem* s = System();
  return s && s->AnyKey();
}

bool Input::anyKeyDown() {
  const InputSystem* s = System();
  return s && s->AnyKeyDown();
}

Vector3 Input::acceleration() {
  const InputSystem* s = System();
  return s ? s->Acceleration() : Vector3(0, -1, 0);
}

}  // namespace engine
