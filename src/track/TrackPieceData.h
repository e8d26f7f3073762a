#pragma once
// Authoring data of a piece: its path points (main branch and, on junctions, the second branch),
// invincibility markers and effects, and its length in run distance.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TrackPieceData : public engine::Component {
  ENGINE_COMPONENT(TrackPieceData)

 public:
  std::vector<engine::Ref<engine::Transform>> PathLocations;
  std::vector<engine::Ref<engine::Transform>> Alternate_PathLocations;
  std::vector<engine::Ref<engine::Transform>> InvincibleObjects;
  std::vector<engine::Ref<engine::Transform>> InvincibleEffects;
  // Nothing reads these two.
  std::vector<engine::Vector3> CameraDirectionVectors;
  std::vector<engine::Vector3> CameraPositionOffsets;
  // The sum of the straight distances between consecutive path points; 0 means zSize.
  float EstimateLength = 0;

  template <class A>
  void Fields(A& a) {
    a("PathLocations", PathLocations);
    a("Alternate_PathLocations", Alternate_PathLocations);
    a("InvincibleObjects", InvincibleObjects);
    a("InvincibleEffects", InvincibleEffects);
    a("CameraDirectionVectors", CameraDirectionVectors);
    a("CameraPositionOffsets", CameraPositionOffsets);
    a("EstimateLength", EstimateLength);
  }
};
