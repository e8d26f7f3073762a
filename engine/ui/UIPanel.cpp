/*
 * Works out the rectangle a panel shows, in its own units, in the world or as a view size, and
 * prepares what a texture mask needs to draw. Region queries start from FinalClipRegion and fall
 * back to the whole screen, through the root, when the panel has no region. The mask texture and
 * the panel's own mask material are created on first use and kept. Widget placements are
 * remembered by instance id until Refresh clears them.
 */
#include "engine/ui/UIPanel.h"

#include "engine/core/PropertyId.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIPanel)

Vector4 UIPanel::FinalClipRegion() const {
  return {baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.z,
          baseClipRegion.w};
}

std::array<Vector3, 4> UIPanel::WorldCorners() const {
  if (HasClipRegion()) {
    Vector4 r = FinalClipRegion();
    float x0 = r.x - r.z * 0.5f, x1 = r.x + r.z * 0.5f;
    float y0 = r.y - r.w * 0.5f, y1 = r.y + r.w * 0.5f;
    const Transform* t = transform();
    return {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x0, y1, 0}),
            t->TransformPoint({x1, y1, 0}), t->TransformPoint({x1, y0, 0})};
  }
  // The screen's corners pass through the root in the same order as the clip corners above.
  // Without a root they stay plain pixel coordinates.
  UIRoot* root = Root();
  float w = static_cast<float>(UIRoot::ScreenWidth()),
        h = static_cast<float>(UIRoot::ScreenHeight());
  if (!root) return {Vector3{0, 0, 0}, Vector3{0, h, 0}, Vector3{w, h, 0}, Vector3{w, 0, 0}};
  return {root->ScreenToWorld({0, 0}), root->ScreenToWorld({0, h}), root->ScreenToWorld({w, h}),
          root->ScreenToWorld({w, 0})};
}

Vector2 UIPanel::ViewSize() const {
  if (HasClipRegion()) {
    Vector4 r = FinalClipRegion();
    return {r.z, r.w};
  }
  UIRoot* root = Root();
  // On a 1440x2560 screen with an active height of 1280 the factor is 0.5, so the view is 720x1280
  // units.
  float adj = root ? root->PixelSizeAdjustment() : 1.0f;
  return {UIRoot::ScreenWidth() * adj, UIRoot::ScreenHeight() * adj};
}

namespace {
// Content smaller than the view sits at the view's low edge (startAtLow) or high edge; larger
// content must cover the view.
float ConstrainAxis(float c0, float c1, float a0, float a1, bool startAtLow) {
  // For a view from -100 to 100, content from 0 to 50 moves by -100 to reach the low edge, or by
  // 50 to reach the high edge.
  if (c1 - c0 <= a1 - a0) return startAtLow ? a0 - c0 : a1 - c1;
  if (c0 > a0) return a0 - c0;
  if (c1 < a1) return a1 - c1;
  return 0;
}
}  // namespace

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
  Vector4 r = FinalClipRegion();
  Vector2 view = HasClipRegion() ? Vector2{r.z, r.w} : ViewSize();
  Vector2 centre = HasClipRegion() ? Vector2{r.x, r.y} : Vector2{};
  Vector2 a0 = centre - view * 0.5f, a1 = centre + view * 0.5f;
  // The soft band is taken off each side, so content comes to rest inside the faded edge rather
  // than under it.
  if (clipping == Clipping::SoftClip) {
    a0 += clipSoftness;
    a1 -= clipSoftness;
  }
  // Y grows upwards, so the top is the high edge and small content is aligned there with false.
  return {ConstrainAxis(min.x, max.x, a0.x, a1.x, true),
          ConstrainAxis(min.y, max.y, a0.y, a1.y, false), 0};
}

std::shared_ptr<Texture> UIPanel::ClipTexture() const {
  if (!clipTexture_ && !clipTexturePath.empty() && loadedClipPath_ != clipTexturePath) {
    // Recorded before loading, so a path that yields no texture is not tried again on each call.
    loadedClipPath_ = clipTexturePath;
    clipTexture_ = Texture::Load(clipTexturePath);
  }
  return clipTexture_;
}

void UIPanel::SetClipTexture(std::shared_ptr<Texture> texture) {
  clipTexture_ = std::move(texture);
  // Marks the current path as handled, so that setting null does not make ClipTexture load it
  // again.
  loadedClipPath_ = clipTexturePath;
}

const Matrix4x4* UIPanel::StaticPlacement(const UIWidget* w) const {
  auto it = staticPlacement_.find(w->InstanceId());
  return it == staticPlacement_.end() ? nullptr : &it->second;
}

void UIPanel::RememberPlacement(const UIWidget* w, const Matrix4x4& m) {
  staticPlacement_[w->InstanceId()] = m;
}

namespace {
// Returned by reference so SetClipPropertyIds can replace the id; the name lookup runs once, on
// first use.
int& ClipTexId() {
  static int id = PropertyId::ToId("_ClipTex");
  return id;
}
int& ClipSharpId() {
  static int id = PropertyId::ToId("_ClipSharpness");
  return id;
}
}  // namespace

void UIPanel::SetClipPropertyIds(int clipTexture, int clipSharpness) {
  ClipTexId() = clipTexture;
  ClipSharpId() = clipSharpness;
}
int UIPanel::ClipTexturePropertyId() {
  return ClipTexId();
}
int UIPanel::ClipSharpnessPropertyId() {
  return ClipSharpId();
}

Vector2 UIPanel::ClipSharpness() const {
  // A width of 300 with softness 4 gives 75.
  Vector4 r = FinalClipRegion();
  // No softness: a hard edge.
  return {clipSoftness.x > 0 ? r.z / clipSoftness.x : 1000.0f,
          clipSoftness.y > 0 ? r.w / clipSoftness.y : 1000.0f};
}

std::shared_ptr<Material> UIPanel::MaskedMaterial(
    const std::shared_ptr<Material>& widgetMaterial) const {
  std::shared_ptr<Material> m;
  // The widget's material is copied so the mask settings don't leak into other users of it.
  // Widgets without a material share one per panel, which is written again on each call.
  if (widgetMaterial) {
    m = widgetMaterial->Copy();
  } else {
    if (!maskMaterial_) maskMaterial_ = std::make_shared<Material>("UI Soft Clip");
    m = maskMaterial_;
  }
  Vector2 s = ClipSharpness();
  m->SetTexture(ClipTexId(), ClipTexture());
  m->SetVector(ClipSharpId(), Vector4(s.x, s.y, 0, 0));
  return m;
}

UIPanel* UIPanel::Find(Transform* t) {
  return t ? t->gameObject()->GetComponentInParent<UIPanel>() : nullptr;
}

}  // namespace engine::ui
