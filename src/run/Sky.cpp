/*
 * Dresses the sky dome in an environment's weather and keeps it around the runner. The first
 * weather after Init is applied at once; later ones go through SetNewWheather, which starts fades
 * that Update advances towards currentWheather. ChangeTintValue overrides the tint indoors by
 * writing into that same record. The tint fade and the texture flash share duration, startValue
 * and factor, so a change to one affects the other. LateUpdate places the dome.
 */
#include "src/run/Sky.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "src/app/AppHooks.h"
#include "src/profile/Utils.h"
#include "src/run/Character.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/CharacterRenderingEffects.h"
#include "src/run/Game.h"
#include "src/track/SerializedLightmapSetting.h"
#include "src/track/TrackController.h"
#include "src/track/TrackDatas.h"

ENGINE_DEFINE_COMPONENT(Sky)

using engine::Color;
using engine::Vector3;

namespace {

constexpr const char* kMainTex = "_MainTex";
constexpr const char* kColor = "_Color";
constexpr const char* kTintValue = "_TintValue";
constexpr const char* kAMultiplier = "_AMultiplier";

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

bool IsInGame() {
  Game* g = Game::Instance();
  return g && g->IsInGame.Value();
}

}  // namespace

Sky* Sky::Instance() {
  // When no sky is found a bare one is created, so callers need no null check.
  if (Sky* s = Utils::FindObject<Sky>()) return s;
  return engine::GameObject::Create("Sky")->AddComponent<Sky>();
}

void Sky::Awake() {
  if (Character* c = Character::Instance()) {
    target = c;
    targetTran = c->transform();
  }
  if (!shymesh) shymesh = GetComponent<engine::MeshRenderer>();
  if (!mat && shymesh) mat = shymesh->material();
  // Taken before any weather replaces it; TextureFor falls back on this texture.
  if (mat) defaultTexture_ = mat->GetTexture(kMainTex);
  curTrans = transform();
  originalPos = transform()->Position();
}

void Sky::Start() {
  if (CharacterRendering* r = CharacterRendering::Instance())
    effects = r->CharacterRenderingEffects();
  if (mat && mat->HasProperty(kColor)) originalColor = mat->GetColor(kColor);
  if (mat && mat->HasProperty(kTintValue)) originalTintValue = mat->GetFloat(kTintValue);
  SetSkyMesh();
}

void Sky::SetSkyMesh() {
  const auto& isMine = AppHooks::Instance().firstEnvIsMine;
  // With no hook, or no answer from it, the first environment counts as not a mine and the dome
  // stays visible.
  std::optional<bool> mine = isMine ? isMine() : std::nullopt;
  if (engine::MeshRenderer* r = shymesh.Get()) r->SetEnabled(!mine.value_or(false));
}

void Sky::Init() {
  transform()->SetPosition(originalPos);
  fadingTineValue = false;
  currentWheather = EnvWheather{};
  // Makes the next SetNewWheather set everything directly instead of fading from the previous
  // run's look.
  applied_ = false;
  fadingAMultiplier = false;
  TrackController* tc = TrackController::Instance();
  EnvType first = tc ? tc->firstEnvType : EnvType::Forest;
  const Environment* env = TrackDatas::FindEnvData(first);
  // Declared outside the branch because env may point into it; the record must live until the end
  // of the method.
  std::shared_ptr<Environment> loaded;
  if (!env) {
    loaded = Environment::Load(first);
    env = loaded.get();
  }
  if (!env) {
    engine::Log::Error("Sky: no environment record for " + engine::EnumName(first) +
                       "; the sky keeps its look");
    return;
  }
  SetNewWheather(*env);
  // Only a positive minimum replaces the run's own; 0 leaves it alone.
  if (Game* g = Game::Instance(); g && env->MinSpeed > 0) g->speed.min = env->MinSpeed;
}

void Sky::ChangeSky(const Environment& env) {
  SetNewWheather(env);
}

std::shared_ptr<engine::Texture> Sky::TextureFor(const std::string& path) const {
  // An empty path stands for the dome's own texture, which is null if Awake found no material.
  if (path.empty()) return defaultTexture_;
  if (auto t = engine::Texture::Load(path)) return t;
  // Texture::Load has logged the missing file; say once what the sky does instead.
  static std::set<std::string> told;
  if (told.insert(path).second)
    engine::Log::Error("Sky: texture '" + path + "' is missing; the dome keeps its own");
  return defaultTexture_;
}

void Sky::SetMatColor(Color c) {
  // The property check lets materials without a colour or tint pass through these setters
  // unchanged.
  if (mat && mat->HasProperty(kColor)) mat->SetColor(kColor, c);
}

void Sky::SetMatTintValue(float v) {
  if (mat && mat->HasProperty(kTintValue)) mat->SetFloat(kTintValue, v);
}

float Sky::GetMatTintValue() const {
  return mat && mat->HasProperty(kTintValue) ? mat->GetFloat(kTintValue) : 0;
}

void Sky::AddMatTintValue(float v) {
  SetMatTintValue(GetMatTintValue() + v);
}

void Sky::SetMatOriginalColor() {
  SetMatColor(originalColor);
}
void Sky::SetMatOriginalTintValue() {
  SetMatTintValue(originalTintValue);
}

// Starts from the tint now on the material, so a fade begun during another does not jump. The
// target is not stored: Update reads it from currentWheather each frame, which is why callers may
// update that record after this call.
void Sky::FadeTintValue(float fadeDuration) {
  fadingTineValue = true;
  duration = fadeDuration;
  startValue = GetMatTintValue();
  factor = 0;
}

void Sky::FadeAMultiplier(float fadeDuration) {
  fadingAMultiplier = true;
  aMultiplierDuration = fadeDuration;
  aMultiplierFactor = 0;
}

// Without flash the texture is swapped at once. With it, the tint restarts at 0 and Update raises
// it to 1, swaps in the texture of currentWheather there and fades back, so the change happens at
// full tint.
void Sky::SetMatTexture(const std::string& texture, bool flash) {
  if (!flash) {
    if (mat) mat->SetTexture(kMainTex, TextureFor(texture));
    return;
  }
  fadingTineValue = false;
  SetMatTintValue(0);
  Game* g = Game::Instance();
  float speed = g ? g->NormalizedGameSpeed() : 1.0f;
  // The flash shortens as the run speeds up: a textureChangeDuration of 1 at normalized speed 2
  // lasts 0.5 s. A speed of 0 or less counts as 1, which avoids dividing by zero.
  duration = textureChangeDuration / (speed > 0 ? speed : 1.0f);
  startValue = 0;
  factor = 0;
  fadingInThenOutTineValue = true;
}

void Sky::SetWeatherEffects(bool rain, bool snow) {
  if (rain)
    StartRain();
  else
    StopRain();
  if (snow)
    StartSnow();
  else
    StopSnow();
}

void Sky::ApplyLightmaps(const EnvWheather& w) {
  SerializedLightmapSetting* s = serializedLightmapSetting.Get();
  // Without a lightmap component there is nothing to refresh, so no textures are loaded.
  if (!s) return;
  auto load = [](const std::vector<std::string>& paths) {
    SerializedLightmapSetting::Maps maps;
    // An empty path keeps its place as a null entry, so the maps after it keep their index.
    for (const auto& p : paths) maps.push_back(p.empty() ? nullptr : engine::Texture::Load(p));
    return maps;
  };
  SerializedLightmapSetting::Maps far = load(w.lightmapFar), near = load(w.lightmapNear);
  s->RefreshLightmapSettings(&far, &near);
}

void Sky::SetNewWheather(const Environment& env) {
  const EnvWheather& w = env.wheather;
  if (w.texture.empty()) {
    // Reported once per scene name for the life of the process, not at every change of
    // environment.
    static std::set<std::string> told;
    if (told.insert(env.sceneName).second)
      engine::Log::Error("Sky: the environment " + env.sceneName +
                         " has no weather texture; the dome keeps its own");
  }
  if (!applied_) {
    applied_ = true;
    currentWheather = w;
    if (mat) mat->SetTexture(kMainTex, TextureFor(w.texture));
    SetMatColor(w.tintColor);
    SetMatTintValue(w.tintValue);
    engine::Shader::SetGlobalFloat(kAMultiplier, w.aMultiplier);
    aMultiplierCurrentValue = w.aMultiplier;
    // Outside a run the first weather starts no rain or snow.
    if (IsInGame()) {
      if (w.willRain) StartRain();
      if (w.willSnow) StartSnow();
    }
    ApplyLightmaps(w);
    return;
  }
  // Each part is compared with the outgoing weather, so currentWheather must be replaced last. The
  // texture flash is used only if the outgoing tint is 0, the value at which the flash starts.
  if (w.texture != currentWheather.texture)
    SetMatTexture(w.texture, currentWheather.tintValue == 0);
  if (w.tintColor != currentWheather.tintColor) SetMatColor(w.tintColor);
  if (w.tintValue != currentWheather.tintValue) FadeTintValue(0.5f);
  if (w.aMultiplier != currentWheather.aMultiplier) FadeAMultiplier(1.0f);
  SetWeatherEffects(w.willRain, w.willSnow);
  ApplyLightmaps(w);
  currentWheather = w;
}

void Sky::ChangeTintValue(bool indoor) {
  // Before a first weather there is no look to override.
  if (!applied_) return;
  if (indoor) {
    if (currentWheather.tintValue != 1) FadeTintValue(0.5f);
    if (currentWheather.tintColor != Color::Black()) SetMatColor(Color::Black());
    // Indoor values go into currentWheather because the running fade aims at it; the environment's
    // own record stays untouched and supplies the values again outdoors.
    currentWheather.tintColor = Color::Black();
    currentWheather.tintValue = 1;
    return;
  }
  TrackController* tc = TrackController::Instance();
  const Environment* env = tc ? tc->GetCurrentEnvironment() : nullptr;
  // With no current environment the indoor look stays.
  if (!env) return;
  if (env->wheather.tintValue != currentWheather.tintValue) FadeTintValue(0.5f);
  if (env->wheather.tintColor != currentWheather.tintColor) SetMatColor(env->wheather.tintColor);
  currentWheather.tintColor = env->wheather.tintColor;
  currentWheather.tintValue = env->wheather.tintValue;
}

void Sky::Update() {
  if (!mat || !mat->HasProperty(kTintValue)) return;
  float dt = engine::Time::DeltaTime();
  if (fadingTineValue) {
    // The end is handled one frame after factor reaches 1, when the exact target is written and
    // the fade switched off.
    if (factor >= 1) {
      SetMatTintValue(currentWheather.tintValue);
      fadingTineValue = false;
    } else {
      // A 0.5 s fade gains 0.2 in a frame of 0.1 s; a duration of 0 completes in one step.
      factor += duration > 0 ? dt / duration : 1.0f;
      SetMatTintValue(Lerp(startValue, currentWheather.tintValue, std::min(factor, 1.0f)));
    }
  }
  if (fadingInThenOutTineValue) {
    if (factor >= 1) {
      SetMatTintValue(1);
      // The texture changes while the tint is at its peak; the fade then started returns from 1 to
      // the weather's tint.
      mat->SetTexture(kMainTex, TextureFor(currentWheather.texture));
      fadingInThenOutTineValue = false;
      FadeTintValue(duration * 0.5f);
    } else {
      // The rise runs at double rate and so takes half the duration, with the other half left for
      // the fade back: 1 s gives 0.5 up and 0.5 down.
      factor += duration > 0 ? 2 * dt / duration : 1.0f;
      SetMatTintValue(Lerp(startValue, 1, std::min(factor, 1.0f)));
    }
  }
  if (fadingAMultiplier) {
    if (aMultiplierFactor >= 1) {
      engine::Shader::SetGlobalFloat(kAMultiplier, currentWheather.aMultiplier);
      fadingAMultiplier = false;
    } else {
      aMultiplierFactor += aMultiplierDuration > 0 ? dt / aMultiplierDuration : 1.0f;
      // Interpolates from the value reached so far, not from a stored start, so it closes in
      // faster than a straight line: from 0 to 1, factors of 0.25, 0.5 and 0.75 give 0.25, 0.625
      // and about 0.91.
      aMultiplierCurrentValue = Lerp(aMultiplierCurrentValue, currentWheather.aMultiplier,
                                     std::min(aMultiplierFactor, 1.0f));
      engine::Shader::SetGlobalFloat(kAMultiplier, aMultiplierCurrentValue);
    }
  }
}

void Sky::LateUpdate() {
  Character* c = target.Get();
  if (!c) {
    // The runner may appear after Awake or be replaced, so it is looked up again whenever the
    // reference is empty.
    if ((c = Character::Instance())) {
      target = c;
      targetTran = c->transform();
    } else {
      return;
    }
  }
  // Outside a run the dome rests at the world origin, not at originalPos.
  if (!IsInGame()) {
    transform()->SetPosition(Vector3::Zero());
    return;
  }
  Vector3 own = transform()->Position();
  Vector3 runner = c->transform()->Position();
  Vector3 right = c->transform()->Right();
  float y = own.y;
  if (CharacterMoveForward* mf = c->characterMoveForward()) y = mf->currentPosition.y;
  Vector3 p;
  // The runner's right axis tells the heading. If it lies along x the run goes along z, so the
  // dome follows z and keeps its x, and lane changes do not shift it. The next case mirrors this,
  // and at any other angle, as within a turn, the dome follows both axes.
  if (right == Vector3(1, 0, 0) || right == Vector3(-1, 0, 0))
    p = Vector3(own.x, y, runner.z);
  else if (right == Vector3(0, 0, 1) || right == Vector3(0, 0, -1))
    p = Vector3(runner.x, y, own.z);
  else
    p = Vector3(runner.x, y, runner.z);
  transform()->SetPosition(p);
}

void Sky::StartRain() {
  // The effects reference is filled in Start; while it is empty, the four rain and snow calls do
  // nothing.
  if (auto* e = effects.Get()) e->ActivateRain();
}
void Sky::StopRain() {
  if (auto* e = effects.Get()) e->DeactivateRain();
}
void Sky::StartSnow() {
  if (auto* e = effects.Get()) e->ActivateSnow();
}
void Sky::StopSnow() {
  if (auto* e = effects.Get()) e->DeactivateSnow();
}
