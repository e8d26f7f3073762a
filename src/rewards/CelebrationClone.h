#pragma once
// Copies of a decoration arranged on a circle around the cloner, made once when it is created.

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

class CalcCircularPoint {
 public:
  ENGINE_NESTED_ENUM(Axis, int, X, Y, Z)

  CalcCircularPoint(int count, Axis axis, float radius = 1)
      : _copyCount(count), _radius(radius), _axis(axis) {}
  // The offset of copy number index from the circle's centre.
  engine::Vector3 CalcCenterOffset(int index) const;

  int _copyCount = 0;
  float _radius = 1;
  Axis _axis = Axis::Z;
};

class CelebrationClone : public engine::Component {
  ENGINE_COMPONENT(CelebrationClone)

 public:
  engine::Ref<engine::GameObject> _targetObject;
  int _copyCount = 4;
  bool _destroyOriginal = true;
  float _radius = 1;
  CalcCircularPoint::Axis _axis = CalcCircularPoint::Axis::Z;
  bool _alignToCloner = true;

  template <class A>
  void Fields(A& a) {
    a("_targetObject", _targetObject);
    a("_copyCount", _copyCount);
    a("_destroyOriginal", _destroyOriginal);
    a("_radius", _radius);
    a("_axis", _axis);
    a("_alignToCloner", _alignToCloner);
  }

  void Awake() override;
};
