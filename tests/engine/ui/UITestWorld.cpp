/*
 * Builds a small atlas in memory from a JSON literal and a texture made on the spot, so tests that
 * use it depend on no packaged asset.
 */
#include "tests/engine/ui/UITestWorld.h"

#include "engine/render/Texture.h"

namespace ui_test {

std::shared_ptr<UIAtlas> FixtureAtlas() {
  auto tex = std::make_shared<Texture>(64, 64, 4, "Fixture");
  const char* json = R"({"name": "Fixture", "texture": "Fixture.png", "width": 64, "height": 64,
    "sprites": [{"name": "box", "x": 0, "y": 0, "w": 32, "h": 32, "border": [8, 8, 8, 8]},
                {"name": "dot", "x": 32, "y": 16, "w": 16, "h": 16, "border": [0, 0, 0, 0]}]})";
  return UIAtlas::FromJson(json, tex);
}

}  // namespace ui_test
