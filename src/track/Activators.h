#pragma once
// Small behaviours that switch one kind of engine resource on when their object's piece is
// laid and off when it is recycled: mesh renderers (first drawn with fade variants of their
// materials until the camera is near, see RendererActivatorManager), clip animations, particle
// systems, a looping positional sound, and the wall-run hint animation.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "src/app/AudioClipInfo.h"
#include "src/track/BaseO.h"

namespace engine {
class AudioSource;
class Material;
class MeshRenderer;
}  // namespace engine

// One renderer with its opaque and fade material sets, and its bounds in the activator's frame.
struct RendererToMaterials {
  engine::Ref<engine::MeshRenderer> renderer;
  std::vector<std::shared_ptr<engine::Material>> opaqueMaterial, fadeoutMaterial;
  engine::Bounds Bounds;

  void SetMaterials(bool usingOpaque);
};

class RendererActivator : public BaseO {
  ENGINE_COMPONENT(RendererActivator)

 public:
  std::shared_ptr<RendererToMaterials> rendererToMaterial;
  bool usingOpaque = false;

  void Awake() override;
  void OnDestroy() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  bool bound_ = false;
};

class RenderersActivator : public BaseO {
  ENGINE_COMPONENT(RenderersActivator)

 public:
  std::vector<std::shared_ptr<RendererToMaterials>> rendererToMaterials;
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  bool usingOpaque = false;

  void Awake() override;
  void OnDestroy() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void SetMaterials();

 private:
  bool bound_ = false;
};

class AnimationActivator : public BaseO {
  ENGINE_COMPONENT(AnimationActivator)

 public:
  engine::Ref<engine::Animation> anim;
  float animspeed = 1;

  template <class A>
  void Fields(A& a) {
    a("animspeed", animspeed);
  }

  void Awake() override;
  void OnActivate() override;
  void OnDeactivate() override;
};

class AnimationsActivator : public BaseO {
  ENGINE_COMPONENT(AnimationsActivator)

 public:
  std::vector<engine::Ref<engine::Animation>> animations;

  void Awake() override;
  void OnActivate() override;
  void OnDeactivate() override;
};

class ParticleActivator : public BaseO {
  ENGINE_COMPONENT(ParticleActivator)

 public:
  engine::Ref<engine::ParticleSystem> ps;

  template <class A>
  void Fields(A& a) {
    a("ps", ps);
  }

  void Awake() override;
  void OnActivate() override;
  void OnDeactivate() override;
};

class SoundActivator : public BaseO {
  ENGINE_COMPONENT(SoundActivator)

 public:
  engine::Ref<engine::AudioSource> source;
  AudioClipInfo clipInfo;

  template <class A>
  void Fields(A& a) {
    a("source", source);
    a("clipInfo", clipInfo);
  }

  void Awake() override;
  void OnActivate() override;
  void OnDeactivate() override;
};

// The wall-run hint beside a wall: shown while fewer than five wall runs have been started.
class GuangQiaoController : public BaseO {
  ENGINE_COMPONENT(GuangQiaoController)

 public:
  engine::Ref<engine::Animation> anim;

  template <class A>
  void Fields(A& a) {
    a("anim", anim);
  }

  void Awake() override;
  void OnActivate() override;
  void OnDeactivate() override;
};
