#include "engine/core/Invariant.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool& InvariantsAreFatal() {
#ifdef NDEBUG
  static bool fatal = false;
#else
  static bool fatal = true;
#endif
  return fatal;
}

namespace detail {

void InvariantBroken(std::string_view what, const Object* context, const char* file, int line) {
  std::string message = "Engine invariant broken: " + std::string(what);
  if (InvariantsAreFatal()) {
    // The log may be captured; the message must reach the terminal before the stop.
    std::fprintf(stderr, "%s (%s:%d)\n", message.c_str(), file, line);
    std::abort();
  }
  // A freed object's name cannot be read, so the context is left out.
  Log::Error(message);
  (void)context;
}

}  // namespace detail
}  // namespace engine
