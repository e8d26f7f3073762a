/*
 * Places copies of a target object evenly on a circle around the cloner, once, in Awake:
 * CalcCircularPoint gives the offset of each copy, and the copies become children of the cloner.
 */
#include "src/rewards/CelebrationClone.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(CelebrationClone)

engine::Vector3 CalcCircularPoint::CalcCenterOffset(int index) const {
  if (_copyCount == 0) return {};
  // Equal steps round the full circle: with 4 copies, index 1 lies at 90 degrees, which on axis Z
  // with radius 1 gives (0, 1, 0).
  float angle = static_cast<float>(index) * 2 * std::numbers::pi_v<float> / _copyCount;
  float c = _radius * std::cos(angle), s = _radius * std::sin(angle);
  switch (_axis) {
    case Axis::Z:
      return {c, s, 0};
    case Axis::Y:
      return {c, 0, s};
    case Axis::X:
      return {0, c, s};
  }
  return {};
}

void CelebrationClone::Awake() {
  engine::GameObject* target = _targetObject.Get();
  if (!target) return;
  CalcCircularPoint circle(_copyCount, _axis, _radius);
  engine::Vector3 centre = transform()->Position();
  engine::Vector3 up = transform()->Up();
  engine::Vector3 scale = target->transform()->LocalScale();
  for (int i = 0; i < _copyCount; ++i) {
    engine::Vector3 at = centre + circle.CalcCenterOffset(i);
    engine::Quaternion rotation = _alignToCloner ? engine::Quaternion::LookRotation(centre - at, up)
                                                 : target->transform()->Rotation();
    engine::GameObject* copy = engine::Instantiate(target, transform());
    copy->transform()->SetPositionAndRotation(at, rotation);
    copy->transform()->SetLocalScale(scale);
  }
  // Comes after the loop because every copy is made from the target.
  if (_destroyOriginal) {
    engine::Destroy(target);
    _targetObject = {};
  }
}
