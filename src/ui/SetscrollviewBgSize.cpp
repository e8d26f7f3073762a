/*
 * Rolls announcements through a scroll view by driving a scroll bar from 0 to 1. StartRoll fetches
 * the first text and raises startroll; Update then alternates between a pass, while waitTime is 0,
 * and a pause, while it is positive. Each pause ends by fetching the next text or, if there is
 * none, by hiding the line until StartRoll is called again.
 */
#include "src/ui/SetscrollviewBgSize.h"

#include "engine/core/Time.h"
#include "engine/ui/UIScrollView.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(SetscrollviewBgSize)

namespace {
constexpr float kPassSeconds = 12;
constexpr float kPauseSeconds = 2;
constexpr int kMargin = 500;

using widget_ops::Show;
// The next live announcement, or nothing.
std::optional<std::string> NextNotice() {
  // An unset hook counts as having no announcement.
  const auto& next = ScreenHooks::Instance().nextNotice;
  return next ? next() : std::nullopt;
}

}  // namespace

void SetscrollviewBgSize::Methods(engine::MethodTable<SetscrollviewBgSize>& m) {
  m.Add("StartRoll", &SetscrollviewBgSize::StartRoll);
}

void SetscrollviewBgSize::Awake() {
  // The bar is looked up by the name "bar" under this object's parent.
  if (engine::Transform* parent = transform()->Parent())
    if (engine::Transform* b = parent->Find("bar"))
      bar = b->gameObject()->GetComponent<engine::ui::UIScrollBar>();
  lab = gameObject()->GetComponent<engine::ui::UILabel>();
  FollowLabel();
  Show(Obj_Icon.Get(), false);
  Show(Obj_bg.Get(), false);
}

void SetscrollviewBgSize::FollowLabel() {
  engine::ui::UISprite* bg = Obj.Get();
  engine::ui::UILabel* l = lab.Get();
  if (!bg || !l) return;
  // A label 300 wide gives a background 800 wide. The scroll view's bounds are invalidated just
  // when the width changes, although Update calls this each frame.
  int w = l->width + kMargin;
  if (bg->width != w) {
    bg->width = w;
    if (auto* sv = gameObject()->GetComponentInParent<engine::ui::UIScrollView>())
      sv->InvalidateBounds();
  }
}

void SetscrollviewBgSize::SetBar(float v) {
  if (engine::ui::UIScrollBar* b = bar.Get()) b->SetValue(v);
}

void SetscrollviewBgSize::StartRoll() {
  // Checked before NextNotice, so a repeated call neither fetches a text nor restarts the pass.
  if (startroll) return;
  std::optional<std::string> text = NextNotice();
  if (!text) return;
  startroll = true;
  waitTime = 0;
  Show(Obj_Icon.Get(), true);
  Show(Obj_bg.Get(), true);
  // The announcement keeps its colour tags: it comes from the game's own service.
  if (engine::ui::UILabel* l = lab.Get()) l->text = *text;
  SetBar(0);
}

void SetscrollviewBgSize::Update() {
  FollowLabel();
  if (!startroll) return;
  engine::ui::UIScrollBar* b = bar.Get();
  if (waitTime > 0) {
    waitTime -= engine::Time::DeltaTime();
    // The bar stays at its end until the pause has run out.
    if (waitTime > 0) return;
    waitTime = 0;
    SetBar(0);
    std::optional<std::string> text = NextNotice();
    if (!text) {
      startroll = false;
      Show(Obj_Icon.Get(), false);
      Show(Obj_bg.Get(), false);
      return;
    }
    if (engine::ui::UILabel* l = lab.Get()) l->text = *text;
    return;
  }
  // The bar itself holds the progress of the pass: a frame of 0.06 s adds 0.005.
  float v = (b ? b->value() : 0) + engine::Time::DeltaTime() / kPassSeconds;
  if (v >= 1) {
    v = 1;
    waitTime = kPauseSeconds;
  }
  SetBar(v);
}
