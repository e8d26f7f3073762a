/*
 * Drives a chest's glow and particles from one on/off switch. StartEffect and StopEffect only set
 * the target and start or stop the particles; Update then moves the fade factor towards that
 * target, and ApplyFactor turns it into material colours. Start has to collect the materials
 * first, since the fade scales the colours recorded there.
 */
#include "src/rewards/SuperChestEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "src/common/Shaders.h"

ENGINE_DEFINE_COMPONENT(SuperChestEffect)

float SuperChestEffect::GlowCurve(float f) {
  const float pi = 3.14159265f;
  // Half a cosine wave: a factor of 0.25 gives about 0.15, 0.5 gives 0.5 and 0.75 about 0.85, so
  // the fade is slow at both ends.
  return 0.5f * std::cos(pi + pi * f) + 0.5f;
}

void SuperChestEffect::Start() {
  for (auto& p : particleSystems)
    if (p) p->main.playOnAwake = false;
  _glowMaterials.clear();
  _glowBaseColors.clear();
  int tint = Shaders::Instance().TintColor;
  for (auto& r : glowRenderers) {
    if (!r) continue;
    std::shared_ptr<engine::Material> m = r->material();
    if (!m) continue;
    _glowMaterials.push_back(m);
    // Recorded before the first ApplyFactor, which would otherwise darken the colour being
    // remembered. Both lists grow together, so one index serves a material and its colour.
    _glowBaseColors.push_back(m->GetColor(tint));
  }
  ApplyFactor();
}

void SuperChestEffect::ApplyFactor() {
  float k = GlowCurve(_glowAniFactor);
  int tint = Shaders::Instance().TintColor;
  for (size_t i = 0; i < _glowMaterials.size(); ++i) {
    engine::Color c = _glowBaseColors[i];
    _glowMaterials[i]->SetColor(tint, {c.r * k, c.g * k, c.b * k, c.a * k});
  }
}

void SuperChestEffect::Update() {
  float dt = engine::Time::DeltaTime() * 0.5f;
  if (_glowShouldBeOn && _glowAniFactor < 1)
    _glowAniFactor = std::min(1.0f, _glowAniFactor + dt);
  else if (!_glowShouldBeOn && _glowAniFactor > 0)
    _glowAniFactor = std::max(0.0f, _glowAniFactor - dt);
  else
    return;
  ApplyFactor();
}

void SuperChestEffect::StartEffect() {
  _glowShouldBeOn = true;
  isRendering_ = true;
  for (auto& p : particleSystems)
    if (p) p->Play();
}

void SuperChestEffect::StopEffect() {
  _glowShouldBeOn = false;
  isRendering_ = false;
  for (auto& p : particleSystems)
    if (p) p->Stop();
}

void SuperChestEffect::FastForwardEffect(int seconds) {
  for (auto& p : particleSystems)
    if (p) p->Simulate(static_cast<float>(seconds), true, false);
}

void SuperChestEffect::SetVisible(bool visible) { gameObject()->SetActive(visible); }
