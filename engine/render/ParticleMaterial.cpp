/*
 * Chooses the material for a particle system: its own copy first, then the material it names, then
 * one kept per texture. Only ParticleMaterialInstance makes a copy, and from then on
 * ParticleDrawMaterial returns that copy.
 */
#include "engine/render/ParticleMaterial.h"

#include <string>
#include <unordered_map>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Material> ParticleSharedMaterial(const ParticleSystem& ps) {
  static std::unordered_map<std::string, std::shared_ptr<Material>> byTexture;
  if (!ps.renderer.material.empty())
    if (auto m = Material::Load(ps.renderer.material)) return m;
  // A named material that fails to load falls through to here. The reference is to the table's
  // slot, so the assignment below stores the new material for later systems with this texture.
  auto& m = byTexture[ps.renderer.texture];
  if (!m) {
    m = std::make_shared<Material>("Particles Alpha");
    m->name = "Particles";
    // If the texture does not load, the material is kept without one and the load is not tried
    // again.
    if (!ps.renderer.texture.empty())
      if (auto t = Texture::Load(ps.renderer.texture)) m->SetMainTexture(t);
  }
  return m;
}

std::shared_ptr<Material> ParticleMaterialInstance(ParticleSystem& ps) {
  auto& own = ps.renderer.materialInstance;
  if (!own) own = ParticleSharedMaterial(ps)->Copy();
  return own;
}

const Material* ParticleDrawMaterial(const ParticleSystem& ps) {
  if (ps.renderer.materialInstance) return ps.renderer.materialInstance.get();
  // Loaded materials stay cached, and the texture ones live in the table above.
  return ParticleSharedMaterial(ps).get();
}

}  // namespace engine
