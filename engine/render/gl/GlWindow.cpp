/*
 * Opens an SDL window and its OpenGL 3.3 core context together, and closes them together. Create
 * settles the video driver first, then the context attributes, then the window and context, and
 * builds the owning object only when all of that has worked. A failed step undoes what it made,
 * puts the reason in error and returns null. SDL video itself stays started after a window goes,
 * so later calls find a driver already chosen.
 */
#include "engine/render/gl/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::gl {

namespace {

// SDL picks its driver while video starts, so running video is shut down before the offscreen hint
// is set. The override priority makes the hint win over an environment variable.
bool InitVideo(bool offscreen, std::string& error) {
  if (offscreen) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool CurrentDriverIs(const char* name) {
  const char* d = SDL_GetCurrentVideoDriver();
  return d && std::strcmp(d, name) == 0;
}

}  // namespace

bool GlWindow::DisplayAvailable() {
  std::string error;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !InitVideo(false, error)) return false;
  return !CurrentDriverIs("offscreen") && !CurrentDriverIs("dummy");
}

std::unique_ptr<GlWindow> GlWindow::Create(const Options& o, std::string& error) {
  bool offscreen = false;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !InitVideo(false, error)) {
    if (!o.allowOffscreen) return nullptr;
    if (!InitVideo(true, error)) return nullptr;
  }
  // This driver can start yet draw no OpenGL, so video is restarted with the offscreen one if the
  // options allow it.
  if (CurrentDriverIs("dummy")) {
    if (!o.allowOffscreen) {
      error = "the dummy video driver has no OpenGL";
      return nullptr;
    }
    if (!InitVideo(true, error)) return nullptr;
  }
  // Asked of SDL rather than remembered from the steps above, so it also holds when video was
  // already running.
  offscreen = CurrentDriverIs("offscreen");

  // Attributes count only for windows and contexts made after them; the reset drops values left by
  // earlier calls.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!win) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(win);
  if (!ctx) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    SDL_DestroyWindow(win);
    return nullptr;
  }
  SDL_GL_MakeCurrent(win, ctx);
  // epoxy gives the version as ten times major plus minor, so 3.3 is 33. It needs a current
  // context.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is not available";
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->window_ = win;
  w->context_ = ctx;
  w->offscreen_ = offscreen;
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->renderer_ = r ? r : "";
  return w;
}

// The context goes before the window it was made for.
GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

void GlWindow::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void GlWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

void GlWindow::DrawableSize(int& w, int& h) const {
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
}

}  // namespace engine::gl
