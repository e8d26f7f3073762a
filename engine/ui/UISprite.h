#pragma once
// A sprite from an atlas: simple, sliced (nine parts around the sprite's borders), tiled, or
// filled (horizontally, vertically, or radially over 90, 180 or 360 degrees). A missing atlas
// or sprite name draws a checker placeholder and is logged once.
//
// An override material, while set, replaces the atlas material (effects that animate a
// material of their own).

#include <memory>
#include <string>

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

class UISprite : public UIWidget {
  ENGINE_COMPONENT(UISprite)

 public:
  ENGINE_NESTED_ENUM(SpriteType, int, Simple, Sliced, Tiled, Filled)
  ENGINE_NESTED_ENUM(FillDirection, int, Horizontal, Vertical, Radial90, Radial180, Radial360)
  ENGINE_NESTED_ENUM(Flip, int, Nothing, Horizontally, Vertically, Both)

  std::string atlasName = "UIAtlas";
  std::string spriteName;
  SpriteType type = SpriteType::Simple;
  FillDirection fillDirection = FillDirection::Radial360;
  float fillAmount = 1;
  // Horizontal fills grow from the right, vertical from the top, radial ones anticlockwise.
  bool invert = false;
  bool fillCenter = true;
  Flip flip = Flip::Nothing;

  template <class A>
  void Fields(A& a) {
    UIWidget::Fields(a);
    a("atlas", atlasName);
    a("spriteName", spriteName);
    a("type", type);
    a("fillDirection", fillDirection);
    a("fillAmount", fillAmount);
    a("invert", invert);
    a("fillCenter", fillCenter);
    a("flip", flip);
  }

  // The atlas the sprite is drawn from: the named one, or, when that lacks the sprite, the
  // packaged atlas that has it.
  std::shared_ptr<UIAtlas> Atlas() const;
  void SetAtlas(std::shared_ptr<UIAtlas> atlas);
  // Null when the atlas or the name is missing.
  const UISpriteData* SpriteData() const;

  void SetOverrideMaterial(std::shared_ptr<Material> material) { override_ = std::move(material); }
  const std::shared_ptr<Material>& OverrideMaterial() const { return override_; }
  void ClearOverrideMaterial() { override_.reset(); }

  // Takes the sprite's own size (simple and filled sprites).
  void MakePixelPerfect() override;
  std::shared_ptr<Texture> MainTexture() const override;
  std::shared_ptr<Material> GetMaterial() const override;
  void OnFill(UIGeometry& g, const UIFillContext& ctx) override;

 private:
  std::shared_ptr<UIAtlas> OwnAtlas() const;
  mutable std::shared_ptr<UIAtlas> atlas_;
  mutable std::string loadedAtlas_;
  mutable std::shared_ptr<UIAtlas> resolved_;
  mutable std::string resolvedFor_;
  mutable bool explicitAtlas_ = false;
  std::shared_ptr<Material> override_;
};

}  // namespace engine::ui
