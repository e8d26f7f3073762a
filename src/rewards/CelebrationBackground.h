#pragma once
// The turning background of a celebration: a root that turns about its own z, with a stripe
// cloner that can be flipped to send its particles the other way.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CelebrationBackground : public engine::Component {
  ENGINE_COMPONENT(CelebrationBackground)

 public:
  engine::Ref<engine::Transform> backgroundRoot, celebrationCloner;
  engine::AnimationCurve _celebrationAnimationCurve;
  bool shouldRotate = false;

  template <class A>
  void Fields(A& a) {
    a("backgroundRoot", backgroundRoot);
    a("celebrationCloner", celebrationCloner);
    a("_celebrationAnimationCurve", _celebrationAnimationCurve);
    a("shouldRotate", shouldRotate);
  }

  bool visible() const;
  void Show(engine::Quaternion rotation, bool stripes, bool rotate);
  void Hide();
  void InvertParticlesDirection(bool invert);
  void SetParticleAnimationSpeed(float speed);
  float GetCelebrationAnimationCurveValue(float at) const;

  void Update() override;
};
