/*
 * Draws a texture, or the part uvRect selects, over the widget's rectangle, loading it lazily when
 * MainTexture meets a new texturePath.
 */
#include "engine/ui/UITexture.h"

#include "engine/render/Texture.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UITexture)

std::shared_ptr<Texture> UITexture::MainTexture() const {
  if (!texturePath.empty() && loadedPath_ != texturePath) {
    // Recorded whatever Load returns, so a path is not tried again until it changes.
    loadedPath_ = texturePath;
    texture_ = Texture::Load(texturePath);
  }
  return texture_;
}

void UITexture::SetMainTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  // Marks the path as done, or MainTexture would replace the given texture with the path's.
  loadedPath_ = texturePath;
}

void UITexture::MakePixelPerfect() {
  UIWidget::MakePixelPerfect();
  if (auto t = MainTexture())
    SetDimensions(static_cast<int>(t->Width() * uvRect.width),
                  static_cast<int>(t->Height() * uvRect.height));
}

void UITexture::OnFill(UIGeometry& g, const UIFillContext&) {
  Vector4 d = DrawingDimensions();
  if (d.z <= d.x || d.w <= d.y) return;
  Color col = color;
  // The renderer applies FinalAlpha, so the geometry carries full alpha.
  col.a = 1;
  float vTop = ImageV(1 - uvRect.yMax()), vBottom = ImageV(1 - uvRect.y);
  g.AddRect(d.x, d.y, d.z, d.w, uvRect.x, vTop, uvRect.xMax(), vBottom, col);
}

}  // namespace engine::ui
