#pragma once
// One wall of a wall-run section. The runner's contact rules store it in the runner's wall
// slots and call OnTrigger; a side swipe toward it starts a wall run while the runner stands
// inside its bounds.

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "src/run/RunTypes.h"
#include "src/track/BaseO.h"

class Wall : public BaseO {
  ENGINE_COMPONENT(Wall)

 public:
  int trackIndex = 0;
  SwipeDir swipeDir = SwipeDir::Left;
  engine::Ref<engine::BoxCollider> bCollider;
  float height = 0;
  float maxDistance = 100;

  template <class A>
  void Fields(A& a) {
    a("trackIndex", trackIndex);
    a("swipeDir", swipeDir);
    a("bCollider", bCollider);
    a("height", height);
    a("maxDistance", maxDistance);
  }

  // The collider's size and world bounds, taken at activation.
  engine::Vector3 Size() const { return size_; }
  float Size_z() const { return size_.z; }
  engine::Bounds Bounds() const { return bounds_; }
  engine::BoxCollider* Collider() const { return bCollider.Get(); }
  float Height() const { return height; }

  void OnActivate() override;
  // The runner touched the wall.
  void OnTrigger() {}

 private:
  engine::Vector3 size_;
  engine::Bounds bounds_;
};
