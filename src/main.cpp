// The game executable: a window when a display is there, else the headless run.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/App.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/gl/DesktopPlatform.h"
#include "src/app/AutoPlay.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = engine::AppOptions::Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "lanewild: %s\n", error.c_str());
    std::fprintf(
        stderr,
        "usage: lanewild [--scene NAME] [--headless] [--frames N] [--fixed-dt S] [--seed N] "
        "[--data-dir DIR] [--window WxH] [--screenshot FILE.png] [--input-script FILE.json] "
        "[--autoplay RUNS] "
        "[--autoplay-seconds S]\n");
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

  // With --shoot-at the bot says when the picture is taken; --frames stays a cap.
  if (options->Has("--shoot-at")) options->extra["--screenshot-on-request"] = "";
  engine::App app(std::move(*options));
  if (script) engine::ScriptedInput::Install(app.world(), std::move(*script));
  if (app.Options().Has("--autoplay")) {
    // The bot plays: N runs, or on and on with 0 or no number.
    long runs = std::strtol(app.Options().Get("--autoplay", "0").c_str(), nullptr, 10);
    AutoPlay* play = AutoPlay::Install(static_cast<int>(std::max(0L, runs)));
    if (app.Options().Has("--autoplay-seconds"))
      play->swipeSeconds = std::strtof(app.Options().Get("--autoplay-seconds").c_str(), nullptr);
    play->alwaysDouble = app.Options().Has("--autoplay-double");
    if (app.Options().Has("--autoplay-pause"))
      play->pauseSeconds = std::strtof(app.Options().Get("--autoplay-pause").c_str(), nullptr);
    if (app.Options().Has("--shoot-at")) {
      // NAME or NAME:SECONDS
      std::string at = app.Options().Get("--shoot-at");
      size_t colon = at.find(':');
      play->shootAt = at.substr(0, colon);
      if (colon != std::string::npos)
        play->shootAfter = std::strtof(at.c_str() + colon + 1, nullptr);
    }
    // In a run: the picture once a wall run, an oncoming cart or fading scenery is in view.
    if (app.Options().Has("--shoot-when")) play->shootWhen = app.Options().Get("--shoot-when");
  }
  if (app.Options().Has("--first-env")) {
    // The start-up reads the stored first environment: 0 the Forest, anything else the Mine.
    engine::Prefs::SetInt("FirstEnv", app.Options().Get("--first-env") == "Mine" ? 1 : 0);
  }
  return app.Run();
}
