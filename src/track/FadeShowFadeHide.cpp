/*
 * Hides an object by fading its material's alpha and then deactivating it. Hide starts the
 * countdown and enables the component, Update runs it and disables the component at the end, and
 * Show cancels a fade in progress and restores full alpha.
 */
#include "src/track/FadeShowFadeHide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/common/Shaders.h"

ENGINE_DEFINE_COMPONENT(FadeShowFadeHide)
void FadeShowFadeHide::Methods(engine::MethodTable<FadeShowFadeHide>& m) {
  m.Add("Show", &FadeShowFadeHide::Show);
  m.Add("Hide", &FadeShowFadeHide::Hide);
}

std::shared_ptr<engine::Material> FadeShowFadeHide::Material() {
  if (!material_) {
    engine::MeshRenderer* r = GetComponent<engine::MeshRenderer>();
    if (r && r->sharedMaterial()) {
      // A private copy, made once, so the fade does not change other renderers that share the
      // material.
      material_ = std::make_shared<engine::Material>(*r->sharedMaterial());
      r->SetSharedMaterial(material_);
    }
  }
  return material_;
}

void FadeShowFadeHide::Start() {
  Material();
  willFadeOut = false;
  playFadeShow = GetComponent<engine::Animation>();
  if (engine::Animation* a = playFadeShow.Get(); a && Clip) a->AddClip(Clip);
  // A Hide that came before Start still needs Update, so the component then stays enabled.
  if (!hiding_) SetEnabled(false);
}

void FadeShowFadeHide::Show() {
  hiding_ = false;
  if (auto m = Material()) m->SetFloat(Shaders::Instance().Alpha, 1);
  gameObject()->SetActive(true);
  willFadeOut = true;
}

void FadeShowFadeHide::Hide() {
  if (!gameObject()->ActiveInHierarchy()) return;
  if (!willFadeOut) {
    gameObject()->SetActive(false);
    return;
  }
  from = 1;
  to = 0;
  if (engine::Animation* a = playFadeShow.Get(); a && Clip) a->Play(Clip->name);
  hiding_ = true;
  SetEnabled(true);
}

void FadeShowFadeHide::Update() {
  if (!hiding_) return;
  if (from > to) {
    // With a duration of 0.5 and frames of 0.1 s, from drops by 0.2 a frame and the fade takes
    // about five frames.
    from -= engine::Time::DeltaTime() / duration;
    // Without a fade clip the alpha follows the countdown itself.
    float alpha = Clip ? AlphaFade : std::max(from, 0.0f);
    if (auto m = Material()) m->SetFloat(Shaders::Instance().Alpha, alpha);
    if (from > to) return;
  }
  hiding_ = false;
  SetEnabled(false);
  gameObject()->SetActive(false);
}
