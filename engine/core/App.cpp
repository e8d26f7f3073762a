/*
 * Parses the command line, builds the world and an optional back end, and drives the frame loop.
 * Options are parsed first and handed to the constructor, which sets paths, preferences and the
 * random seed before it makes the world. Run loads the launch scene, then steps the world until
 * the frame limit, a quit request, a stop signal or the back end ends it, and prints the report
 * when one is due. The back-end factory, report lines, current app and screenshot request are
 * shared by the whole process.
 */
#include "engine/core/App.h"

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A static inside a function is built on first call, so the factory can be set from another file's
// static initialiser.
App::BackendFactory& Factory() {
  static App::BackendFactory f;
  return f;
}
std::vector<std::function<std::string()>>& ReportLines() {
  static std::vector<std::function<std::string()>> lines;
  return lines;
}
App* gApp = nullptr;

// Ctrl-C and a polite kill end the frame loop; the usual exit saves and reports.
volatile std::sig_atomic_t gStopSignal = 0;
extern "C" void OnStopSignal(int signal) {
  // Storing a flag is one of the few things a signal handler may do; saving and printing wait
  // until the loop has ended.
  gStopSignal = signal;
}
void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// The steady clock does not move when the system time is changed, so differences are never
// negative.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The whole text must be a number: "12x" stops at x and fails, leaving out untouched.
bool ParseLong(const std::string& s, long& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end) return false;
  out = v;
  return true;
}
}  // namespace

std::string AppOptions::Get(const std::string& flag, const std::string& fallback) const {
  auto it = extra.find(flag);
  return it == extra.end() ? fallback : it->second;
}

namespace {
const std::vector<AppFlag>& CoreFlags() {
  using T = AppFlag::Takes;
  static const std::vector<AppFlag> flags = {
      {"--help", T::Nothing, "", "print this text and exit"},
      {"--scene", T::Value, "NAME", "the scene to start in (default Launch)"},
      {"--headless", T::Nothing, "", "no window, sound or input; print a report at the end"},
      {"--frames", T::Value, "N", "stop after N frames"},
      {"--fixed-dt", T::Value, "S", "step every frame by S seconds instead of the clock"},
      {"--seed", T::Value, "N", "seed the random source"},
      {"--data-dir", T::Value, "DIR", "keep the profile and settings in DIR"},
      {"--assets", T::Value, "DIR", "load the game's assets from DIR"},
  };
  return flags;
}
}  // namespace

std::string AppOptions::Usage(const std::string& program, const std::vector<AppFlag>& flags) {
  std::string text = "usage: " + program + " [flags]\n";
  auto add = [&](const AppFlag& f) {
    std::string left = "  " + f.name;
    if (f.takes == AppFlag::Takes::Value) left += " " + f.valueName;
    if (f.takes == AppFlag::Takes::OptionalValue) left += " [" + f.valueName + "]";
    // Help texts line up at column 30; a longer flag gets two spaces instead.
    if (left.size() < 30)
      left.resize(30, ' ');
    else
      left += "  ";
    text += left + f.help + "\n";
  };
  for (const AppFlag& f : CoreFlags()) add(f);
  for (const AppFlag& f : flags) add(f);
  return text;
}

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error,
                                            const std::vector<AppFlag>& flags) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      // A following word that starts with two dashes is taken as the next flag, so "--frames
      // --headless" is a missing value, while "-5" passes as one.
      if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseLong(v, o.frames) || o.frames < 0) {
        if (error.empty()) error = "--frames needs a whole number of frames";
        return std::nullopt;
      }
    } else if (a == "--fixed-dt") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      o.fixedDt = std::strtod(v.c_str(), &end);
      // Text left after the number is refused, as in "0.5s"; an empty value parses as 0 and fails
      // too. Exactly 1 is accepted.
      if (*end || o.fixedDt <= 0 || o.fixedDt > 1) {
        error = "--fixed-dt needs seconds between 0 and 1";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      long s;
      if (!value(v) || !ParseLong(v, s)) {
        // A missing value has already set its own message, which is kept.
        if (error.empty()) error = "--seed needs a whole number";
        return std::nullopt;
      }
      // A negative seed wraps around: -1 becomes the largest 64-bit value.
      o.seed = static_cast<uint64_t>(s);
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.launchScene)) return std::nullopt;
    } else {
      // Core flags are matched first, so an entry here with the same name as one of them is not
      // reached.
      auto known =
          std::find_if(flags.begin(), flags.end(), [&](const AppFlag& f) { return f.name == a; });
      if (known == flags.end()) {
        error = (a.rfind("-", 0) == 0 ? "unknown flag " : "unknown argument ") + a;
        return std::nullopt;
      }
      bool next = i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0;
      if (known->takes == AppFlag::Takes::Value) {
        if (!value(v)) return std::nullopt;
        o.extra[a] = v;
      } else if (known->takes == AppFlag::Takes::OptionalValue && next) {
        o.extra[a] = argv[++i];
      } else {
        // The empty entry still records that the flag was given.
        o.extra[a] = "";
      }
    }
  }
  return o;
}

void App::SetBackendFactory(BackendFactory factory) {
  Factory() = std::move(factory);
}
bool App::HasBackendFactory() {
  return static_cast<bool>(Factory());
}
void App::AddReportLine(std::function<std::string()> line) {
  ReportLines().push_back(std::move(line));
}
namespace {
bool gScreenshotRequested = false;
}
void App::RequestScreenshot() {
  gScreenshotRequested = true;
}
// Taking the request clears it, so several requests made before one take count as one.
bool App::TakeScreenshotRequest() {
  bool asked = gScreenshotRequested;
  gScreenshotRequested = false;
  return asked;
}
App* App::Current() {
  return gApp;
}

App::App(AppOptions options) : options_(std::move(options)) {
  // Set first, so Current already works while the world and the back end are being built.
  gApp = this;
  if (!options_.dataDir.empty()) Application::SetPersistentDataPath(options_.dataDir);
  if (!options_.assetsDir.empty()) Application::SetDataPath(options_.assetsDir);
  Prefs::Reload();
  // The test is for presence, not value, so a given seed of 0 is used as it is.
  Random::InitState(options_.seed ? *options_.seed : static_cast<uint64_t>(std::time(nullptr)));
  world_ = std::make_unique<World>();
  world_->SetRealClock(options_.fixedDt <= 0);
  if (!options_.headless && Factory()) backend_ = Factory()(options_);
}

App::~App() {
  // The back end goes while the world still exists, and preferences are saved last so that
  // anything set during teardown is kept.
  backend_.reset();
  world_.reset();
  Prefs::Save();
  if (gApp == this) gApp = nullptr;
}

int App::Run() {
  wallStart_ = Now();
  // Cleared so that a signal left from an earlier Run does not end this one at once.
  gStopSignal = 0;
  CatchStopSignals();
  World& w = *world_;
  if (!SceneManager::LoadScene(options_.launchScene, LoadSceneMode::Single)) {
    Log::Error("The launch scene '" + options_.launchScene + "' could not be loaded");
    return 1;
  }
  // Taken after the scene has loaded, so loading time is not counted in the first step.
  double last = Now();
  double previousStart = 0;
  while (options_.frames < 0 || framesRun_ < options_.frames) {
    if (gStopSignal) break;
    double start = Now();
    // A period needs two starts, so the first frame adds none.
    if (previousStart > 0) frames_.AddPeriod(start - previousStart);
    previousStart = start;
    // A back end that says stop ends the loop before the world steps, and that frame is not
    // counted.
    if (backend_ && !backend_->BeginFrame(w)) break;
    double dt;
    if (options_.fixedDt > 0) {
      dt = options_.fixedDt;
    } else {
      double now = Now();
      // A 2 second stall steps the world by 0.1; the other 1.9 seconds are dropped, not caught up
      // later.
      dt = std::min(now - last, 0.1);  // a long stall is not a jump through the track
      last = now;
    }
    double logicStart = Now();
    w.Frame(dt);
    double logic = Now() - logicStart;
    ++framesRun_;
    FrameCost cost;
    if (backend_) {
      backend_->EndFrame(w);
      cost = backend_->LastFrameCost();
    }
    // Read after the world has stepped, so the frame that asked to quit is still shown and
    // counted.
    bool quit = Application::QuitRequested();
    if (!quit && !backend_ && options_.fixedDt <= 0) {
      // Headless on the real clock: keep to the target frame rate instead of spinning.
      int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
      // Measured from this frame's clock reading, so work shortens the sleep: at 60 frames per
      // second, 5 ms of logic leaves about 11.7 ms. Fixed steps skip this and run as fast as they
      // can.
      double next = last + 1.0 / fps;
      double before = Now();
      double wait = next - before;
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      // The measured time, because a sleep may last longer than asked.
      cost.waited = Now() - before;
    }
    frames_.AddFrame(logic, cost, Now() - start);
    if (quit) break;
  }
  if (gStopSignal)
    Log::Info(gStopSignal == SIGINT ? "Interrupted; the game ends"
                                    : "Asked to stop; the game ends");
  // Reached from every way out of the loop; saving comes after it so that preferences set while
  // quitting are written.
  w.SendApplicationQuit();
  Prefs::Save();
  // Headless runs always report; a window only when asked.
  if (!backend_ || options_.Has("--report")) {
    Report r = MakeReport();
    std::printf(backend_ ? "run report\n" : "headless run report\n");
    std::printf("  frames:            %ld\n", r.frames);
    std::printf("  simulated seconds: %.2f\n", r.simulatedSeconds);
    std::printf("  wall seconds:      %.3f\n", r.wallSeconds);
    std::printf("  frames per second: %.1f\n", r.framesPerSecond);
    std::printf("  peak memory:       %.1f MB\n", r.peakMemoryKb / 1024.0);
    std::fputs(frames_.Text().c_str(), stdout);
    for (auto& line : ReportLines()) {
      std::string s = line();
      // A line with nothing to say returns an empty string and is skipped.
      if (!s.empty()) std::printf("  %s\n", s.c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}

App::Report App::MakeReport() const {
  Report r;
  r.frames = framesRun_;
  r.simulatedSeconds = world_->unscaledTime;
  // Counted from the start of Run, so scene loading lowers the frame rate: 600 frames in 10
  // seconds, loading included, give 60.
  r.wallSeconds = Now() - wallStart_;
  r.framesPerSecond = r.wallSeconds > 0 ? framesRun_ / r.wallSeconds : 0;
  r.peakMemoryKb = PeakResidentKb();
  return r;
}

}  // namespace engine
