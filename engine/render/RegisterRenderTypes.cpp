/*
 * Registers the render module's component types with the engine, one macro call each; the base
 * class Renderer has its own entry beside MeshRenderer, which derives from it.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

namespace engine {

void RegisterRenderTypes() {
  ENGINE_REGISTER_COMPONENT(Camera);
  ENGINE_REGISTER_COMPONENT(ImageEffect);
  ENGINE_REGISTER_COMPONENT(Light);
  ENGINE_REGISTER_COMPONENT(MeshFilter);
  ENGINE_REGISTER_COMPONENT(MeshRenderer);
  ENGINE_REGISTER_COMPONENT(Renderer);
  ENGINE_REGISTER_COMPONENT(SceneLightmapSets);
  ENGINE_REGISTER_COMPONENT(SceneRenderSettings);
}

}  // namespace engine
