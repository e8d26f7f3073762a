/*
 * Fits a texture to the screen from its authored size, which Start captures once so that repeated
 * resizes do not build on earlier results. Resizes before Start are ignored.
 */
#include "src/app/start/LaunchAdpter.h"

#include "src/ui/UIBaseScreen.h"

ENGINE_DEFINE_COMPONENT(LaunchAdpter)

void LaunchAdpter::Awake() {
  // The listener holds a Ref, so a call after this component is gone does nothing.
  engine::Ref<LaunchAdpter> self(this);
  listener_ = engine::ui::UIRoot::AddResizeListener([self](int, int) {
    if (self) self->ScreenSizeChanged();
  });
}

void LaunchAdpter::Start() {
  if (engine::ui::UITexture* t = texture.Get()) {
    height = t->height;
    width = t->width;
  }
  Adpter();
  mStarted = true;
}

void LaunchAdpter::OnDestroy() {
  if (listener_ >= 0) engine::ui::UIRoot::RemoveResizeListener(listener_);
  listener_ = -1;
}

void LaunchAdpter::ScreenSizeChanged() {
  if (mStarted) Adpter();
}

void LaunchAdpter::Adpter() {
  engine::ui::UITexture* t = texture.Get();
  engine::ui::UIRoot* r = root.Get();
  // Nothing to fit without a picture, a root or an authored size.
  if (!t || !r || width <= 0 || height <= 0) return;
  float a = static_cast<float>(height) / static_cast<float>(width);
  int H = r->ActiveHeight();
  // For a 500x1000 picture a is 2. With H 1200, this branch gives 600x1200; the other, on a
  // 600x1000 screen, fills the width and gives 720x1440.
  if (UIBaseScreen::IsOutOfProportion()) {
    t->height = H;
    t->width = static_cast<int>(static_cast<float>(t->height) / a);
  } else {
    int sw = engine::ui::UIRoot::ScreenWidth(), sh = engine::ui::UIRoot::ScreenHeight();
    if (sh <= 0) return;
    t->width =
        static_cast<int>(static_cast<float>(H) / static_cast<float>(sh) * static_cast<float>(sw));
    t->height = static_cast<int>(a * static_cast<float>(t->width));
  }
}
