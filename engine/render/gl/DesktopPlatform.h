#pragma once
// The windowed run: an SDL window (portrait 540 x 960 by default, resizable, "Lanewild"),
// events to input and to the application (quit, resize, focus, minimise), every camera drawn
// with OpenGL and presented each frame. A frame is shown as the next one is drawn, so the
// rasterizer of a software renderer works on it while the next frame's logic runs.
//
// Flags: --screenshot FILE writes the picture of the last frame (--frames N, 60 when not given)
// as a PNG and the run ends after it; with --screenshot and no display the window is an
// offscreen surface.

#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/FramePacer.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderFrame.h"

namespace engine::gl {

class GlWindow;
class GlRenderer;

class DesktopPlatform : public PlatformBackend {
 public:
  // Null (and a warning) when no window can be opened.
  static std::unique_ptr<PlatformBackend> Create(const AppOptions& options);
  // Makes this the back end every non-headless run uses.
  static void Register();
  // A display that can show a window is there.
  static bool DisplayAvailable();

  ~DesktopPlatform() override;
  bool BeginFrame(World& world) override;
  void EndFrame(World& world) override;
  FrameCost LastFrameCost() const override { return cost_; }

 private:
  DesktopPlatform() = default;
  void UpdateScreenSize();
  void TakeScreenshot(int width, int height);

  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  RenderFrame frame_;
  SdlInput input_;
  std::string screenshotPath_;
  long screenshotFrame_ = -1;
  bool shotOnRequest_ = false;  // the game says which frame; the frame count is only a cap
  long frames_ = 0;
  bool minimized_ = false;
  bool vsync_ = true;
  // The frame drawn last is still to be shown (presented as the next frame draws).
  bool unshown_ = false;
  FramePacer pacer_;
  double lastTrim_ = 0;
  // Freed memory goes back to the system this often, when the frame has this much time left.
  static constexpr double kTrimSeconds = 5;
  static constexpr double kTrimSlack = 0.004;
  static constexpr double kTrimLatestSeconds = 20;
  FrameCost cost_;
};

}  // namespace engine::gl
