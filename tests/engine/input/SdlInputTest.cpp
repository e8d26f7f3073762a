// Window-system events as the game sees them: every form of the back key (the keyboard's
// Escape, the system back key, the controller's B and Back) reads as Escape, the home keys as
// Home, and other controller buttons as the keys they stand for.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

SDL_Event KeyEvent(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event ButtonEvent(SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

struct Case {
  const char* name;
  SDL_Event event;
  KeyCode key;
};

class SdlInputTest : public testing_support::WorldFixture,
                     public testing::WithParamInterface<Case> {};

TEST_P(SdlInputTest, TheEventReadsAsItsKeyForOneFrame) {
  InputSystem& input = InputSystem::Install(*world);
  input.keysMakeSwipes = false;
  SdlInput sdl;
  sdl.Handle(GetParam().event, input, 540, 960, 540, 960);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(GetParam().key));
  EXPECT_TRUE(Input::GetKey(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(
    Events, SdlInputTest,
    testing::Values(Case{"Escape", KeyEvent(SDLK_ESCAPE), KeyCode::Escape},
                    Case{"SystemBack", KeyEvent(SDLK_AC_BACK), KeyCode::Escape},
                    Case{"ControllerB", ButtonEvent(SDL_CONTROLLER_BUTTON_B), KeyCode::Escape},
                    Case{"ControllerBack", ButtonEvent(SDL_CONTROLLER_BUTTON_BACK), KeyCode::Escape},
                    Case{"Home", KeyEvent(SDLK_HOME), KeyCode::Home},
                    Case{"SystemHome", KeyEvent(SDLK_AC_HOME), KeyCode::Home},
                    Case{"ControllerA", ButtonEvent(SDL_CONTROLLER_BUTTON_A), KeyCode::Space},
                    Case{"ControllerStart", ButtonEvent(SDL_CONTROLLER_BUTTON_START), KeyCode::Return}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
