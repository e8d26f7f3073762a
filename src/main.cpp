// The game executable: a window when a display is there, else the headless run.

#include <cstdio>
#include <cstdlib>

#include "engine/core/App.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = engine::AppOptions::Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "lanewild: %s\n", error.c_str());
    std::fprintf(stderr,
                 "usage: lanewild [--headless] [--frames N] [--fixed-dt S] [--seed N] "
                 "[--data-dir DIR]\n");
    return 2;
  }
  if (!options->headless && !engine::App::HasBackendFactory()) options->headless = true;
  if (options->headless && options->fixedDt <= 0 && options->frames >= 0)
    options->fixedDt = 1.0 / 60.0;
  engine::App app(std::move(*options));
  return app.Run();
}
