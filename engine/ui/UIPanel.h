#pragma once
// A group of widgets drawn together: panel depth orders groups, widget depth orders widgets
// within a group. A panel may clip its widgets to a region with soft edges (SoftClip), or
// through a mask texture (TextureMask, handed to the material with the clip sharpness).
// Regions are in the panel's local units: (centre x, centre y, width, height).

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace engine {
class Texture;
class Material;
}  // namespace engine

namespace engine::ui {

class UIWidget;

class UIPanel : public UIRect {
  ENGINE_COMPONENT(UIPanel)

 public:
  ENGINE_NESTED_ENUM(Clipping, int, None, TextureMask, SoftClip, ConstrainButDontClip)

  int depth = 0;
  float alpha = 1;
  Clipping clipping = Clipping::None;
  Vector4 baseClipRegion{0, 0, 300, 200};
  Vector2 clipOffset;
  Vector2 clipSoftness{4, 4};
  std::string clipTexturePath;  // resource path of the mask for TextureMask
  // While set the panel keeps the placement its widgets had when it was last refreshed.
  bool widgetsAreStatic = false;

  template <class A>
  void Fields(A& a) {
    a("depth", depth);
    a("alpha", alpha);
    a("clipping", clipping);
    a("baseClipRegion", baseClipRegion);
    a("clipOffset", clipOffset);
    a("clipSoftness", clipSoftness);
    a("clipTexturePath", clipTexturePath);
    a("widgetsAreStatic", widgetsAreStatic);
  }

  float Alpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  // Cuts its widgets (SoftClip or TextureMask).
  bool Clips() const { return clipping == Clipping::SoftClip || clipping == Clipping::TextureMask; }
  bool HasClipRegion() const { return clipping != Clipping::None; }
  // The base region moved by the clip offset.
  Vector4 FinalClipRegion() const;
  // Corners of the clip region (or of the whole screen without one) in world space,
  // bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> WorldCorners() const;
  Vector2 ViewSize() const;
  // How far content spanning [min, max] (panel-local) must move so that it covers the view
  // when larger, or sits at the view's top-left when smaller.
  Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;

  std::shared_ptr<Texture> ClipTexture() const;
  void SetClipTexture(std::shared_ptr<Texture> texture);

  // Takes the widgets' placement again (for static panels).
  void Refresh() {
    ++refreshVersion_;
    staticPlacement_.clear();
  }
  uint64_t RefreshVersion() const { return refreshVersion_; }

  // The placement a static panel remembers for a widget; null when none yet.
  const Matrix4x4* StaticPlacement(const UIWidget* w) const;
  void RememberPlacement(const UIWidget* w, const Matrix4x4& m);

  static UIPanel* Find(Transform* t);

  // The material properties a texture mask reaches the shader through (the game hands its
  // shader property ids): the mask texture, and the sharpness (region size over softness).
  static void SetClipPropertyIds(int clipTexture, int clipSharpness);
  static int ClipTexturePropertyId();
  static int ClipSharpnessPropertyId();
  // The sharpness of the soft edge along x and y.
  Vector2 ClipSharpness() const;
  // The material a masked batch is drawn with: a copy of the widget's, or the panel's own.
  std::shared_ptr<Material> MaskedMaterial(const std::shared_ptr<Material>& widgetMaterial) const;

 private:
  uint64_t refreshVersion_ = 1;
  mutable std::shared_ptr<Texture> clipTexture_;
  mutable std::string loadedClipPath_;
  mutable std::shared_ptr<Material> maskMaterial_;
  std::unordered_map<uint64_t, Matrix4x4> staticPlacement_;  // by widget instance id
};

}  // namespace engine::ui
