// The game's command line and main loop: a window when a display is there, else the headless
// run. The game's main and the picture scenes' program both run it.

#include "src/app/start/GameMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/gl/DesktopPlatform.h"
#include "src/app/start/AutoPlay.h"

namespace {
// The flags the game and its window read, beside the engine's own.
std::vector<engine::AppFlag> GameFlags() {
  using T = engine::AppFlag::Takes;
  return {
      {"--window", T::Value, "WxH", "the window's first size (default 540x960)"},
      {"--screenshot", T::Value, "FILE.png", "write a picture of the last frame and stop"},
      {"--input-script", T::Value, "FILE.json", "play the touches and keys of a script"},
      {"--autoplay", T::OptionalValue, "RUNS", "the bot plays RUNS runs (0 or none: on and on)"},
      {"--autoplay-seconds", T::Value, "S", "the bot stops dodging S seconds into each run"},
      {"--autoplay-pause", T::Value, "S", "the bot pauses S seconds into each run and resumes"},
      {"--autoplay-double", T::Nothing, "", "the bot takes the double-coins video at game over"},
      {"--autoplay-powerup", T::Value, "shield|coinmagnet|flypack",
       "the bot takes that power-up early in each run (for pictures)"},
      {"--autoplay-taps", T::Value, "A,B,...",
       "the bot taps these buttons from the menu in place of runs (for pictures)"},
      {"--autoplay-menu-taps", T::Value, "A,B,...",
       "the bot taps these buttons on the main menu once its runs are played"},
      {"--shoot-at", T::Value, "SCREEN[:S]",
       "with --autoplay: the picture once SCREEN (or lesson LessonN) has shown for S s"},
      {"--shoot-when", T::Value,
       "wallrun|oncoming|robber|fade|subenv|cart|hill|hilllean|flight|slide|chain|boundjump|"
       "superchest",
       "with --shoot-at IngameUI: the picture once that sight is in view as well"},
      {"--first-env", T::Value, "Forest|Mine", "the environment of the next start"},
      {"--no-video", T::Nothing, "", "no rewarded video is ever available"},
      {"--open", T::Value, "NAME", "in the preview scene: the screen or popup to open"},
      {"--report", T::Nothing, "",
       "in a window: print the run's report at exit (headless always does)"},
  };
}
}  // namespace

int RunGame(int argc, char** argv, const std::string& program,
            const std::vector<engine::AppFlag>& extraFlags) {
  std::string error;
  std::vector<engine::AppFlag> flags = GameFlags();
  flags.insert(flags.end(), extraFlags.begin(), extraFlags.end());
  auto options = engine::AppOptions::Parse(argc, argv, error, flags);
  if (!options) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(),
                 engine::AppOptions::Usage(program, flags).c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(engine::AppOptions::Usage(program, flags).c_str(), stdout);
    return 0;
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
      std::fprintf(stderr, "%s: cannot read the input script %s\n", program.c_str(), file.c_str());
      return 2;
    }
    script = engine::ScriptedInput::Parse(*text, error);
    if (!script) {
      std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), file.c_str(), error.c_str());
      return 2;
    }
  }

  // With --shoot-at the bot says when the picture is taken; --frames stays a cap.
  if (options->Has("--shoot-at")) options->extra["--screenshot-on-request"] = "";
  engine::App app(std::move(*options));
  // One copy of the game per data folder: two would overwrite each other's progress.
  std::string lockError;
  if (!engine::Files::LockFolder(engine::Application::PersistentDataPath(), &lockError)) {
    std::fprintf(stderr, "%s: the data folder %s cannot be used: %s\n", program.c_str(),
                 engine::Application::PersistentDataPath().c_str(), lockError.c_str());
    return 1;
  }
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
    if (app.Options().Has("--autoplay-powerup"))
      play->startPowerup = app.Options().Get("--autoplay-powerup");
    if (app.Options().Has("--autoplay-taps")) {
      // Buttons to tap from the menu, separated by commas.
      std::string list = app.Options().Get("--autoplay-taps");
      for (size_t start = 0; start <= list.size();) {
        size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) play->tapRoute.push_back(list.substr(start, comma - start));
        start = comma + 1;
      }
    }
    if (app.Options().Has("--autoplay-menu-taps")) {
      // NAME,NAME,...: buttons tapped on the main menu before the first run.
      std::string list = app.Options().Get("--autoplay-menu-taps");
      for (size_t at = 0; at <= list.size();) {
        size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) play->menuTaps.push_back(list.substr(at, comma - at));
        at = comma + 1;
      }
    }
    if (app.Options().Has("--shoot-at")) {
      // NAME or NAME:SECONDS
      std::string at = app.Options().Get("--shoot-at");
      size_t colon = at.find(':');
      play->shootAt = at.substr(0, colon);
      if (colon != std::string::npos)
        play->shootAfter = std::strtof(at.c_str() + colon + 1, nullptr);
    }
    // In a run: the picture once a wall run, an oncoming cart or fading scenery is in view.
    if (app.Options().Has("--shoot-when")) {
      play->shootWhen = app.Options().Get("--shoot-when");
      // A sight that does not come is given up on near the end of the frames asked for.
      if (app.Options().Has("--frames"))
        play->shootGiveUpFrame = std::max(
            600L, std::strtol(app.Options().Get("--frames").c_str(), nullptr, 10) * 9 / 10);
    }
  }
  if (app.Options().Has("--first-env")) {
    // The start-up reads the stored first environment: 0 the Forest, anything else the Mine.
    engine::Prefs::SetInt("FirstEnv", app.Options().Get("--first-env") == "Mine" ? 1 : 0);
  }
  return app.Run();
}
