#pragma once
// An SDL window with an OpenGL 3.3 core context. Without a display the SDL "offscreen" driver
// gives an EGL surface of the same size, which is enough to draw and read pictures back.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::gl {

class GlWindow {
 public:
  struct Options {
    std::string title = "Lanewild";
    int width = 540;
    int height = 960;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    // Use the offscreen driver when no display can be opened.
    bool allowOffscreen = false;
  };

  // Null with the reason in error when no window or context can be made.
  static std::unique_ptr<GlWindow> Create(const Options& options, std::string& error);
  // Whether a video driver that can show windows starts (SDL video stays initialised).
  static bool DisplayAvailable();
  ~GlWindow();

  SDL_Window* Window() const { return window_; }
  void MakeCurrent();
  void Swap();
  // Pixels of the drawable area (differs from the window size on high-density screens).
  void DrawableSize(int& width, int& height) const;
  bool Offscreen() const { return offscreen_; }
  const std::string& Renderer() const { return renderer_; }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  std::string renderer_;
};

}  // namespace engine::gl
