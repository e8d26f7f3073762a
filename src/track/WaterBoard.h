#pragma once
// A floating board in a piece's water. Its collider is cut to begin distance units into the
// board; at every activation the board goes back to its authored place and takes the end of its
// ride (the end marker's z, or MoveZ beyond the board). The static actions announce the lane of
// a board the runner gets on or off.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "src/track/BaseO.h"

class WaterBoard : public BaseO {
  ENGINE_COMPONENT(WaterBoard)

 public:
  float distance = 0;
  float MoveZ = 0;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> end;
  engine::Ref<engine::BoxCollider> BCollider;
  engine::Vector3 originLPos;
  float endZ = 0;
  float offset = 0;
  bool beTouchedFirstUpdate = false;
  int x = 1;

  static engine::Event<int>& GetOnWaterBoard();
  static engine::Event<int>& GetOffWaterBoard();

  template <class A>
  void Fields(A& a) {
    a("distance", distance);
    a("MoveZ", MoveZ);
    a("target", target);
    a("end", end);
    a("x", x);
  }

  void Awake() override;
  void OnActivate() override;
  void OnDeactivate() override;
};
