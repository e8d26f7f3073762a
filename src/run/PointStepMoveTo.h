#pragma once
// A waypoint the actor shows up at: it is put there at once.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class MoveTo : public Point {
  ENGINE_COMPONENT(MoveTo)

 public:
  template <class A>
  void Fields(A& a) {
    PointFields(a);
  }

  void OnStart(PointsManager& m) override;
  bool OnUpdate(PointsManager& m) override;
  void OnImility(PointsManager& m) override;
};

}  // namespace points
