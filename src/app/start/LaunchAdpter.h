#pragma once
// Sizes the launch picture to the screen, and again whenever the screen size changes.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"

class LaunchAdpter : public engine::Component {
  ENGINE_COMPONENT(LaunchAdpter)

 public:
  engine::Ref<engine::ui::UITexture> texture;
  engine::Ref<engine::ui::UIRoot> root;
  bool mStarted = false;
  // The picture's authored size, captured when started.
  int32_t height = 0;
  int32_t width = 0;

  template <class A>
  void Fields(A& a) {
    a("texture", texture);
    a("root", root);
  }

  void Adpter();
  void ScreenSizeChanged();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = -1;
};
