#pragma once
// A waypoint where the actor plays one clip (the woman's for a female model) once.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class PlayOnce : public Point {
  ENGINE_COMPONENT(PlayOnce)

 public:
  std::shared_ptr<engine::AnimationClip> man_animClip, woman_animClip;
  bool removeClipAtLast = false;
  float time = 0;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
    a("man_animClip", man_animClip);
    a("woman_animClip", woman_animClip);
    a("removeClipAtLast", removeClipAtLast);
  }

  void OnInit(PointsManager& m) override;
  void OnStart(PointsManager& m) override;
  bool OnUpdate(PointsManager& m) override;
  void OnWholeEnd(PointsManager& m) override;
};

}  // namespace points
