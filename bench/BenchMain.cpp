// The main of the benchmark programs: the engine's and the game's types registered, then every
// benchmark.

#include <benchmark/benchmark.h>

#include "src/app/start/RegisterGameTypes.h"

int main(int argc, char** argv) {
  RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
