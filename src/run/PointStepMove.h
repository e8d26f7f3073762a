/*
 * Holds the settings of a running step; it keeps no countdown, because the run ends by position
 * and not by time.
 */
#pragma once
// A waypoint the actor runs to at a fixed pace (twice as fast with onStop).

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class Move : public Point {
  ENGINE_COMPONENT(Move)

 public:
  // Both are added and removed together, but just the one for the actor's sex is played.
  std::shared_ptr<engine::AnimationClip> man_runClip, woman_runClip;
  // The two are independent: animSpeed changes the clip's playback and moveSpeed the distance
  // covered per second, so they need tuning together.
  float animSpeed = 1, moveSpeed = 10;
  // Doubles the distance covered but not the clip's speed.
  bool onStop = false;
  bool removeClipAtLast = false;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
    a("man_runClip", man_runClip);
    a("woman_runClip", woman_runClip);
    a("animSpeed", animSpeed);
    a("moveSpeed", moveSpeed);
    a("onStop", onStop);
    a("removeClipAtLast", removeClipAtLast);
  }

  void OnInit(PointsManager& m) override;
  void OnStart(PointsManager& m) override;
  bool OnUpdate(PointsManager& m) override;
  void OnEnd(PointsManager& m) override;
  void OnImility(PointsManager& m) override;
  void OnWholeEnd(PointsManager& m) override;
};

}  // namespace points
