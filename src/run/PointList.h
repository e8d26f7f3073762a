#pragma once
// The ordered waypoints of a scripted actor and the one now running.

#include <vector>

#include "engine/core/Component.h"
#include "src/run/Point.h"

class PointList : public engine::Component {
  ENGINE_COMPONENT(PointList)

 public:
  std::vector<engine::Ref<Point>> wayPoints;
  // -1 once the list has ended.
  int currentPointId = -1;
  // The group the editor preview draws.
  int showgroup = 0;

  template <class A>
  void Fields(A& a) {
    a("wayPoints", wayPoints);
    a("currentPointId", currentPointId);
    a("showgroup", showgroup);
  }

  Point* At(int index) const;
  Point* Current() const { return At(currentPointId); }
  int Count() const { return static_cast<int>(wayPoints.size()); }
  // The step after the current one by its group: group 0 the following step; an odd group
  // (negative too) the next later step of that group; an even group the next step of that
  // group, wrapping around the end (so it loops, a lone member repeating itself). -1 for the end.
  int CalcNext() const;
};
