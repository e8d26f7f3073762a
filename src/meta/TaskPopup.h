#pragma once
// The mission popup "Task_popup" with its three tabs. This is its least working form: the tab
// to open is remembered, and the popup shows a title, a coming-soon line and a close button;
// the mission popup proper replaces it.

#include "engine/core/Enum.h"
#include "src/ui/ComingSoonScreen.h"

class TaskPopup : public ComingSoonScreen {
  ENGINE_COMPONENT(TaskPopup)

 public:
  ENGINE_NESTED_ENUM(ShowType, int, Mission, Weekly, Golbal)

  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<TaskPopup>& m) { AddMethods(m); }

  // The tab the next show opens (one per world).
  static ShowType& curshowType();
};
