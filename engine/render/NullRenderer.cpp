/*
 * Turns a RenderFrame into plain records of each camera's draws instead of drawing it. Render
 * builds the frame and hands it to Draw, which can also be given a frame directly; the lookups
 * then read the passes Draw stored. Each Draw replaces those passes, so references and pointers
 * obtained earlier must not be used after it.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

const std::vector<NullRenderer::Pass>& NullRenderer::Render() {
  FrameBuilder::Build(frame_, Screen::Width(), Screen::Height());
  Draw(frame_);
  return passes_;
}

void NullRenderer::Draw(const RenderFrame& frame) {
  ++frames_;
  passes_.clear();
  for (const CameraPass& cp : frame.passes) {
    // The reference holds while the draws are added, because passes_ grows only at the next
    // camera.
    Pass& p = passes_.emplace_back();
    p.camera = cp.camera ? cp.camera->gameObject()->Name() : "";
    p.depth = cp.camera ? cp.camera->depth : 0;
    p.viewport = cp.viewport;
    p.overlay = cp.overlay.batches;
    if (cp.effect) p.effectShader = cp.effect->ShaderName();
    for (const DrawItem& d : cp.items) {
      Recorded& out = p.draws.emplace_back();
      out.object = d.object ? d.object->Name() : "";
      out.mesh = d.mesh ? d.mesh->name : "";
      out.material = d.material ? d.material->name : "";
      out.shader = d.material ? d.material->ShaderName() : "";
      out.world = d.world;
      out.layer = d.object ? d.object->Layer() : 0;
      out.renderer = d.renderer;
      // Names are copied, but this and the renderer are plain pointers that keep nothing alive.
      out.materialPtr = d.material;
    }
  }
}

// Gives the first pass whose camera has this name, or null; later cameras of the same name are not
// reached.
const NullRenderer::Pass* NullRenderer::FindPass(std::string_view camera) const {
  for (const auto& p : passes_)
    if (p.camera == camera) return &p;
  return nullptr;
}

std::vector<std::string> NullRenderer::DrawnObjects(std::string_view camera) const {
  std::vector<std::string> out;
  if (const Pass* p = FindPass(camera))
    for (const auto& d : p->draws) out.push_back(d.object);
  return out;
}

}  // namespace engine
