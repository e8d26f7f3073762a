/*
 * Holds the settings and the countdown of a timed idle step.
 */
#pragma once
// A waypoint where the actor idles for a random while.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class Idel : public Point {
  ENGINE_COMPONENT(Idel)

 public:
  std::shared_ptr<engine::AnimationClip> idelClip;
  // Bounds in seconds for the draw made at each arrival.
  float minInterval = 1, maxInterval = 2;
  // When false, the clip stays on the actor's clip player after the actor stops.
  bool removeClipAtLast = false;
  // Seconds left of the current visit; it is running state, so Fields leaves it out.
  float time = 0;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
    a("idelClip", idelClip);
    a("minInterval", minInterval);
    a("maxInterval", maxInterval);
    a("removeClipAtLast", removeClipAtLast);
  }

  void OnInit(PointsManager& m) override;
  void OnStart(PointsManager& m) override;
  bool OnUpdate(PointsManager& m) override;
  void OnWholeEnd(PointsManager& m) override;
};

}  // namespace points
