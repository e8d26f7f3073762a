#pragma once
// The sweeping band of light on a mesh: the renderer takes its own copy of the shine material
// and the band steps once a frame.

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "src/pickups/EffectFlowLightForTex.h"

class EffectFlowLoightForMesh : public engine::Component {
  ENGINE_COMPONENT(EffectFlowLoightForMesh)

 public:
  std::string mCurMaterial;
  engine::Ref<engine::Renderer> render;
  FlowLightSweep sweep;

  template <class A>
  void Fields(A& a) {
    a("mUvStart", sweep.mUvStart);
    a("mUvSpeed", sweep.mUvSpeed);
    a("mUvXMax", sweep.mUvXMax);
    a("mTimeInteval", sweep.mTimeInteval);
    a("mCurMaterial", mCurMaterial);
    a("render", render);
  }
  static void Methods(engine::MethodTable<EffectFlowLoightForMesh>& m);

  void Awake() override;
  void Update() override;
  void PlayOnceAgain();

 private:
  engine::Routine Restart();
};
