// A drawn frame of a Forest run at 540x960 with Mesa's software renderer on an offscreen surface:
// game logic, frame building and drawing, with the sky dome and rain on, and with the dome hidden
// and no weather (the look before the dome existed), with the dome alone, and with both. Skipped
// when no OpenGL context can be made.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "src/run/CharacterRenderingEffects.h"
#include "src/run/Sky.h"
#include "tests/run/RunWorld.h"

// Times whole frames of one seeded run under three sky and rain settings, so the differences
// between the figures show what the dome and the rain cost. One shared function sets up the
// window, run and renderer, then steps, builds and draws each frame; three thin wrappers choose
// the setting. The function here is a hook that AddressSanitizer calls at start-up in builds that
// use it, and it turns leak detection off for the program.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

namespace {

constexpr int kWidth = 540, kHeight = 960;

void DrawnRunFrame(benchmark::State& state, bool skyOn, bool rainOn) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::gl::GlWindow::Options o;
  o.width = kWidth;
  o.height = kHeight;
  o.visible = false;
  o.resizable = false;
  o.vsync = false;
  o.allowOffscreen = true;
  std::string error;
  // The window comes before the renderer, which needs its OpenGL context, and is declared first so
  // that it also outlives it.
  auto window = engine::gl::GlWindow::Create(o, error);
  if (!window) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  std::string tmpl = std::filesystem::temp_directory_path().string() + "/lanewild-skybench-XXXXXX";
  std::string dir = ::mkdtemp(tmpl.data()) ? tmpl : std::filesystem::temp_directory_path().string();
  engine::Application::SetPersistentDataPath(dir);
  engine::Prefs::Reload();
  // The same seed for every variant, so they are compared on the same random sequence.
  engine::Random::InitState(1);
  {
    // The inner block ends the run and the world before their folder is removed.
    engine::World world;
    run_test::RunWorld run(world);
    if (!run.Load(EnvType::Forest, false) || !run.StartRunning()) {
      state.SkipWithError("the run did not start");
      return;
    }
    // Nothing steers the runner here, so collisions are turned off before any frame is stepped.
    run.character->stopColliding = true;
    Sky* sky = engine::FindObjectOfType<Sky>();
    if (!sky) {
      state.SkipWithError("no sky in the main scene");
      return;
    }
    if (!skyOn)
      if (engine::MeshRenderer* r = sky->shymesh.Get()) r->SetEnabled(false);
    // Set either way, so the weather does not depend on what the scene started with.
    if (rainOn)
      sky->StartRain();
    else
      sky->StopRain();
    auto renderer = std::make_unique<engine::gl::GlRenderer>();
    if (!renderer->Ok()) {
      state.SkipWithError("the shaders did not build");
      return;
    }
    engine::RenderFrame frame;
    // 60 untimed frames, stepped after the sky and rain are set, so the timed ones start with the
    // run under way in the chosen look.
    run.Step(60);
    for (auto _ : state) {
      world.Frame(run_test::kDt);
      engine::FrameBuilder::Build(frame, kWidth, kHeight);
      renderer->Draw(frame);
      // Waits until the drawing is finished; otherwise part of its cost could fall outside the
      // frame being timed.
      glFinish();
    }
    state.counters["drawn"] = renderer->LastStats().instances;
    // Reads 1 when rain is active and 0 when it is not or there are no effects, so the report
    // shows which weather was really drawn.
    state.counters["rain"] = sky->effects && sky->effects->rainActive();
    state.SetLabel(window->Renderer());
    // Released while the window's context still exists.
    renderer.reset();
  }
  std::error_code ec;
  // When mkdtemp fails, dir is the shared temporary folder; the name check keeps that from being
  // deleted.
  if (dir.find("lanewild-skybench-") != std::string::npos) std::filesystem::remove_all(dir, ec);
}

void BM_DrawnRunFrameWithoutSky(benchmark::State& state) {
  DrawnRunFrame(state, false, false);
}
void BM_DrawnRunFrameWithSky(benchmark::State& state) {
  DrawnRunFrame(state, true, false);
}
void BM_DrawnRunFrameWithSkyAndRain(benchmark::State& state) {
  DrawnRunFrame(state, true, true);
}
// A fixed 300 iterations makes each variant cover the same stretch of the run. Real time is used
// because processor time of the main thread would miss drawing done on other threads.
BENCHMARK(BM_DrawnRunFrameWithoutSky)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);
BENCHMARK(BM_DrawnRunFrameWithSky)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_DrawnRunFrameWithSkyAndRain)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);

}  // namespace
