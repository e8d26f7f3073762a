/*
 * Copies the stored lightmap index and scale-offset to the renderer once at start and then
 * destroys only this component, while SaveSettings copies the other way; without a renderer
 * neither copies.
 */
#include "src/track/MeshLightmapSetting.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

ENGINE_DEFINE_COMPONENT(MeshLightmapSetting)

void MeshLightmapSetting::Start() {
  if (engine::Renderer* r = GetComponent<engine::Renderer>()) {
    r->lightmapIndex = lightmapIndex;
    r->lightmapScaleOffset = lightmapScaleOffset;
  }
  engine::Destroy(this);
}

void MeshLightmapSetting::SaveSettings() {
  if (engine::Renderer* r = GetComponent<engine::Renderer>()) {
    lightmapIndex = r->lightmapIndex;
    lightmapScaleOffset = r->lightmapScaleOffset;
  }
}
