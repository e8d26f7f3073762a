/*
 * Plays the power-up flash, switches the glow of pickups and steers two small particle helpers.
 * The flash is a coroutine under the name PowerUpFlash, through which a new pickup restarts it and
 * StopEffects cancels it. Glow couples its renderer, its animation and its own enabled state, and
 * on low-end devices it strips itself from coins for good. The helpers work every frame, one
 * matching particle speed to the game and the other trailing a target.
 */
#include "src/pickups/PickupEffects.h"

#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/app/AudioPlayer.h"
#include "src/app/myTween.h"
#include "src/pickups/IPickup.h"
#include "src/run/DeviceInfo.h"
#include "src/run/Game.h"

ENGINE_DEFINE_COMPONENT(Glow)
ENGINE_DEFINE_COMPONENT(SetParticleZVelo)
ENGINE_DEFINE_COMPONENT(ParticleFollow)

// ---------------------------------------------------------------- power-up sound and flash

namespace {

// The effect is taken by value because the coroutine keeps running after its caller has returned.
engine::Routine Flash(PickupParticles::EffectDetails effect) {
  engine::Transform* t = effect.target.Get();
  if (!t) co_return;
  // The random turn is applied on top of the present rotation, so turns add up from one flash to
  // the next.
  t->SetLocalRotation(t->LocalRotation() *
                      engine::Quaternion::Euler(0, 0, engine::Random::Range(0.0f, 360.0f)));
  engine::Ref<engine::Renderer> renderer(t->gameObject()->GetComponent<engine::Renderer>());
  engine::Ref<engine::Transform> target = effect.target;
  engine::AnimationCurve curve = effect.scaleCurve;
  // The references are resolved anew at each step, since the target or its renderer may be
  // destroyed while the tween runs.
  auto step = [target, renderer, curve](float k) {
    if (engine::Renderer* r = renderer.Get()) {
      r->SetEnabled(true);
      if (auto m = r->sharedMaterial())
        m->SetColor("_MainColor",
                    engine::Color::Lerp(engine::Color::White(), engine::Color::Black(), k));
    }
    if (engine::Transform* tr = target.Get()) {
      // Without a scale curve the target stays at scale 1 and only the colour changes.
      float s = curve.length() > 0 ? curve.Evaluate(k) : 1;
      tr->SetLocalScale(engine::Vector3(s, s, s));
    }
  };
  co_await myTween::To(effect.duration, step);
  // Reached only when the tween finishes. A cancelled flash never gets here, which is why
  // StopEffects hides the renderer itself.
  if (engine::Renderer* r = renderer.Get()) r->SetEnabled(false);
}

}  // namespace

void PickupParticles::PickedupPowerUp() {
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("Hr_powerUp", true);
  PickedupDefaultPowerUp();
}

void PickupParticles::PickedupDefaultPowerUp() {
  // Ends a flash still in progress, so that two routines never scale and tint the same target.
  StopCoroutine("PowerUpFlash");
  if (powerupEffect.target) StartCoroutine("PowerUpFlash", Flash(powerupEffect));
}

void PickupParticles::StopEffects() {
  StopCoroutine("PowerUpFlash");
  if (engine::Transform* t = powerupEffect.target.Get())
    if (auto* r = t->gameObject()->GetComponent<engine::Renderer>()) r->SetEnabled(false);
  if (engine::ParticleSystem* ps = coinPs.Get()) {
    ps->Stop();
    ps->Clear();
  }
}

// ---------------------------------------------------------------- glow

void Glow::Awake() {
  if (DeviceInfo::Instance().performanceLevel != DeviceInfo::PerformanceLevel::Low) return;
  // The search is case-sensitive and covers the parent and grandparent: "coin_01" matches, "Coin"
  // does not.
  auto nameHasCoin = [](engine::Transform* t) {
    return t && t->gameObject()->Name().find("coin") != std::string::npos;
  };
  engine::Transform* parent = transform()->Parent();
  if (!nameHasCoin(parent) && !nameHasCoin(parent ? parent->Parent() : nullptr)) return;
  for (engine::Transform* child : transform()->Children()) engine::Destroy(child->gameObject());
  if (engine::Renderer* r = meshRenderer.Get()) {
    r->SetEnabled(false);
    engine::Destroy(r);
  }
  // With the reference empty, a later SetVisible(true) skips its renderer branch and so cannot
  // enable this component again.
  meshRenderer.Reset();
  SetEnabled(false);
}

void Glow::SetVisible(bool v) {
  if (engine::Renderer* star = glowstar5.Get(); star && !glowmaterial.empty())
    if (auto m = engine::Material::Load(glowmaterial)) star->SetSharedMaterial(m);
  if (engine::Animation* a = anim.Get()) {
    if (v)
      a->Play();
    else
      a->Stop();
  }
  if (engine::Renderer* r = meshRenderer.Get()) {
    r->SetEnabled(v);
    SetEnabled(v);
  }
}

// The pickups switch a glow by enabling it; its animation follows.
void Glow::OnEnable() {
  if (engine::Animation* a = anim.Get()) a->Play();
}

void Glow::OnDisable() {
  if (engine::Animation* a = anim.Get()) a->Stop();
}

// ---------------------------------------------------------------- speed matcher

void SetParticleZVelo::Awake() {
  // The component is useless without a particle system beside it, so it disables and removes
  // itself.
  particleSystem_ = GetComponent<engine::ParticleSystem>();
  if (!particleSystem_) {
    SetEnabled(false);
    engine::Destroy(this);
  }
}

void SetParticleZVelo::Update() {
  // Resetting the world rotation each frame cancels any turn inherited from the parent, so the
  // emitter keeps its direction.
  transform()->SetRotation(engine::Quaternion::Identity());
  engine::ParticleSystem* p = particleSystem_.Get();
  Game* game = Game::Instance();
  // A current speed of 100 with a multiplier of 0.5 gives a start speed of 50.
  if (p && game) p->main.startSpeed = game->currentSpeed * _speedMultiplier;
}

// ---------------------------------------------------------------- follower

void ParticleFollow::Awake() {
  // The object starts switched off and follows nothing until other code activates it; OnEnable
  // then clears the smoothing velocity.
  gameObject()->SetActive(false);
}

void ParticleFollow::LateUpdate() {
  engine::Transform* target = Target.Get();
  if (!target) return;
  engine::Vector3 here = transform()->Position();
  engine::Vector3 there = target->Position();
  // Only x is smoothed; y and z are copied, so the follower lags sideways but never in height or
  // along the track.
  float x = engine::Mathf::SmoothDamp(here.x, there.x, tweenVelocity, TweenTime,
                                      engine::Time::DeltaTime());
  // A NaN kept in tweenVelocity would spoil every later frame, so the velocity restarts from 0 and
  // x holds for this frame.
  if (std::isnan(x)) {
    tweenVelocity = 0;
    x = here.x;
  }
  transform()->SetPosition(engine::Vector3(x, there.y, there.z));
}
