/*
 * Holds the process-wide application, screen and device facts in one shared State object, which
 * the static methods read and write. The two folder paths are worked out on first request and then
 * cached, while their setters replace the cached value. Quitting and resizing go through the same
 * state: Quit raises a flag for a caller to poll, and SetSize stores the new size before it calls
 * the listeners. The processor and system memory queries keep nothing and ask the system again on
 * each call.
 */
#include "engine/core/Application.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

#ifndef GAME_ASSETS_DIR
#define GAME_ASSETS_DIR "assets"
#endif
#ifndef GAME_VERSION
#define GAME_VERSION "1.0.0"
#endif

namespace engine {

namespace {
struct State {
  std::string persistent;
  std::string data;
  NetworkReachability reach = NetworkReachability::NotReachable;
  int targetFps = -1;
  bool focused = true;
  bool quit = false;
  int width = 540, height = 960;
  float dpi = 160.0f;
  std::vector<std::function<void(int, int)>> resize;
};
// Built on the first call, so static initialisers in other source files can use it before main.
State& AppState() {
  static State s;
  return s;
}
}  // namespace

const std::string& Application::PersistentDataPath() {
  State& s = AppState();
  // An empty string means not resolved yet, so setting an empty path brings the environment lookup
  // back. With HOME=/home/a and no XDG_DATA_HOME the result is
  // /home/a/.local/share/org.lanewild.game.
  if (s.persistent.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg)
      s.persistent = std::string(xdg) + "/" + Identifier();
    else if (home && *home)
      s.persistent = std::string(home) + "/.local/share/" + Identifier();
    else
      s.persistent = "./" + Identifier();
  }
  return s.persistent;
}

void Application::SetPersistentDataPath(std::string path) {
  AppState().persistent = std::move(path);
}

const std::string& Application::DataPath() {
  State& s = AppState();
  if (s.data.empty()) {
    const char* env = std::getenv("LANEWILD_ASSETS");
    s.data = env && *env ? env : GAME_ASSETS_DIR;
  }
  return s.data;
}

void Application::SetDataPath(std::string path) {
  AppState().data = std::move(path);
}

std::string Application::Version() {
  return GAME_VERSION;
}

std::string Application::SystemLanguage() {
  const char* lang = std::getenv("LANG");
  std::string l = lang ? lang : "";
  struct Pair {
    const char* code;
    const char* name;
  };
  static const Pair pairs[] = {{"en", "English"}, {"de", "German"},   {"fr", "French"},
                               {"es", "Spanish"}, {"it", "Italian"},  {"pt", "Portuguese"},
                               {"ru", "Russian"}, {"ja", "Japanese"}, {"ko", "Korean"},
                               {"zh", "Chinese"}, {"nl", "Dutch"},    {"pl", "Polish"},
                               {"tr", "Turkish"}, {"sv", "Swedish"}};
  // Matches by prefix: de_DE.UTF-8 starts with de and gives German, while C or an unset LANG falls
  // through to English.
  for (const auto& p : pairs)
    if (l.rfind(p.code, 0) == 0) return p.name;
  return "English";
}

NetworkReachability Application::InternetReachability() {
  return AppState().reach;
}
void Application::SetInternetReachability(NetworkReachability r) {
  AppState().reach = r;
}
int Application::TargetFrameRate() {
  return AppState().targetFps;
}
void Application::SetTargetFrameRate(int fps) {
  AppState().targetFps = fps;
}
bool Application::IsFocused() {
  return AppState().focused;
}
void Application::SetFocused(bool f) {
  AppState().focused = f;
}
void Application::OpenURL(const std::string& url) {
  Log::Info("Would open the page " + url);
}
void Application::Quit() {
  AppState().quit = true;
}
bool Application::QuitRequested() {
  return AppState().quit;
}
void Application::ClearQuitRequest() {
  AppState().quit = false;
}

int Screen::Width() {
  return AppState().width;
}
int Screen::Height() {
  return AppState().height;
}
float Screen::Dpi() {
  return AppState().dpi;
}
void Screen::SetSize(int w, int h) {
  State& s = AppState();
  if (s.width == w && s.height == h) return;
  s.width = w;
  s.height = h;
  // Iterates over a copy, because a listener that calls AddResizeListener could otherwise
  // invalidate the loop; the one it adds is first called on the next change.
  auto listeners = s.resize;
  for (auto& l : listeners) l(w, h);
}
void Screen::SetDpi(float dpi) {
  AppState().dpi = dpi;
}
void Screen::AddResizeListener(std::function<void(int, int)> l) {
  AppState().resize.push_back(std::move(l));
}

int SystemInfo::ProcessorCount() {
  // The standard library returns 0 when it cannot tell, so callers get at least 1.
  unsigned n = std::thread::hardware_concurrency();
  return n ? static_cast<int>(n) : 1;
}

std::string SystemInfo::ProcessorType() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("model name", 0) == 0) {
      auto c = line.find(':');
      return c == std::string::npos ? line : line.substr(c + 2);
    }
  return "Unknown processor";
}

int SystemInfo::SystemMemorySize() {
  long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  // Multiplies in 64 bits and divides last: 4194304 pages of 4096 bytes give 16384 MB.
  return static_cast<int>((static_cast<long long>(pages) * size) / (1024 * 1024));
}

int SystemInfo::GraphicsMemorySize() {
  return 512;
}

std::string SystemInfo::DeviceModel() {
  return "Desktop PC";
}

}  // namespace engine
