/*
 * Drives the effects around the runner by showing, playing, stopping and clearing particle systems
 * on scene objects. Initialize has to come first: it picks the snow and rain for the device,
 * records their starting pose and emission rate, and pins the power-up effects to the model's
 * bones. The Activate and Deactivate pairs then flip the weather flags, and Update moves the
 * active weather with the runner from those recorded values. The Play methods and their
 * counterparts work through the shared Show, PlayAll and StopAndClear helpers, which do nothing on
 * an unset reference.
 */
#include "src/run/CharacterRenderingEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/DeviceInfo.h"
#include "src/run/Game.h"

ENGINE_DEFINE_COMPONENT(CharacterRenderingEffects)
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;

// Asks for activity in the hierarchy, so an effect under an inactive parent counts as not showing,
// as does an unset reference.
bool CharacterRenderingEffects::Showing(const engine::Ref<Transform>& t) {
  return t && t->gameObject()->ActiveInHierarchy();
}

void CharacterRenderingEffects::Show(const engine::Ref<Transform>& t, bool show) {
  if (t) t->gameObject()->SetActive(show);
}

void CharacterRenderingEffects::PlayAll(const engine::Ref<Transform>& t) {
  if (!t) return;
  for (ParticleSystem* ps : t->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    ps->Play(false);
}

// Stop comes before Clear, so a system is no longer emitting when its particles are removed.
void CharacterRenderingEffects::StopAndClear(const engine::Ref<Transform>& t) {
  if (!t) return;
  for (ParticleSystem* ps : t->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    ps->Stop(false);
    ps->Clear(false);
  }
}

// Overwrites the local position, rotation and scale after reparenting, so whatever pose the effect
// had before is lost. Without an effect or a parent nothing changes.
void CharacterRenderingEffects::Attach(const engine::Ref<Transform>& t, Transform* parent,
                                       Vector3 local) {
  if (!t || !parent) return;
  t->SetParent(parent, false);
  t->SetLocalPositionAndRotation(local, engine::Quaternion::Identity());
  t->SetLocalScale(Vector3::One());
}

void CharacterRenderingEffects::Initialize(CharacterModel* model) {
  model_ = model;
  character_ = Character::Instance();
  // The handler captures this, so the component must still exist whenever the event fires.
  if (Game* game = Game::Instance()) game->OnStageMenuSequence.Add([this] { DeactivateWheather(); });
  // Weather by the device's class: the low systems on slow devices, none on middle ones.
  using L = DeviceInfo::PerformanceLevel;
  L level = DeviceInfo::Instance().performanceLevel;
  auto hide = [](const engine::Ref<ParticleSystem>& p) {
    if (p) p->gameObject()->SetActive(false);
  };
  if (level == L::High) {
    hide(_snowLow);
    hide(_rainLow);
    _currentSnow = _snow;
    _currentRain = _rain;
  } else {
    // On a medium device the current systems still point at the low ones, but their objects are
    // now inactive. ActivateSnow and ActivateRain check for that and leave their flags false,
    // which is how such a device gets no weather.
    if (level == L::Medium) {
      hide(_snowLow);
      hide(_rainLow);
    }
    hide(_snow);
    hide(_rain);
    _currentSnow = _snowLow;
    _currentRain = _rainLow;
  }
  // The originals must be taken here, before the first FollowWeather call overwrites the system's
  // position, rotation and emission rate.
  if (ParticleSystem* s = _currentSnow.Get()) {
    _snowOriginalEmissionRate = s->emission.rateOverTime;
    _snowOriginalPosition = s->transform()->Position();
    _snowOriginalRotate = s->transform()->Rotation();
  }
  if (ParticleSystem* r = _currentRain.Get()) {
    _rainOriginalEmissionRate = r->emission.rateOverTime;
    _rainOriginalPosition = r->transform()->Position();
    _rainOriginalRotate = r->transform()->Rotation();
  }
  if (_stars) {
    _stars->gameObject()->SetActive(_showStars);
    if (_showStars) _starsOriginalPosition = _stars->Position();
  }
  // Weather and sky stars are ready by now and work without a model. Returning here also leaves
  // haveTint_ false, so SetDun does nothing.
  if (!model) return;
  // Stars circle above the head; the shield, glow and aura sit on their anchors.
  Attach(stumble, model->BoneHead(), Vector3(0, 3.6f, 0));
  Show(stumble, false);
  // The shield's parent goes to the bone, not the shield itself, so the shield keeps its own local
  // pose under that parent.
  if (shield) Attach(engine::Ref<Transform>(shield->Parent()), model->BoneShield(), Vector3());
  Show(shield, false);
  Attach(doubleScore, model->BoneAvatar(), Vector3());
  Show(doubleScore, false);
  Attach(magent, model->BoneSpine(), Vector3());
  Show(magent, false);
  // Remembers the tint of the first renderer whose shared material has one. SetDun needs it both
  // to restore the normal look and for the alpha of the gold.
  if (shield)
    for (engine::Renderer* r : shield->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
      if (auto m = r->sharedMaterial(); m && m->HasProperty("_TintColor")) {
        shieldTint_ = m->GetColor("_TintColor");
        haveTint_ = true;
        break;
      }
}

// Puts the weather zOffset ahead of the runner along its facing, at the recorded height. With the
// path position at x 3, z 100, the runner facing straight down z and an offset of 40, the system
// lands at x 3, z 140.
void CharacterRenderingEffects::FollowWeather(ParticleSystem* ps, float zOffset,
                                              Vector3 recordedPos, engine::Quaternion recordedRot,
                                              float baseRate) {
  Character* c = character_;
  if (!ps || !c) return;
  CharacterMoveForward* mf = c->characterMoveForward();
  Vector3 path = mf ? mf->CurrentPosition() : c->transform()->Position();
  Vector3 fwd = c->transform()->Rotation() * Vector3(0, 0, 1);
  ps->transform()->SetPosition(
      Vector3(path.x + fwd.x * zOffset, recordedPos.y, path.z + fwd.z * zOffset));
  // Built from the recorded rotation, not the current one; otherwise the runner's turn would add
  // up frame after frame.
  ps->transform()->SetRotation(c->transform()->Rotation() * recordedRot);
  // In the subway the rate drops to zero while the weather stays active, so it returns by itself
  // on the first update after the runner leaves.
  ps->emission.rateOverTime = c->IsInsideSubway ? 0.0f : baseRate;
}

// The sky stars keep their x and y and treat the recorded z as a lead over the runner: recorded at
// 200 with the runner at 50, they stand at 250. The stumble stars turn by 300 times the frame
// time, so a frame of 0.02 seconds adds 6 and the speed does not depend on the frame rate.
void CharacterRenderingEffects::Update() {
  if (_snowActive)
    FollowWeather(_currentSnow.Get(), _snowZOffset, _snowOriginalPosition, _snowOriginalRotate,
                  _snowOriginalEmissionRate);
  if (_rainActive)
    FollowWeather(_currentRain.Get(), _rainZOffset, _rainOriginalPosition, _rainOriginalRotate,
                  _rainOriginalEmissionRate);
  if (_showStars && _stars && character_)
    _stars->SetPosition(Vector3(_starsOriginalPosition.x, _starsOriginalPosition.y,
                                character_->z + _starsOriginalPosition.z));
  // The stumble stars circle the head.
  if (Showing(stumble)) stumble->Rotate(Vector3(0, 300 * engine::Time::DeltaTime(), 0));
}

// The flag is set only once the system is known to exist and be active, so a refused call can be
// repeated later. A call while it already snows does not restart it.
void CharacterRenderingEffects::ActivateSnow() {
  ParticleSystem* s = _currentSnow.Get();
  if (!s || _snowActive || !s->gameObject()->ActiveInHierarchy()) return;
  _snowActive = true;
  s->Play();
}

void CharacterRenderingEffects::ActivateRain() {
  ParticleSystem* r = _currentRain.Get();
  if (!r || _rainActive || !r->gameObject()->ActiveInHierarchy()) return;
  _rainActive = true;
  r->Play();
}

void CharacterRenderingEffects::ActivateWheather() {
  ActivateSnow();
  ActivateRain();
}

// Clearing the flag also ends the following in Update, so the system stays where it last was. It
// is stopped but not cleared here.
void CharacterRenderingEffects::DeactivateSnow() {
  if (!_snowActive) return;
  _snowActive = false;
  if (ParticleSystem* s = _currentSnow.Get()) s->Stop();
}

void CharacterRenderingEffects::DeactivateRain() {
  if (!_rainActive) return;
  _rainActive = false;
  if (ParticleSystem* r = _currentRain.Get()) r->Stop();
}

void CharacterRenderingEffects::DeactivateWheather() {
  DeactivateSnow();
  DeactivateRain();
}

// The object is made active before its systems are told to play; the hiding methods go the other
// way round, clearing first and deactivating last.
void CharacterRenderingEffects::PlayStumble() {
  Show(stumble, true);
  PlayAll(stumble);
}

// Hides the stars, in spite of how the name reads; DisplayShield likewise hides the shield.
void CharacterRenderingEffects::DisPlayStumble() {
  StopAndClear(stumble);
  Show(stumble, false);
}

void CharacterRenderingEffects::PlayShield() {
  if (model_ && model_->shieldTransform) model_->shieldTransform->gameObject()->SetActive(true);
  Show(shield, true);
  PlayAll(shield);
}

void CharacterRenderingEffects::DisplayShield() {
  StopAndClear(shield);
  Show(shield, false);
}

// Copies the bone's world position once at the break and does not reparent the effect. Without a
// model it plays where it already stands.
void CharacterRenderingEffects::PlayShieldCrash() {
  if (shieldCrash && model_) shieldCrash->SetPosition(model_->BoneShield()->Position());
  Show(shieldCrash, true);
  PlayAll(shieldCrash);
}

// Gold replaces red, green and blue but takes its alpha from the recorded tint; false writes the
// recorded tint back. Needs Initialize to have found a tint.
void CharacterRenderingEffects::SetDun(bool IsGlod) {
  if (!shield || !haveTint_) return;
  // Gold keeps the bubble's own transparency.
  engine::Color gold(245 / 255.0f, 221 / 255.0f, 17 / 255.0f, shieldTint_.a);
  for (engine::Renderer* r : shield->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    if (auto m = r->material(); m && m->HasProperty("_TintColor"))
      m->SetColor("_TintColor", IsGlod ? gold : shieldTint_);
}

void CharacterRenderingEffects::PlayDoubleScore(bool active) {
  if (active) {
    Show(doubleScore, true);
    PlayAll(doubleScore);
    return;
  }
  StopAndClear(doubleScore);
  Show(doubleScore, false);
}

void CharacterRenderingEffects::PlayMagent(bool active) {
  if (active) {
    Show(magent, true);
    PlayAll(magent);
    return;
  }
  StopAndClear(magent);
  Show(magent, false);
}

// Rolling wins over the animation name and puts the burst 3 below the bone. Otherwise a name
// containing "_nv" moves it 2 up and to one side: "right_attack_ready_nv" gives x 1.5, any other
// such name x -1.5. Remaining names use the default offset.
void CharacterRenderingEffects::PlayRobberHitEffect(bool isrolling,
                                                    const std::string& hitrobberAnimationName) {
  ParticleSystem* p = RobberHitEffect.Get();
  if (!p) return;
  if (model_) p->transform()->SetParent(model_->BoneRobberHit(), false);
  Vector3 local;
  if (isrolling)
    local = Vector3(0, -3, 0);
  else if (hitrobberAnimationName.find("_nv") != std::string::npos)
    local = hitrobberAnimationName == "right_attack_ready_nv" ? Vector3(1.5f, 2, 0)
                                                               : Vector3(-1.5f, 2, 0);
  p->transform()->SetLocalPosition(local);
  p->Play();
}

void CharacterRenderingEffects::PlayRobberDeathEffect(Vector3 pos) {
  if (ParticleSystem* p = RobberDeathEffect.Get()) {
    p->transform()->SetPosition(pos);
    p->Play();
  }
}

// The jet cloud is left out on purpose of the list that StopAll uses, since it lasts past a pause.
void CharacterRenderingEffects::StopBursts() {
  StopAndClear(shieldCrash);
  Show(shieldCrash, false);
  for (auto* p : {&groundDust, &reviveBurst, &RobberHitEffect, &RobberDeathEffect})
    if (ParticleSystem* ps = p->Get()) {
      ps->Stop();
      ps->Clear();
    }
}

// Snow and rain are not touched here; DeactivateWheather ends those.
void CharacterRenderingEffects::StopAll() {
  DisPlayStumble();
  DisplayShield();
  StopAndClear(shieldCrash);
  PlayDoubleScore(false);
  PlayMagent(false);
  for (auto* p : {&groundDust, &jetCloud, &reviveBurst, &RobberHitEffect, &RobberDeathEffect})
    if (ParticleSystem* ps = p->Get()) {
      ps->Stop();
      ps->Clear();
    }
  // The sprint trail's systems go out of sight with it; the slide sparks only stop.
  if (PaticlesHelper* h = sprintParticle.Get()) h->SprintStop();
  if (PaticlesHelper* h = huaParticle.Get()) h->Stop();
  for (auto* h : {&sprintParticle, &huaParticle})
    if (PaticlesHelper* g = h->Get())
      for (auto& ps : g->particles)
        if (ps) ps->Clear();
}
