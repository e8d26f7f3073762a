#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the hierarchy.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
  ENGINE_COMPONENT(Transform)

 public:
  static constexpr bool kOnePerObject = true;
  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  Vector3 LossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

  void Translate(Vector3 d, bool worldSpace = false);
  void Rotate(Vector3 eulerDeg, bool worldSpace = false);
  void RotateAround(Vector3 point, Vector3 axis, float deg);
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  Transform* Parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // Descendant by path "a/b/c" (names of children, first match at each step).
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Bumped whenever this transform's world pose may have changed.
  uint64_t Version() const;

  // Modules that keep world poses (physics) hear of changes instead of polling: a watched
  // transform calls the hook at the first change after its pose was last read.
  using PoseHook = void (*)(Transform*);
  static void SetPoseHook(PoseHook hook);
  void AddPoseWatch() { ++poseWatchers_; }
  void RemovePoseWatch() {
    if (poseWatchers_ > 0) --poseWatchers_;
  }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void UpdateWorld() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable bool dirty_ = true;
  mutable Matrix4x4 world_;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable uint64_t version_ = 1;
  int poseWatchers_ = 0;
};

}  // namespace engine
