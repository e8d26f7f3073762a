/*
 * Gathers the materials of the particle systems and mesh renderers under this object, then writes
 * one clip height into all of them. It runs once, so effects added later are not clipped.
 */
#include "src/pickups/EffectClip.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleMaterial.h"
#include "engine/render/Renderer.h"

ENGINE_DEFINE_COMPONENT(EffectClip)

void EffectClip::Start() {
  engine::Transform* t = top.Get();
  if (!t) {
    engine::Log::Warning("EffectClip on " + gameObject()->Name() + " has no top: nothing clipped");
    return;
  }
  // Inactive ones too: the weather switches some systems off by device class, in any order
  // with this start.
  m_materialList.clear();
  for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(true))
    m_materialList.push_back(engine::ParticleMaterialInstance(*ps));
  for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true))
    for (auto& m : r->materials())
      if (m) m_materialList.push_back(m);
  // A top at height 12 gives (0, 0, 0, 12). The height is read here only; moving top afterwards
  // does not move the ceiling.
  engine::Vector4 area(0, 0, 0, t->Position().y);
  for (auto& m : m_materialList) m->SetVector("_Area", area);
}
