/*
 * Computes a widget's rectangle from its size and pivot. PivotFraction feeds DrawingDimensions,
 * from which LocalCorners and then WorldCorners are built, so a change to the pivot rule reaches
 * them all.
 */
#include "engine/ui/UIWidget.h"

#include <cmath>

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIWidget)

Vector2 UIWidget::PivotFraction(Pivot p) {
  switch (p) {
    case Pivot::TopLeft:
      return {0, 1};
    case Pivot::Top:
      return {0.5f, 1};
    case Pivot::TopRight:
      return {1, 1};
    case Pivot::Left:
      return {0, 0.5f};
    case Pivot::Center:
      return {0.5f, 0.5f};
    case Pivot::Right:
      return {1, 0.5f};
    case Pivot::BottomLeft:
      return {0, 0};
    case Pivot::Bottom:
      return {0.5f, 0};
    case Pivot::BottomRight:
      return {1, 0};
  }
  // Reached only by a value outside the enum, such as a bad number cast to Pivot; it counts as
  // centred.
  return {0.5f, 0.5f};
}

Vector4 UIWidget::DrawingDimensions() const {
  Vector2 po = PivotOffset();
  // The pivot is the local origin: width 100 gives x from -50 to 50 when centred, 0 to 100 for a
  // left pivot.
  float x0 = -po.x * width, y0 = -po.y * height;
  return {x0, y0, x0 + width, y0 + height};
}

std::array<Vector3, 4> UIWidget::LocalCorners() const {
  Vector4 d = DrawingDimensions();
  return {Vector3{d.x, d.y, 0}, Vector3{d.x, d.w, 0}, Vector3{d.z, d.w, 0}, Vector3{d.z, d.y, 0}};
}

std::array<Vector3, 4> UIWidget::WorldCorners() const {
  auto c = LocalCorners();
  for (auto& p : c) p = transform()->TransformPoint(p);
  return c;
}

void UIWidget::SetDimensions(int w, int h) {
  // Negative sizes become 0, which keeps the rectangle from turning inside out.
  width = std::max(0, w);
  height = std::max(0, h);
}

void UIWidget::MakePixelPerfect() {
  Vector3 p = transform()->LocalPosition();
  p.x = std::round(p.x);
  p.y = std::round(p.y);
  p.z = std::round(p.z);
  transform()->SetLocalPosition(p);
}

}  // namespace engine::ui
