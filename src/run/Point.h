#pragma once
// A waypoint of a scripted actor (PointsManager): the abstract step every waypoint type derives
// from. Its concrete type decides what the actor does while it is at it; `group` chooses the
// step that follows it (PointList::CalcNext).

#include "engine/core/Component.h"

class PointsManager;

class Point : public engine::Component {
  ENGINE_COMPONENT(Point)

 public:
  // The step moves the actor (set by the moving steps when initialised).
  bool move = false;
  // 0: the next step; odd: the next later step of the group; even: the group loops.
  int group = 0;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
  }

  // The actor arrives at this step.
  virtual void OnStart(PointsManager&) = 0;
  // The actor leaves it for the next step or a break.
  virtual void OnEnd(PointsManager&) {}
  // Every frame while current; true applies this frame's movement.
  virtual bool OnUpdate(PointsManager&) { return false; }
  // The step is completed instantly (skipped through).
  virtual void OnImility(PointsManager&) {}
  // Once per play for every step.
  virtual void OnInit(PointsManager&) {}
  // For every step when the actor stops.
  virtual void OnWholeEnd(PointsManager&) {}
  // The Wait step, where a released wait skips to.
  virtual bool IsWait() const { return false; }

 protected:
  template <class A>
  void PointFields(A& a) {
    a("move", move);
    a("group", group);
  }
};
