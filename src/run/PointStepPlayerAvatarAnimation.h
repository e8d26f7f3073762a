#pragma once
// A waypoint where the runner's own figure plays its idle animations until the actor
// moves on.

#include <memory>
#include <string>
#include <vector>

#include "src/run/CharacterModel.h"
#include "src/run/PointStep.h"

namespace points {

class PlayerAvatarAnimation : public Point {
  ENGINE_COMPONENT(PlayerAvatarAnimation)

 public:
  engine::Ref<::CharacterModel> avatar;

  template <class A>
  void Fields(A& a) {
    PointFields(a);
  }

  void OnStart(PointsManager& m) override;
  void OnEnd(PointsManager& m) override;

 private:
  ::CharacterModel* Avatar();
};

}  // namespace points
