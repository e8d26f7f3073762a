/*
 * Steps the shared sweep from Update, on whatever material the renderer holds, and uses a named
 * coroutine for the pause between sweeps.
 */
#include "src/pickups/EffectFlowLoightForMesh.h"

#include "engine/render/Material.h"

ENGINE_DEFINE_COMPONENT(EffectFlowLoightForMesh)
void EffectFlowLoightForMesh::Methods(engine::MethodTable<EffectFlowLoightForMesh>& m) {
  m.Add("PlayOnceAgain", &EffectFlowLoightForMesh::PlayOnceAgain);
}

void EffectFlowLoightForMesh::Awake() {
  // The copy keeps the band's values out of the loaded material. With no material named, the
  // renderer keeps the one it has.
  if (engine::Renderer* r = render.Get(); r && !mCurMaterial.empty())
    if (auto mat = engine::Material::Load(mCurMaterial)) r->SetMaterial(mat->Copy());
}

void EffectFlowLoightForMesh::Update() {
  engine::Renderer* r = render.Get();
  if (!r) return;
  if (sweep.UpdateMaterial(r->sharedMaterial().get())) StartCoroutine("Restart", Restart());
}

engine::Routine EffectFlowLoightForMesh::Restart() {
  co_await engine::WaitForSeconds(sweep.mTimeInteval);
  sweep.mUvAdd = 0;
  sweep.mIsPlaying = true;
}

void EffectFlowLoightForMesh::PlayOnceAgain() {
  // Cancels a pending rewind, which would cut into the sweep started here.
  StopCoroutine("Restart");
  sweep.mUvAdd = 0;
  sweep.mIsPlaying = true;
}
