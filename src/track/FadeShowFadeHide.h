#pragma once
// An invincibility marker of a track piece: shown at full alpha while the runner is protected,
// faded out over duration seconds when hidden after a show, switched off at once otherwise.

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

namespace engine {
class Material;
}

class FadeShowFadeHide : public engine::Component {
  ENGINE_COMPONENT(FadeShowFadeHide)

 public:
  float duration = 0.6f;
  float from = 0, to = 1;
  bool willFadeOut = false;
  engine::Ref<engine::Animation> playFadeShow;
  float AlphaFade = 0;
  std::shared_ptr<engine::AnimationClip> Clip;

  template <class A>
  void Fields(A& a) {
    a("duration", duration);
    a("AlphaFade", AlphaFade);
    a("Clip", Clip);
  }
  static void Methods(engine::MethodTable<FadeShowFadeHide>& m);

  void Start() override;
  void Update() override;
  // The private copy of the object's material, made on first use.
  std::shared_ptr<engine::Material> Material();
  void Show();
  void Hide();
  bool Hiding() const { return hiding_; }

 private:
  std::shared_ptr<engine::Material> material_;
  bool hiding_ = false;
};
