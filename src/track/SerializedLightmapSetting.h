#pragma once
// The scene's lightmap switcher: installs a weather's far (colour) and near (directional) maps as
// the scene's lightmaps, in the scene's lightmap mode. Our lightmaps tint and brighten the lit
// shading of the renderers bound to them (see engine/render/Lighting.h).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Lighting.h"

namespace engine {
class Texture;
}

class SerializedLightmapSetting : public engine::Component {
  ENGINE_COMPONENT(SerializedLightmapSetting)

 public:
  using Maps = std::vector<std::shared_ptr<engine::Texture>>;
  engine::LightmapsMode mode = engine::LightmapsMode::NonDirectional;

  template <class A>
  void Fields(A& a) {
    a("mode", mode);
  }

  // A missing list counts as empty; entry i takes far[i] and near[i] where they exist.
  void RefreshLightmapSettings(const Maps* far, const Maps* near);
};
