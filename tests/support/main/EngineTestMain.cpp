// The main of the engine's test programs: the engine's types registered, then every test.

#include <gtest/gtest.h>

#include "engine/RegisterTypes.h"

int main(int argc, char** argv) {
  engine::RegisterTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
