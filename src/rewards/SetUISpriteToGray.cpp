/*
 * Colours one picture piece as covered or uncovered, at once through ResetSprite or over time
 * through StartToshow. The timed way is a coroutine that plays the particles, holds the grey for a
 * tenth of a second and then fades to white over one and a half seconds.
 */
#include "src/rewards/SetUISpriteToGray.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

ENGINE_DEFINE_COMPONENT(SetUISpriteToGray)

void SetUISpriteToGray::Awake() { sp = GetComponent<engine::ui::UISprite>(); }

void SetUISpriteToGray::OnDisable() { StopCoroutine("showLocking"); }

void SetUISpriteToGray::ResetSprite(bool unlocked) {
  if (sp) sp->color = unlocked ? engine::Color::White() : grayColor;
}

void SetUISpriteToGray::StartToshow() {
  // A second call restarts the reveal; two running copies would both write the colour every frame.
  StopCoroutine("showLocking");
  StartCoroutine("showLocking", showLocking());
}

engine::Routine SetUISpriteToGray::showLocking() {
  if (engine::GameObject* ps = LockedPS.Get()) {
    ps->transform()->SetParent(transform(), false);
    ps->transform()->SetLocalPosition({0, 0, 0});
    if (auto* p = ps->GetComponent<engine::ParticleSystem>()) p->Play();
  }
  if (sp) sp->color = grayColor;
  co_await engine::WaitForSeconds(0.1f);
  float elapsed = 0;
  while (elapsed <= 1.5f) {
    elapsed += engine::Time::DeltaTime();
    // Clamped because the last frame can overshoot: elapsed 1.6 would give a negative k and a
    // colour above 1. Halfway, at 0.75, k is 0.5 and a red of 0 has risen to 0.5.
    float k = std::clamp(1 - elapsed / 1.5f, 0.0f, 1.0f);
    // From the greyed colour to white as the piece is revealed.
    if (sp) sp->color = {1 - k * (1 - grayColor.r), 1 - k * (1 - grayColor.g), 1 - k * (1 - grayColor.b), 1};
    co_await engine::NextFrame();
  }
  if (sp) sp->color = engine::Color::White();
}
