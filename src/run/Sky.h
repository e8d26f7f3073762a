#pragma once
// The sky dome: follows the runner along the run, carries the environment's weather (texture,
// tint colour and value, the global multiplier, rain and snow, the scene's lightmaps) and fades
// between weathers; indoor stretches tint it black.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "src/run/Character.h"
#include "src/run/CharacterRenderingEffects.h"
#include "src/track/Environment.h"
#include "src/track/SerializedLightmapSetting.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

class Sky : public engine::Component {
  ENGINE_COMPONENT(Sky)

 public:
  // The dome of the scene; a new object "Sky" with one when there is none.
  static Sky* Instance();

  engine::Ref<Character> target;
  engine::Ref<engine::Transform> curTrans, targetTran;
  engine::Ref<SerializedLightmapSetting> serializedLightmapSetting;
  float textureChangeDuration = 2;
  engine::Vector3 originalPos;
  engine::Color originalColor = engine::Color::White();
  float originalTintValue = 0;
  std::shared_ptr<engine::Material> mat;
  engine::Ref<engine::MeshRenderer> shymesh;
  engine::Ref<CharacterRenderingEffects> effects;
  EnvWheather currentWheather;
  bool fadingTineValue = false;
  bool fadingInThenOutTineValue = false;
  float duration = 0, startValue = 0, factor = 0;
  bool fadingAMultiplier = false;
  float aMultiplierDuration = 1, aMultiplierCurrentValue = 1, aMultiplierFactor = 0;

  template <class A>
  void Fields(A& a) {
    a("serializedLightmapSetting", serializedLightmapSetting);
    a("textureChangeDuration", textureChangeDuration);
    a("shymesh", shymesh);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void Init();
  void ChangeSky(const Environment& env);
  void ChangeTintValue(bool indoor);
  void SetSkyMesh();
  void SetMatOriginalColor();
  void SetMatOriginalTintValue();
  void SetMatColor(engine::Color c);
  void SetMatTintValue(float v);
  float GetMatTintValue() const;
  void AddMatTintValue(float v);
  void FadeTintValue(float fadeDuration);
  void FadeAMultiplier(float fadeDuration);
  void SetMatTexture(const std::string& texture, bool flash);
  void SetNewWheather(const Environment& env);
  bool HasWheather() const { return applied_; }
  void StartRain();
  void StopRain();
  void StartSnow();
  void StopSnow();

  // A weather's texture; a missing one falls back to the dome's own with one error per path.
  std::shared_ptr<engine::Texture> TextureFor(const std::string& path) const;

 private:
  void ApplyLightmaps(const EnvWheather& w);
  void SetWeatherEffects(bool rain, bool snow);
  std::shared_ptr<engine::Texture> defaultTexture_;
  // A weather has been applied since Init (the next one is not a first weather).
  bool applied_ = false;
};
