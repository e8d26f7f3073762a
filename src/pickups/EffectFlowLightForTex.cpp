/*
 * Drives the light band from the widget's render callback, so its speed follows the number of
 * draws, not the clock. Each draw passes the material to the sweep; when a sweep ends, a coroutine
 * waits out the pause and rewinds it.
 */
#include "src/pickups/EffectFlowLightForTex.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "src/common/Shaders.h"

ENGINE_DEFINE_COMPONENT(EffectFlowLightForTex)
bool FlowLightSweep::UpdateMaterial(engine::Material* mat) {
  if (!mat) return false;
  const Shaders& ids = Shaders::Instance();
  if (!mIsPlaying) {
    // The band is held off during the pause, and false is returned so that no second restart is
    // queued.
    mat->SetFloat(ids.IsOpenFlowLight, 0);
    return false;
  }
  mUvAdd += mUvSpeed;
  mat->SetFloat(ids.FlowLightOffset, mUvAdd + mUvStart);
  mat->SetFloat(ids.IsOpenFlowLight, 1);
  // With a step of 0.02 and an end of 0.9 a sweep takes 45 draws, and true is returned on the last
  // alone.
  if (mUvAdd + 1e-4f < mUvXMax) return false;  // steps of 0.02 reach 0.9 despite rounding
  mIsPlaying = false;
  mat->SetFloat(ids.IsOpenFlowLight, 0);
  return true;
}

void EffectFlowLightForTex::Methods(engine::MethodTable<EffectFlowLightForTex>& m) {
  m.Add("PlayOnceAgain", &EffectFlowLightForTex::PlayOnceAgain);
}

void EffectFlowLightForTex::Awake() {
  std::shared_ptr<engine::Material> mat =
      mCurMaterial.empty() ? nullptr : engine::Material::Load(mCurMaterial);
  engine::Ref<EffectFlowLightForTex> self(this);
  // The callback holds a reference instead of this, so a draw after the component is gone does
  // nothing.
  auto hook = [self](engine::Material* m) {
    if (EffectFlowLightForTex* e = self.Get()) e->UpdateMaterial(m);
  };
  if (auto* tex = GetComponent<engine::ui::UITexture>()) {
    tex->onRender = hook;
    tex->material = mat;
    hooked_ = true;
  } else if (auto* sprite = GetComponent<engine::ui::UISprite>()) {
    sprite->onRender = hook;
    if (mat) sprite->SetOverrideMaterial(mat->Copy());
    hooked_ = true;
  }
  sweep.mUvAdd = 0;
  sweep.mIsPlaying = true;
}

void EffectFlowLightForTex::OnDestroy() {
  // Callbacks are cleared only if Awake set one, which leaves another owner's alone.
  if (!hooked_) return;
  if (auto* tex = GetComponent<engine::ui::UITexture>()) tex->onRender = nullptr;
  if (auto* sprite = GetComponent<engine::ui::UISprite>()) sprite->onRender = nullptr;
}

void EffectFlowLightForTex::UpdateMaterial(engine::Material* mat) {
  if (sweep.UpdateMaterial(mat)) StartCoroutine("Restart", Restart());
}

engine::Routine EffectFlowLightForTex::Restart() {
  co_await engine::WaitForSeconds(sweep.mTimeInteval);
  sweep.mUvAdd = 0;
  sweep.mIsPlaying = true;
}

void EffectFlowLightForTex::PlayOnceAgain() {
  // A restart still waiting would otherwise rewind the new sweep partway through.
  StopCoroutine("Restart");
  sweep.mUvAdd = 0;
  sweep.mIsPlaying = true;
}
