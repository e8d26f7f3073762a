#pragma once
// A waypoint where the actor waits until its wait is released (SetWait(false)).

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class Wait : public Point {
  ENGINE_COMPONENT(Wait)

 public:
  template <class A>
  void Fields(A& a) {
    PointFields(a);
  }

  void OnStart(PointsManager& m) override;
  bool IsWait() const override { return true; }
};

}  // namespace points
