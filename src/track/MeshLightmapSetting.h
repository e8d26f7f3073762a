#pragma once
// Binds its object's renderer to a lightmap entry when it starts, then removes itself.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MeshLightmapSetting : public engine::Component {
  ENGINE_COMPONENT(MeshLightmapSetting)

 public:
  int lightmapIndex = -1;
  engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};

  template <class A>
  void Fields(A& a) {
    a("lightmapIndex", lightmapIndex);
    a("lightmapScaleOffset", lightmapScaleOffset);
  }

  void Start() override;
  // The renderer's binding into the fields (for tools that capture scenes).
  void SaveSettings();
};
