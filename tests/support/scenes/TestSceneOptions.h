#pragma once
// What each picture scene's opener does first: the English text table, and its --show choice.

#include <string>

#include "engine/core/App.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "src/profile/Strings.h"

namespace test_scene {

inline void UseEnglishTexts() {
  if (!Strings::Language().empty()) return;
  Strings::documentFormat(Strings::DocumentFormat::CSV);
  Strings::Language("english");
}

// Sets show from --show when given; an unknown name is one error saying what it takes.
template <class E>
void ReadShow(E& show, const char* takes, const engine::Object* who) {
  engine::App* app = engine::App::Current();
  if (!app || !app->Options().Has("--show")) return;
  if (auto s = engine::ParseEnum<E>(app->Options().Get("--show"), true))
    show = *s;
  else
    engine::Log::Error(std::string("--show takes ") + takes, who);
}

}  // namespace test_scene
