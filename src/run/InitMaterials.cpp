/*
 * Start does the hand-over once; without a service the renderers keep the materials they have.
 */
#include "src/run/InitMaterials.h"

#include "engine/render/Renderer.h"
#include "src/run/InitAssets.h"

ENGINE_DEFINE_COMPONENT(InitMaterials)

void InitMaterials::Start() {
  if (InitAssets* a = InitAssets::Instance())
    a->NotifyInitMaterials(GetComponentsInChildren<engine::Renderer>(true));
}
