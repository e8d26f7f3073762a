#pragma once
// A kickable prop inside a track piece: at each activation it is back in its authored pose
// with its collider on. (Its kicked flight has no caller.)

#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "src/track/BaseO.h"

class KickedInFly : public BaseO {
  ENGINE_COMPONENT(KickedInFly)

 public:
  // The sound of a kick.
  std::string kickedClip;
  engine::Vector3 originLPos;
  engine::Quaternion originLQuat;
  engine::Ref<engine::Collider> col;

  template <class A>
  void Fields(A& a) {
    a("kickedClip", kickedClip);
  }

  void Awake() override;
  void OnActivate() override;
};
