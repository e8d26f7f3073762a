#pragma once
// A waypoint where the actor is posed at one frame of a clip.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class Sample : public Point {
  ENGINE_COMPONENT(Sample)

 public:
  std::shared_ptr<engine::AnimationClip> idelClip;
  int frame = 0;
  bool removeClipAtLast = false;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
    a("idelClip", idelClip);
    a("frame", frame);
    a("removeClipAtLast", removeClipAtLast);
  }

  void OnInit(PointsManager& m) override;
  void OnStart(PointsManager& m) override;
  bool OnUpdate(PointsManager& m) override;
  void OnWholeEnd(PointsManager& m) override;
};

}  // namespace points
