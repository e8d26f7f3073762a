#pragma once
// A waypoint where the actor waits until the main menu is on top with no popup.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class WaitUntil : public Point {
  ENGINE_COMPONENT(WaitUntil)

 public:
  template <class A>
  void Fields(A& a) {
    PointFields(a);
  }

  void OnStart(PointsManager& m) override;
  bool OnUpdate(PointsManager& m) override;
};

}  // namespace points
