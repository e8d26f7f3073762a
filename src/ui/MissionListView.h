#pragma once
// What the run screens (pause, game over) ask of the mission list they host. The list itself
// lives with the meta-game screens; the hosts reach it through this face so that the run
// screens need nothing above them.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class MissionListView : public engine::Component {
  ENGINE_COMPONENT(MissionListView)

 public:
  template <class A>
  void Fields(A&) {}

  // Refreshes head, level and slots.
  virtual void Show() = 0;
  // True when a slot's stored start value differs from its progress; reloads the missions.
  virtual bool TaskNewChange() = 0;
  // Slot i's bar runs from its stored start value to its progress.
  virtual engine::Routine TaskPorgressUp(int i) = 0;
  // Pays slot val and waits for the popups the payment raises.
  virtual engine::Routine AutoGetReward(int val) = 0;
  // The next mission after a collection; slot idx redrawn.
  virtual void freshTask(int idx) = 0;
  // One level for 3 experience; true when the level rose.
  virtual bool CheckPlayerLevel() = 0;
  // Slot i of the missions loaded last is complete.
  virtual bool SlotComplete(int i) const = 0;
};
