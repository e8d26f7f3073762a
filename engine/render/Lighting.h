#pragma once
// Light and atmosphere: the directional light, ambient colour and fog of the world, and the
// lightmap sets swapped at run time. Lightmaps are not baked textures here: each lightmap entry
// and each set tints and brightens the lit shading of the renderers that use it.
//
// Scene data sets the world's values with a SceneRenderSettings object:
//   {"type": "SceneRenderSettings", "fields": {"fog": true, "fogColor": [0.7, 0.8, 0.9, 1],
//    "fogMode": "Linear", "fogStartDistance": 80, "fogEndDistance": 400,
//    "ambientLight": [0.4, 0.4, 0.45, 1]}}

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;
class RenderWorld;

ENGINE_ENUM(LightType, int, Directional, Point, Spot)
ENGINE_ENUM(FogMode, int, Linear, Exponential, ExponentialSquared)
ENGINE_ENUM(LightmapsMode, int, NonDirectional, CombinedDirectional)

// Shines along its object's forward direction. Only the brightest enabled directional light is
// used; other kinds are kept for data but not drawn.
class Light : public Component {
  ENGINE_COMPONENT(Light)

 public:
  Light();
  ~Light() override;

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  bool shadows = false;  // a plain switch

  template <class A>
  void Fields(A& a) {
    a("type", type);
    a("color", color);
    a("intensity", intensity);
    a("shadows", shadows);
  }

  Vector3 Direction() const;

 private:
  RenderWorld* registry_ = nullptr;
};

struct RenderSettingsData {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  float ambientIntensity = 1;

  template <class A>
  void Fields(A& a) {
    a("fog", fog);
    a("fogColor", fogColor);
    a("fogMode", fogMode);
    a("fogDensity", fogDensity);
    a("fogStartDistance", fogStartDistance);
    a("fogEndDistance", fogEndDistance);
    a("ambientLight", ambientLight);
    a("ambientIntensity", ambientIntensity);
  }
};

// The current world's settings (process-wide ones when no world exists).
class RenderSettings {
 public:
  static RenderSettingsData& Get();
  static bool fog() { return Get().fog; }
  static void SetFog(bool on) { Get().fog = on; }
  static Color fogColor() { return Get().fogColor; }
  static void SetFogColor(Color c) { Get().fogColor = c; }
  static FogMode fogMode() { return Get().fogMode; }
  static void SetFogMode(FogMode m) { Get().fogMode = m; }
  static float fogDensity() { return Get().fogDensity; }
  static void SetFogDensity(float d) { Get().fogDensity = d; }
  static float fogStartDistance() { return Get().fogStartDistance; }
  static void SetFogStartDistance(float d) { Get().fogStartDistance = d; }
  static float fogEndDistance() { return Get().fogEndDistance; }
  static void SetFogEndDistance(float d) { Get().fogEndDistance = d; }
  static Color ambientLight() { return Get().ambientLight; }
  static void SetAmbientLight(Color c) { Get().ambientLight = c; }
  // How much fog a point at that distance gets, 0..1.
  static float FogFactor(const RenderSettingsData& s, float distance);
};

// Copies its fields into the world's render settings when it wakes.
class SceneRenderSettings : public Component {
  ENGINE_COMPONENT(SceneRenderSettings)

 public:
  RenderSettingsData settings;

  template <class A>
  void Fields(A& a) {
    settings.Fields(a);
  }
  void Awake() override;
};

struct LightmapData {
  std::shared_ptr<Texture> lightmapColor;  // "far" maps; its average colour tints the shading
  std::shared_ptr<Texture> lightmapDir;    // "near" (directional) maps; kept, not drawn
};

struct LightmapSet {
  std::string name;
  Color tint = Color::White();
  float brightness = 1;

  template <class A>
  void Fields(A& a) {
    a("name", name);
    a("tint", tint);
    a("brightness", brightness);
  }
};

struct LightmapSettingsData {
  std::vector<LightmapData> lightmaps;
  LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
  std::vector<LightmapSet> sets;
  int activeSet = -1;  // -1: none, shading untouched
};

class LightmapSettings {
 public:
  static LightmapSettingsData& Get();
  static std::vector<LightmapData>& lightmaps() { return Get().lightmaps; }
  static void SetLightmaps(std::vector<LightmapData> maps) { Get().lightmaps = std::move(maps); }
  static LightmapsMode lightmapsMode() { return Get().lightmapsMode; }
  static void SetLightmapsMode(LightmapsMode m) { Get().lightmapsMode = m; }
  static std::vector<LightmapSet>& sets() { return Get().sets; }
  // Out of range (or -1) switches the set tint off.
  static void SetActiveSet(int index);
  static int ActiveSet() { return Get().activeSet; }
  // Tint times brightness of the active set; white without one.
  static Color ActiveTint();
  // The lit-shading multiplier of a renderer with this lightmap index.
  static Color TintFor(int lightmapIndex);
};

// Lightmap sets from scene data; the first becomes active when it wakes unless activeSet says.
class SceneLightmapSets : public Component {
  ENGINE_COMPONENT(SceneLightmapSets)

 public:
  std::vector<LightmapSet> sets;
  int activeSet = 0;

  template <class A>
  void Fields(A& a) {
    a("sets", sets);
    a("activeSet", activeSet);
  }
  void Awake() override;
};

}  // namespace engine
