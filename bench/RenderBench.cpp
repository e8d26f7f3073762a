// Drawing cost: 2,000 lit, fogged boxes at 1280x720 with Mesa's software renderer on an
// offscreen surface, as frames per second. Frame building alone (culling, sorting) is measured
// too, for the boxes and for a Forest run in the game's real scenes (many parked pool pieces,
// particle systems), with the time per draw item. Skipped when no OpenGL context can be made.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "tests/run/RunWorld.h"

extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720, kBoxes = 2000;

// A run-like scene: boxes along three lanes ahead of a camera behind and above.
void BuildScene() {
  GameObject* camGo = GameObject::Create("Camera");
  camGo->transform()->SetPosition({0, 26, -30});
  camGo->transform()->SetEulerAngles({18, 0, 0});
  auto* cam = camGo->AddComponent<Camera>();
  cam->farClipPlane = 600;
  cam->clearFlags = CameraClearFlags::SolidColor;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -35, 0});
  sun->AddComponent<Light>();
  RenderSettingsData& s = RenderSettings::Get();
  s.fog = true;
  s.fogMode = FogMode::Linear;
  s.fogStartDistance = 100;
  s.fogEndDistance = 500;
  std::shared_ptr<Material> mats[4];
  const Color colours[4] = {
      {0.9f, 0.3f, 0.2f}, {0.2f, 0.5f, 0.9f}, {0.9f, 0.7f, 0.2f}, {0.4f, 0.6f, 0.3f}};
  for (int i = 0; i < 4; ++i) {
    mats[i] = std::make_shared<Material>("Lit");
    mats[i]->SetColor(colours[i]);
  }
  RandomSource rnd(42);
  for (int i = 0; i < kBoxes; ++i) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(
        {rnd.Range(-60.0f, 60.0f), rnd.Range(0.0f, 10.0f), rnd.Range(0.0f, 500.0f)});
    go->transform()->SetLocalScale({4, 4, 4});
    go->AddComponent<MeshFilter>()->SetMeshName("box");
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(mats[i % 4]);
  }
}

// Draw items of every pass, and the build time per item.
void ReportItems(benchmark::State& state, const RenderFrame& frame) {
  size_t items = 0;
  for (const CameraPass& p : frame.passes) items += p.items.size();
  state.counters["items"] = static_cast<double>(items);
  state.counters["perItem"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_DrawLitBoxes(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  gl::GlWindow::Options o;
  o.width = kWidth;
  o.height = kHeight;
  o.visible = false;
  o.resizable = false;
  o.vsync = false;
  o.allowOffscreen = true;
  std::string error;
  auto window = gl::GlWindow::Create(o, error);
  if (!window) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  World world;
  Screen::SetSize(kWidth, kHeight);
  BuildScene();
  world.Frame(1.0 / 60);
  auto renderer = std::make_unique<gl::GlRenderer>();
  if (!renderer->Ok()) {
    state.SkipWithError("the shaders did not build");
    return;
  }
  RenderFrame frame;
  for (auto _ : state) {
    FrameBuilder::Build(frame, kWidth, kHeight);
    renderer->Draw(frame);
    glFinish();  // the software renderer works behind the call; wait for the picture
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawn"] = renderer->LastStats().instances;
  state.counters["drawCalls"] = renderer->LastStats().drawCalls;
  state.SetLabel(window->Renderer());
  renderer.reset();
}
BENCHMARK(BM_DrawLitBoxes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BuildFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  World world;
  Screen::SetSize(kWidth, kHeight);
  BuildScene();
  world.Frame(1.0 / 60);
  RenderFrame frame;
  for (auto _ : state) {
    FrameBuilder::Build(frame, kWidth, kHeight);
    benchmark::DoNotOptimize(frame.passes.data());
  }
  ReportItems(state, frame);
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

// A Forest run one second after the start, at 540x960: the main scene, the environment's
// scene, the track's pools and the pickups as the game has them.
void BM_BuildRunFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  std::string tmpl =
      std::filesystem::temp_directory_path().string() + "/lanewild-renderbench-XXXXXX";
  std::string dir = ::mkdtemp(tmpl.data()) ? tmpl : std::filesystem::temp_directory_path().string();
  Application::SetPersistentDataPath(dir);
  Prefs::Reload();
  Random::InitState(1);
  {
    World world;
    run_test::RunWorld run(world);
    if (!run.Load(EnvType::Forest, false) || !run.StartRunning()) {
      state.SkipWithError("the run did not start");
    } else {
      run.character->stopColliding = true;
      run.Step(60);
      RenderFrame frame;
      for (auto _ : state) {
        FrameBuilder::Build(frame, 540, 960);
        benchmark::DoNotOptimize(frame.passes.data());
      }
      ReportItems(state, frame);
      RendererRegistry& reg = RenderWorld::Current()->renderers;
      state.counters["renderers"] = static_cast<double>(reg.All().size());
      state.counters["enabled"] = static_cast<double>(reg.Enabled().size());
    }
  }
  std::error_code ec;
  if (dir.find("lanewild-renderbench-") != std::string::npos) std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_BuildRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
