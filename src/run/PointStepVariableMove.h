/*
 * Declares a run step whose clips and speed settings go through Fields, while its current speed
 * lives only at run time.
 */
#pragma once
// A waypoint the actor runs to, speeding up (or slowing) towards maxSpeed.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class VariableMove : public Point {
  ENGINE_COMPONENT(VariableMove)

 public:
  std::shared_ptr<engine::AnimationClip> man_runClip, woman_runClip;
  // animSpeed is the clip rate at initialSpeed: with rate 1 and initialSpeed 10, a speed of 15
  // plays at 1.5.
  float animSpeed = 1, initialSpeed = 10, acc = 0, maxSpeed = 10;
  bool removeClipAtLast = false;
  // Set again by each OnStart, so it is left out of Fields.
  float speed = 0;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
    a("man_runClip", man_runClip);
    a("woman_runClip", woman_runClip);
    a("animSpeed", animSpeed);
    a("initialSpeed", initialSpeed);
    a("acc", acc);
    a("maxSpeed", maxSpeed);
    a("removeClipAtLast", removeClipAtLast);
  }

  void OnInit(PointsManager& m) override;
  void OnStart(PointsManager& m) override;
  bool OnUpdate(PointsManager& m) override;
  void OnImility(PointsManager& m) override;
  void OnWholeEnd(PointsManager& m) override;
};

}  // namespace points
