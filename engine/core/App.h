#pragma once
// The frame loop: boots the launch scene, steps the world, and hands frames to a platform
// back end (window, input, sound) when one is present. Headless by default.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameReport.h"

namespace engine {

class World;

// A command-line flag that a back end or the game reads from AppOptions::extra.
struct AppFlag {
  enum class Takes { Nothing, Value, OptionalValue };
  std::string name;  // "--window"
  Takes takes = Takes::Nothing;
  std::string valueName;  // "WxH"
  std::string help;
};

struct AppOptions {
  bool help = false;  // --help or -h: print the usage and stop
  bool headless = false;
  long frames = -1;    // stop after this many frames; -1 runs until quit
  double fixedDt = 0;  // 0 steps by the real clock
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string assetsDir;
  std::string launchScene = "Launch";
  // Other "--name value" or "--name" flags, for back ends (for example --screenshot).
  std::map<std::string, std::string> extra;

  bool Has(const std::string& flag) const { return extra.count(flag) != 0; }
  std::string Get(const std::string& flag, const std::string& fallback = {}) const;

  // Parses the command line against the engine's own flags and the given ones; an unknown flag
  // or a missing value returns nothing and fills error.
  static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error,
                                         const std::vector<AppFlag>& flags = {});
  // The usage text: one line per flag, the engine's own first.
  static std::string Usage(const std::string& program, const std::vector<AppFlag>& flags);
};

// Window, input and sound for one run of the program.
class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  // Polls events before the frame; false when the user closed the window.
  virtual bool BeginFrame(World& world) = 0;
  // Draws and presents after the frame.
  virtual void EndFrame(World& world) = 0;
  // What the last EndFrame spent, for the run's report.
  virtual FrameCost LastFrameCost() const { return {}; }
};

class App {
 public:
  using BackendFactory = std::function<std::unique_ptr<PlatformBackend>(const AppOptions&)>;
  // A windowed back end registers itself here; without one every run is headless.
  static void SetBackendFactory(BackendFactory factory);
  static bool HasBackendFactory();

  explicit App(AppOptions options);
  ~App();

  // Runs until quit or the frame limit; returns the exit code.
  int Run();
  World& world() { return *world_; }
  const AppOptions& Options() const { return options_; }
  bool IsHeadless() const { return !backend_; }
  static App* Current();

  struct Report {
    long frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    double framesPerSecond = 0;
    long peakMemoryKb = 0;
  };
  Report MakeReport() const;
  // The frame probes of this run so far.
  const FrameReport& Frames() const { return frames_; }
  // Extra lines for the headless report (the game adds its own figures).
  static void AddReportLine(std::function<std::string()> line);
  // Game code asks for the picture of the current frame (with --screenshot-on-request the
  // window takes it at the end of the frame and the program ends); the back end takes the ask.
  static void RequestScreenshot();
  static bool TakeScreenshotRequest();

 private:
  AppOptions options_;
  std::unique_ptr<World> world_;
  std::unique_ptr<PlatformBackend> backend_;
  double wallStart_ = 0;
  long framesRun_ = 0;
  FrameReport frames_;
};

}  // namespace engine
