#pragma once
// A widget showing a whole image (or the part uvRect selects, fractions from the bottom-left).

#include <memory>
#include <string>

#include "engine/ui/UIWidget.h"

namespace engine::ui {

class UITexture : public UIWidget {
  ENGINE_COMPONENT(UITexture)

 public:
  std::string texturePath;  // resource path, loaded on first draw
  Rect uvRect{0, 0, 1, 1};

  template <class A>
  void Fields(A& a) {
    UIWidget::Fields(a);
    a("texture", texturePath);
    a("uvRect", uvRect);
  }

  std::shared_ptr<Texture> MainTexture() const override;
  void SetMainTexture(std::shared_ptr<Texture> texture);
  std::shared_ptr<Material> GetMaterial() const override { return material; }
  // Takes the image's size.
  void MakePixelPerfect() override;
  void OnFill(UIGeometry& g, const UIFillContext& ctx) override;

  std::shared_ptr<Material> material;

 private:
  mutable std::shared_ptr<Texture> texture_;
  mutable std::string loadedPath_;
};

}  // namespace engine::ui
