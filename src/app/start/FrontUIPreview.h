#pragma once
// The main-menu preview stage "FrontUIPreview": loads the tables a menu and a run read, the main
// scene "Merge" and an environment scene; the run controller then shows "FrontUI" through the
// scene's navigation controller. It lets the menu be looked at (and driven headless) without the
// launch sequence. "--open <name>" opens a screen or popup of that name over the menu a moment
// later (popups are the names with a template under Prefabs/popups).

#include <string>

#include "engine/core/Component.h"
#include "src/common/EnvType.h"

class FrontUIPreview : public engine::Component {
  ENGINE_COMPONENT(FrontUIPreview)

 public:
  EnvType env = EnvType::Forest;
  // Opened over the menu a moment after it shows; empty for none.
  std::string open;
  // Marks the tutorial of a profile still at its first step as done, so the whole menu shows.
  bool completeTutorial = true;

  template <class A>
  void Fields(A& a) {
    a("env", env);
    a("open", open);
    a("completeTutorial", completeTutorial);
  }

  void Start() override;
  // True once both scenes are in and the run controller stands at the menu.
  bool ready() const { return ready_; }

 private:
  engine::Routine OpenLater();
  bool ready_ = false;
};
