#pragma once
// A band of light that sweeps over a UI texture or sprite, pauses, and sweeps again. The sweep
// steps once a draw; the widget's own material (a texture's, or a sprite's override copy)
// carries the band to the shader.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
}

// The sweep shared by the UI and the mesh shines.
struct FlowLightSweep {
  float mUvStart = 0;
  float mUvSpeed = 0.02f;
  float mUvXMax = 0.9f;
  float mTimeInteval = 3;
  float mUvAdd = 0;
  bool mIsPlaying = true;

  // One step on the material; true when the sweep has just ended (the pause begins).
  bool UpdateMaterial(engine::Material* mat);
};

class EffectFlowLightForTex : public engine::Component {
  ENGINE_COMPONENT(EffectFlowLightForTex)

 public:
  std::string mCurMaterial;
  FlowLightSweep sweep;

  template <class A>
  void Fields(A& a) {
    a("mUvStart", sweep.mUvStart);
    a("mUvSpeed", sweep.mUvSpeed);
    a("mUvXMax", sweep.mUvXMax);
    a("mTimeInteval", sweep.mTimeInteval);
    a("mCurMaterial", mCurMaterial);
  }
  static void Methods(engine::MethodTable<EffectFlowLightForTex>& m);

  void Awake() override;
  void OnDestroy() override;
  void UpdateMaterial(engine::Material* mat);
  void PlayOnceAgain();

 private:
  engine::Routine Restart();
  bool hooked_ = false;
};
