#pragma once
// A waypoint reached with one of a few clips drawn at random, the actor following its
// reference bone.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class MoveRandomAnimation : public Point {
  ENGINE_COMPONENT(MoveRandomAnimation)

 public:
  std::vector<std::shared_ptr<engine::AnimationClip>> clipNames;
  bool removeClipAtLast = false;
  float time = 0;
  engine::Vector3 origin;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
    a("clipNames", clipNames);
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
