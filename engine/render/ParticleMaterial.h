#pragma once
// The material a particle system draws with. Systems share the material they name (or an
// alpha-blended one showing their texture) until one asks for its own copy, which then belongs
// to that system alone, as a renderer's material() copy does.

#include <memory>

namespace engine {

class Material;
class ParticleSystem;

// The shared material; never null.
std::shared_ptr<Material> ParticleSharedMaterial(const ParticleSystem& ps);
// The system's own copy, made on first use.
std::shared_ptr<Material> ParticleMaterialInstance(ParticleSystem& ps);
// What is drawn: the own copy when there is one, else the shared material.
const Material* ParticleDrawMaterial(const ParticleSystem& ps);

}  // namespace engine
