#pragma once
// A waypoint reached during a clip: the actor moves to it inside a window of the clip
// (its last `frame` frames when front, its first otherwise), or the clip itself moves it.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class MoveAnimation : public Point {
  ENGINE_COMPONENT(MoveAnimation)

 public:
  std::shared_ptr<engine::AnimationClip> clip;
  float speed = 1;
  bool animationDrive = false;
  bool front = false;
  int frame = 0;
  bool removeClipAtLast = false;
  float time = 0, window = 0, moveSpeed = 0;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
    a("clip", clip);
    a("speed", speed);
    a("animationDrive", animationDrive);
    a("front", front);
    a("frame", frame);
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
