#pragma once
// Base of everything drawn by the toolkit: a rectangle of width x height UI units around a
// pivot, with a colour (alpha inherited from the widgets and panels above) and a depth that
// orders it within its panel.

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIRect.h"

namespace engine {
class Texture;
class Material;
}  // namespace engine

namespace engine::ui {

class UIWidget : public UIRect {
  ENGINE_COMPONENT(UIWidget)

 public:
  ENGINE_NESTED_ENUM(Pivot, int, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom,
                     BottomRight)

  Color color = Color::White();
  Pivot pivot = Pivot::Center;
  int width = 100;
  int height = 100;
  int depth = 0;

  template <class A>
  void Fields(A& a) {
    a("color", color);
    a("pivot", pivot);
    a("width", width);
    a("height", height);
    a("depth", depth);
  }

  float Alpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

  // Pivot as fractions of the size, (0, 0) at the bottom-left.
  static Vector2 PivotFraction(Pivot p);
  Vector2 PivotOffset() const { return PivotFraction(pivot); }
  // Local rectangle (x0, y0, x1, y1).
  Vector4 DrawingDimensions() const;
  // Corners bottom-left, top-left, top-right, bottom-right, local and world.
  std::array<Vector3, 4> LocalCorners() const;
  std::array<Vector3, 4> WorldCorners() const;
  Vector2 LocalSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  void SetDimensions(int w, int h);

  // Whole units for position (and the natural size where a widget has one).
  virtual void MakePixelPerfect();
  virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
  virtual std::shared_ptr<Material> GetMaterial() const { return nullptr; }
  // Fills the geometry in local units; colours carry rgb and the widget's own tint, the
  // renderer multiplies alpha by FinalAlpha.
  // A plain widget draws nothing: it is a rectangle to lay out, anchor or hit.
  virtual void OnFill(UIGeometry& geometry, const UIFillContext& context) {}

  // Called with the material of the widget's batch each time it is drawn.
  std::function<void(Material*)> onRender;

  // Render queue of the widget's batch in the last drawn frame; -1 while it has none.
  int RenderQueue() const { return renderQueue_; }

 private:
  friend class UIRoot;
  int renderQueue_ = -1;
};

}  // namespace engine::ui
