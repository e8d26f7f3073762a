// The game executable: a window when a display is there, else the headless run.

#include <cstdio>
#include <cstdlib>

#include "engine/core/App.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/gl/DesktopPlatform.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = engine::AppOptions::Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "lanewild: %s\n", error.c_str());
    std::fprintf(stderr,
                 "usage: lanewild [--headless] [--frames N] [--fixed-dt S] [--seed N] "
                 "[--data-dir DIR] [--screenshot FILE.png] [--input-script FILE.json]\n");
    return 2;
  }
  engine::gl::DesktopPlatform::Register();
  bool screenshot = options->Has("--screenshot");
  if (screenshot && options->headless) {
    engine::Log::Warning("--screenshot needs drawing; it is ignored with --headless");
    screenshot = false;
  }
  if (screenshot) {
    // A picture is the same on every run: fixed steps, a known frame.
    if (options->frames < 0) options->frames = 60;
    if (options->fixedDt <= 0) options->fixedDt = 1.0 / 60.0;
  } else if (!options->headless && !engine::gl::DesktopPlatform::DisplayAvailable()) {
    engine::Log::Warning("No display found; running headless");
    options->headless = true;
  }
  if (options->headless && options->fixedDt <= 0 && options->frames >= 0)
    options->fixedDt = 1.0 / 60.0;

  std::optional<std::vector<engine::ScriptedEvent>> script;
  if (options->Has("--input-script")) {
    std::string file = options->Get("--input-script");
    auto text = engine::Files::ReadAll(file);
    if (!text) {
      std::fprintf(stderr, "lanewild: cannot read the input script %s\n", file.c_str());
      return 2;
    }
    script = engine::ScriptedInput::Parse(*text, error);
    if (!script) {
      std::fprintf(stderr, "lanewild: %s: %s\n", file.c_str(), error.c_str());
      return 2;
    }
  }

  engine::App app(std::move(*options));
  if (script) engine::ScriptedInput::Install(app.world(), std::move(*script));
  return app.Run();
}
