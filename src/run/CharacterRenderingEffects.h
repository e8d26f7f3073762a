#pragma once
// The runner's particle effects and effect meshes: stars over a stumbling head, the shield
// bubble and its break, the double-score glow, the magnet aura, the robber hit and death
// bursts, and the snow and rain that follow the runner where the sky asks for weather. Also
// holds the runner's own trails and bursts (the sprint trail and slide sparks as particle
// groups, landing dust, the flypack's jet cloud, the revive burst) for the rendering to drive.

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "src/run/PaticlesHelper.h"

class Character;
class CharacterModel;
class Game;

class CharacterRenderingEffects : public engine::Component {
  ENGINE_COMPONENT(CharacterRenderingEffects)

 public:
  engine::Ref<engine::Transform> stumble, magent, doubleScore, shield, shieldCrash, _stars;
  engine::Ref<engine::ParticleSystem> _snow, _snowLow, _rain, _rainLow, RobberHitEffect,
      RobberDeathEffect;
  engine::Ref<PaticlesHelper> sprintParticle, huaParticle;
  engine::Ref<engine::ParticleSystem> groundDust, jetCloud, reviveBurst;
  bool _showStars = false;
  float _snowZOffset = 40, _rainZOffset = 40;
  std::string dun;  // the shield material

  template <class A>
  void Fields(A& a) {
    a("stumble", stumble);
    a("magent", magent);
    a("doubleScore", doubleScore);
    a("shield", shield);
    a("shieldCrash", shieldCrash);
    a("_stars", _stars);
    a("_snow", _snow);
    a("_snowLow", _snowLow);
    a("_rain", _rain);
    a("_rainLow", _rainLow);
    a("RobberHitEffect", RobberHitEffect);
    a("RobberDeathEffect", RobberDeathEffect);
    a("sprintParticle", sprintParticle);
    a("huaParticle", huaParticle);
    a("groundDust", groundDust);
    a("jetCloud", jetCloud);
    a("reviveBurst", reviveBurst);
    a("_showStars", _showStars);
    a("_snowZOffset", _snowZOffset);
    a("_rainZOffset", _rainZOffset);
    a("dun", dun);
  }

  void Initialize(CharacterModel* model);
  void Update() override;

  void ActivateSnow();
  void ActivateRain();
  void ActivateWheather();
  void DeactivateSnow();
  void DeactivateRain();
  void DeactivateWheather();
  void PlayStumble();
  void DisPlayStumble();
  void PlayShield();
  void DisplayShield();
  void PlayShieldCrash();
  void SetDun(bool IsGlod);
  void PlayDoubleScore(bool active);
  void PlayMagent(bool active);
  void PlayRobberHitEffect(bool isrolling, const std::string& hitrobberAnimationName);
  void PlayRobberDeathEffect(engine::Vector3 pos);
  // Ends every effect at once (run start and end, revive, the menu).
  void StopAll();
  // A pause ends the one-off bursts (dust, shield break, hits, revive); the looks of what
  // lasts past the pause (power-ups, trails, weather) stay and resume with the game.
  void StopBursts();

  bool snowActive() const { return _snowActive; }
  bool rainActive() const { return _rainActive; }
  engine::ParticleSystem* currentSnow() const { return _currentSnow.Get(); }
  engine::ParticleSystem* currentRain() const { return _currentRain.Get(); }
  // Shown now: the effect object is active (tests and the pictures read these).
  static bool Showing(const engine::Ref<engine::Transform>& t);

 private:
  static void Show(const engine::Ref<engine::Transform>& t, bool show);
  static void PlayAll(const engine::Ref<engine::Transform>& t);
  static void StopAndClear(const engine::Ref<engine::Transform>& t);
  static void Attach(const engine::Ref<engine::Transform>& t, engine::Transform* parent,
                     engine::Vector3 local);
  void FollowWeather(engine::ParticleSystem* ps, float zOffset, engine::Vector3 recordedPos,
                     engine::Quaternion recordedRot, float baseRate);

  engine::Ref<engine::ParticleSystem> _currentSnow, _currentRain;
  bool _snowActive = false, _rainActive = false;
  float _snowOriginalEmissionRate = 0, _rainOriginalEmissionRate = 0;
  engine::Vector3 _snowOriginalPosition, _rainOriginalPosition, _starsOriginalPosition;
  engine::Quaternion _snowOriginalRotate, _rainOriginalRotate;
  engine::Color shieldTint_ = engine::Color::White();
  bool haveTint_ = false;
  CharacterModel* model_ = nullptr;
  Character* character_ = nullptr;
};
