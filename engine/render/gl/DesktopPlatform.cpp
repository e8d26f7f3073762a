#include "engine/render/gl/DesktopPlatform.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Png.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"

namespace engine::gl {

namespace {

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

bool DesktopPlatform::DisplayAvailable() {
  return GlWindow::DisplayAvailable();
}

void DesktopPlatform::Register() {
  // The frame loop catches Ctrl-C and kill itself, headless too; the window's library keeps out.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  App::SetBackendFactory([](const AppOptions& o) { return Create(o); });
}

std::unique_ptr<PlatformBackend> DesktopPlatform::Create(const AppOptions& o) {
  GlWindow::Options wo;
  bool screenshot = o.Has("--screenshot");
  wo.allowOffscreen = screenshot;
  wo.vsync = !screenshot;
  if (o.Has("--window")) {
    // WIDTHxHEIGHT: the window's first size (it can still be resized).
    int w = 0, h = 0;
    if (std::sscanf(o.Get("--window").c_str(), "%dx%d", &w, &h) == 2 && w >= 160 && h >= 160) {
      wo.width = w;
      wo.height = h;
    } else {
      Log::Warning("--window wants WIDTHxHEIGHT, for example 960x540; the default size is used");
    }
  }
  if ((SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) &&
      DisplayAvailable()) {
    // A portrait window that fits the display.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < wo.height + 60) {
      float k = (usable.h - 60) / static_cast<float>(wo.height);
      wo.width = std::max(180, static_cast<int>(wo.width * k));
      wo.height = std::max(320, static_cast<int>(wo.height * k));
    }
  }
  std::string error;
  auto window = GlWindow::Create(wo, error);
  if (!window) {
    Log::Warning("No window could be opened (" + error + "); running headless");
    return nullptr;
  }
  auto renderer = std::make_unique<GlRenderer>();
  if (!renderer->Ok()) {
    Log::Warning("OpenGL drawing is not available; running headless");
    return nullptr;
  }
  std::unique_ptr<DesktopPlatform> p(new DesktopPlatform());
  p->window_ = std::move(window);
  p->renderer_ = std::move(renderer);
  p->vsync_ = wo.vsync && SDL_GL_GetSwapInterval() != 0;
  if (screenshot) {
    p->screenshotPath_ = o.Get("--screenshot");
    p->screenshotFrame_ = o.frames > 0 ? o.frames : 60;
    if (p->screenshotPath_.empty()) p->screenshotPath_ = "screenshot.png";
    p->shotOnRequest_ = o.Has("--screenshot-on-request");
    if (p->shotOnRequest_) p->screenshotFrame_ = -1;
  }
  p->input_.OpenControllers();
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
  p->UpdateScreenSize();
  Log::Info("Drawing with " + p->window_->Renderer() +
            (p->window_->Offscreen() ? " (offscreen)" : ""));
  return p;
}

DesktopPlatform::~DesktopPlatform() {
  if (window_) window_->MakeCurrent();
  renderer_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopPlatform::UpdateScreenSize() {
  int w = 0, h = 0;
  window_->DrawableSize(w, h);
  if (w > 0 && h > 0) Screen::SetSize(w, h);
}

bool DesktopPlatform::BeginFrame(World& world) {
  InputSystem& input = InputSystem::Install(world);
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_->Window(), &ww, &wh);
  window_->DrawableSize(dw, dh);
  SDL_Event e;
  bool running = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        running = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            SDL_GetWindowSize(window_->Window(), &ww, &wh);
            window_->DrawableSize(dw, dh);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocused(true);
            world.SendApplicationFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST: {
            Application::SetFocused(false);
            InputEvent lost;
            lost.type = InputEvent::Type::FocusLost;
            input.Push(lost);
            world.SendApplicationFocus(false);
            break;
          }
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) {
              minimized_ = true;
              world.SendApplicationPause(true);
            }
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            if (minimized_) {
              minimized_ = false;
              world.SendApplicationPause(false);
            }
            break;
          default:
            break;
        }
        break;
      default:
        input_.Handle(e, input, ww, wh, dw, dh);
        break;
    }
  }
  return running;
}

void DesktopPlatform::EndFrame(World& world) {
  ++frames_;
  cost_ = {};
  bool shoot = frames_ == screenshotFrame_ || (shotOnRequest_ && App::TakeScreenshotRequest());
  // A run for one picture draws only that frame: nobody sees the ones before it.
  if ((screenshotFrame_ >= 0 || shotOnRequest_) && !shoot) return;
  window_->MakeCurrent();
  int w = Screen::Width(), h = Screen::Height();
  double start = Now();
  FrameBuilder::Build(frame_, w, h);
  double built = Now();
  // The frame before this one goes on screen now, not as it was sent: the renderer's threads
  // filled in its pixels while this frame's logic and building ran on this one. This frame is
  // handed to them next and shown at the end of the next frame's building.
  if (unshown_) {
    window_->Swap();
    unshown_ = false;
  }
  renderer_->Draw(frame_);
  if (shoot) {
    TakeScreenshot(w, h);
    Application::Quit();
    window_->Swap();
  } else {
    renderer_->Flush();
    unshown_ = true;
  }
  double sent = Now();
  cost_.drew = true;
  cost_.build = built - start;
  cost_.draw = sent - built;
  for (const CameraPass& pass : frame_.passes) cost_.items += static_cast<int>(pass.items.size());
  cost_.drawCalls = renderer_->LastStats().drawCalls;
  bool limited = !vsync_ && screenshotFrame_ < 0 && !shotOnRequest_;
  double target = 1.0 / (Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60);
  double wait = limited ? pacer_.WaitBeforeNext(sent, target) : 0;
  // The software renderer allocates and frees on every draw; the freed pages stay with the
  // process and the window's memory grows over a long session. They go back every few
  // seconds, in the time the frame limiter would sleep anyway, or at the latest after
  // kTrimLatestSeconds when frames leave no time to spare.
  double sinceTrim = sent - lastTrim_;
  if (sinceTrim >= kTrimLatestSeconds ||
      (sinceTrim >= kTrimSeconds && (!limited || wait >= kTrimSlack))) {
    ReturnFreedMemory();
    lastTrim_ = sent;
  }
  if (limited) {
    // No vertical sync: keep to the target frame rate instead of spinning.
    double left = sent + wait - Now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    cost_.waited = Now() - sent;
  }
  (void)world;
}

void DesktopPlatform::TakeScreenshot(int w, int h) {
  std::vector<uint8_t> px;
  std::string error;
  if (!renderer_->ReadPixels(w, h, px)) {
    Log::Error("The picture could not be read back");
    return;
  }
  if (!WritePngFile(screenshotPath_, w, h, 4, px.data(), error)) {
    Log::Error("The picture could not be written: " + error);
    return;
  }
  Log::Info("Wrote " + screenshotPath_);
}

}  // namespace engine::gl
