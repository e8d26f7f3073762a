/*
 * Plays a reward's fly-in effect and registers the first awakened instance as the shared one;
 * later instances leave it in place.
 */
#include "src/rewards/UIRewardFlyingEffects.h"

#include "src/run/SceneInstance.h"

ENGINE_DEFINE_COMPONENT(UIRewardFlyingEffects)

UIRewardFlyingEffects* UIRewardFlyingEffects::Instance() {
  return SceneInstance<UIRewardFlyingEffects>();
}

void UIRewardFlyingEffects::Awake() {
  if (!SceneInstance<UIRewardFlyingEffects>()) SetSceneInstance(this);
}

void UIRewardFlyingEffects::Fly(const engine::Ref<FlyEffect>& fx, engine::Vector2 s,
                                engine::Vector2 e, float d, Action a) {
  if (FlyEffect* f = fx.Get()) {
    f->Flying(s, e, d, std::move(a));
    return;
  }
  // Calling an empty std::function would throw.
  if (a) a();
}
