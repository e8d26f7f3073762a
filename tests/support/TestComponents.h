#pragma once
// A component type that a test program defines in its own sources: defined and registered
// when the program starts (the program's own objects are always linked, so this is reliable
// there; libraries register through their RegisterTypes functions instead).

#include "engine/core/Component.h"

#define TEST_COMPONENT(T)    \
  ENGINE_DEFINE_COMPONENT(T) \
  [[maybe_unused]] static const bool test_registered_##T = (T::StaticType(), true);
