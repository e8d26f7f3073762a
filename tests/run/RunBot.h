#pragma once
// The headless player, bound to a loaded run world.

#include "src/app/start/RunBot.h"
#include "tests/run/RunWorld.h"

namespace run_test {

using autoplay::ObstacleBox;

class RunBot : public autoplay::RunBot {
 public:
  explicit RunBot(RunWorld& run) : autoplay::RunBot(run.character) {}
};

}  // namespace run_test
