#pragma once
// A waypoint where the actor's model shows up after a random while.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class Create : public Point {
  ENGINE_COMPONENT(Create)

 public:
  float minInterval = 0, maxInterval = 0;
  float time = 0;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
    a("minInterval", minInterval);
    a("maxInterval", maxInterval);
  }

  void OnStart(PointsManager& m) override;
  bool OnUpdate(PointsManager& m) override;
  void OnImility(PointsManager& m) override;
};

}  // namespace points
