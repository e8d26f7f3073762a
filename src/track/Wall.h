#pragma once
// One wall of a wall-run section. The runner's contact rules store it in the runner's wall
// slots and call OnTrigger; a side swipe toward it starts a wall run while the runner stands
// inside its bounds. Until the environment's hint has been shown ten times, a contact in the
// wall's lane close after its start arms a one-time hint: a slide-in text and an arrow that
// sweeps toward the wall while the runner stays grounded in that lane.

#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "src/common/RunTypes.h"
#include "src/track/BaseO.h"
#include "src/common/EnvType.h"

class Wall : public BaseO {
  ENGINE_COMPONENT(Wall)

 public:
  int trackIndex = 0;
  bool displayText = false;
  std::string text;
  bool displayMesh = false;
  float meshDir = 0;
  float time = 1;
  float maxDistance = 100;
  SwipeDir swipeDir = SwipeDir::Left;
  engine::Ref<engine::BoxCollider> bCollider;
  float height = 0;
  engine::Ref<engine::Transform> _mesh;
  float distance = 0;
  bool willShowMesh = false, hasShowMesh = false;
  EnvType envType = EnvType::Mine;

  template <class A>
  void Fields(A& a) {
    a("trackIndex", trackIndex);
    a("displayText", displayText);
    a("text", text);
    a("displayMesh", displayMesh);
    a("meshDir", meshDir);
    a("time", time);
    a("maxDistance", maxDistance);
    a("swipeDir", swipeDir);
    a("bCollider", bCollider);
    a("height", height);
    a("_mesh", _mesh);
  }

  // The collider's size and world bounds, taken at activation.
  engine::Vector3 Size() const { return size_; }
  float Size_z() const { return size_.z; }
  engine::Bounds Bounds() const { return bounds_; }
  engine::BoxCollider* Collider() const { return bCollider.Get(); }
  float Height() const { return height; }
  engine::Transform* Mesh() const { return _mesh.Get(); }

  void Awake() override;
  void Update() override;
  void OnActivate() override;
  void OnDeactivate() override;
  // The runner touched the wall.
  void OnTrigger();
  // Grounded, with the runner's target lane the wall's lane.
  bool CanSwipe() const;
  void ShowMesh();

 private:
  void StepArrow();
  void HideArrow();
  engine::Vector3 size_;
  engine::Bounds bounds_;
  bool arrowRunning_ = false;
  float arrowElapsed_ = 0, arrowSeconds_ = 0;
};
