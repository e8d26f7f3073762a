#pragma once
// A texture atlas: one image and the named sprites cut from it.
// Files: assets/Atlases/<Name>.png and <Name>.json {"name", "texture", "width", "height",
// "sprites": [{"name", "x", "y" (top-left origin, pixels), "w", "h",
//              "border": [left, bottom, right, top], "pivot": [x, y]}]}.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Texture;
class Material;
}  // namespace engine

namespace engine::ui {

struct UISpriteData {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  Vector2 pivot{0.5f, 0.5f};
  bool HasBorder() const { return borderLeft || borderBottom || borderRight || borderTop; }
};

class UIAtlas {
 public:
  // "UIAtlas" reads Atlases/UIAtlas; kept once loaded. Null (logged once) when missing.
  static std::shared_ptr<UIAtlas> Get(std::string_view name);
  // From JSON text and an image (tests, generated atlases).
  static std::shared_ptr<UIAtlas> FromJson(std::string_view jsonText,
                                           std::shared_ptr<Texture> texture);
  // Forgets the loaded atlases (tests).
  static void ClearCache();
  // Every packaged atlas (each assets/Atlases/<Name>.json), loaded on first use.
  static const std::vector<std::shared_ptr<UIAtlas>>& Packaged();
  // The first packaged atlas holding a sprite of that name, or null.
  static std::shared_ptr<UIAtlas> FindPackagedSprite(std::string_view spriteName);

  const std::string& Name() const { return name_; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Null for an unknown name; the first miss of each name is logged.
  const UISpriteData* GetSprite(std::string_view spriteName) const;
  bool HasSprite(std::string_view spriteName) const;
  std::vector<std::string> SpriteNames() const;

  // Material used for the atlas' widgets (null: the default UI shader).
  std::shared_ptr<Material> material;

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  int width_ = 0, height_ = 0;
  std::map<std::string, UISpriteData, std::less<>> sprites_;
  mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine::ui
