#pragma once
// A waypoint where the actor idles for ever on clips drawn at random, never the same
// clip twice in a row.

#include <memory>
#include <string>
#include <vector>

#include "src/run/PointStep.h"

namespace points {

class IdelLoopRandomAnimation : public Point {
  ENGINE_COMPONENT(IdelLoopRandomAnimation)

 public:
  std::vector<std::shared_ptr<engine::AnimationClip>> randomClip;
  bool removeClipAtLast = false;
  float time = 0;
  std::string playing;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
    a("randomClip", randomClip);
    a("removeClipAtLast", removeClipAtLast);
  }

  void OnInit(PointsManager& m) override;
  void OnStart(PointsManager& m) override;
  bool OnUpdate(PointsManager& m) override;
  void OnWholeEnd(PointsManager& m) override;

 private:
  void Draw(PointsManager& m);
};

}  // namespace points
