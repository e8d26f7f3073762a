/*
 * Holds the light, fog and lightmap state of the current world and computes the shading values
 * drawn from it. The getters fall back to process-wide data when there is no world. Scene
 * components copy their fields into that state when they wake; lights register with the world when
 * constructed.
 */
#include "engine/render/Lighting.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Light)
ENGINE_DEFINE_COMPONENT(SceneRenderSettings)
ENGINE_DEFINE_COMPONENT(SceneLightmapSets)

Light::Light() {
  // The world is remembered so that the destructor leaves the list this light joined, even if
  // another world is current by then.
  registry_ = RenderWorld::Current();
  if (registry_) registry_->lights.Add(this);
}

Light::~Light() {
  if (registry_) registry_->lights.Remove(this);
}

Vector3 Light::Direction() const {
  return transform()->Forward();
}

RenderSettingsData& RenderSettings::Get() {
  if (RenderWorld* r = RenderWorld::Current()) return r->settings;
  static RenderSettingsData fallback;
  return fallback;
}

float RenderSettings::FogFactor(const RenderSettingsData& s, float d) {
  if (!s.fog) return 0;
  switch (s.fogMode) {
    case FogMode::Linear: {
      // Start 80 and end 400 give (160 - 80) / 320 = 0.25 at distance 160. With no span to divide
      // by, fog switches on at the end distance.
      float span = s.fogEndDistance - s.fogStartDistance;
      if (span <= 0) return d >= s.fogEndDistance ? 1.0f : 0.0f;
      return Mathf::Clamp01((d - s.fogStartDistance) / span);
    }
    case FogMode::Exponential:
      return 1 - std::exp(-s.fogDensity * d);
    case FogMode::ExponentialSquared: {
      float x = s.fogDensity * d;
      return 1 - std::exp(-x * x);
    }
  }
  return 0;
}

void SceneRenderSettings::Awake() {
  RenderSettings::Get() = settings;
}

LightmapSettingsData& LightmapSettings::Get() {
  if (RenderWorld* r = RenderWorld::Current()) return r->lightmapSettings;
  static LightmapSettingsData fallback;
  return fallback;
}

void LightmapSettings::SetActiveSet(int i) {
  auto& d = Get();
  d.activeSet = (i >= 0 && i < static_cast<int>(d.sets.size())) ? i : -1;
}

Color LightmapSettings::ActiveTint() {
  auto& d = Get();
  // Checked again because sets() hands out the list, which can shrink after the index was stored.
  if (d.activeSet < 0 || d.activeSet >= static_cast<int>(d.sets.size())) return Color::White();
  const LightmapSet& s = d.sets[d.activeSet];
  Color c = s.tint * s.brightness;
  c.a = 1;
  return c;
}

namespace {

Color AverageColor(const std::shared_ptr<Texture>& t) {
  struct Entry {
    std::weak_ptr<Texture> tex;
    uint64_t version;
    Color avg;
  };
  // A new texture can get the address of a dead one, so the weak pointer must still lead to t; the
  // version catches changed pixels.
  static std::unordered_map<const Texture*, Entry> cache;
  auto it = cache.find(t.get());
  if (it != cache.end() && it->second.tex.lock() == t && it->second.version == t->Version())
    return it->second.avg;
  double sum[3] = {0, 0, 0};
  const auto& px = t->Pixels();
  int ch = t->Channels();
  size_t n = ch > 0 ? px.size() / ch : 0;
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < 3; ++c) sum[c] += px[i * ch + (ch == 1 ? 0 : c)];
  Color avg = n ? Color(static_cast<float>(sum[0] / n / 255), static_cast<float>(sum[1] / n / 255),
                        static_cast<float>(sum[2] / n / 255), 1)
                : Color::White();
  if (cache.size() > 256) cache.clear();
  cache[t.get()] = {t, t->Version(), avg};
  return avg;
}

}  // namespace

Color LightmapSettings::TintFor(int lightmapIndex) {
  Color tint = ActiveTint();
  auto& d = Get();
  if (lightmapIndex >= 0 && lightmapIndex < static_cast<int>(d.lightmaps.size()) &&
      d.lightmaps[lightmapIndex].lightmapColor) {
    // Baked maps are stored at half brightness so that they can also brighten.
    Color avg = AverageColor(d.lightmaps[lightmapIndex].lightmapColor) * 2.0f;
    // An average of 0.5 becomes 1 and changes nothing; 0.75 becomes 1.5 and brightens by half.
    avg.a = 1;
    tint = tint * avg;
  }
  return tint;
}

void SceneLightmapSets::Awake() {
  // The sets go in first, since SetActiveSet checks the index against the new list.
  LightmapSettings::Get().sets = sets;
  LightmapSettings::SetActiveSet(activeSet);
}

}  // namespace engine
