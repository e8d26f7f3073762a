#pragma once
// The engine's own invariants (an object used after it was freed, a second component where a
// type allows one per object, a routine resumed after its host has gone). A debug build stops
// at the fault, where the debugger shows who broke it; a release build logs it as an error and
// carries on with the safe choice the caller makes.

#include <string_view>

namespace engine {

class Object;

namespace detail {
// Logs the broken invariant; aborts unless NDEBUG (or unless a test has made it non-fatal).
void InvariantBroken(std::string_view what, const Object* context, const char* file, int line);
}  // namespace detail

// Whether a broken invariant stops the program: on in debug builds, off in release builds.
// Tests of the release behaviour switch it off for their scope.
bool& InvariantsAreFatal();

}  // namespace engine

// True when the condition holds; otherwise reports it and is false.
#define ENGINE_INVARIANT(cond, what, context) \
  ((cond) ? true : (::engine::detail::InvariantBroken((what), (context), __FILE__, __LINE__), false))
