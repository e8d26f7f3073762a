// The main of the game's test programs: the engine's and the game's types registered, then
// every test.

#include <gtest/gtest.h>

#include "src/app/start/RegisterGameTypes.h"

int main(int argc, char** argv) {
  RegisterGameTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
