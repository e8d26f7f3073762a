#pragma once
// Decorations of a menu avatar's clips: each help entry ties one avatar clip to particles that
// start at a frame of it and to a prop (its own clip, a renderer and one weapon per outfit)
// shown while the clip plays. The additions sit on the avatar's animation object, where the
// clip events that start the particles and the prop arrive.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

struct AvatarAnimationHelp {
  std::shared_ptr<engine::AnimationClip> animationClip;
  engine::Ref<engine::ParticleSystem> particleSystem;
  int atFramesForParticleSystem = 0;
  engine::Ref<engine::Animation> otherAnimation;
  std::shared_ptr<engine::AnimationClip> otherClip;
  engine::Ref<engine::Renderer> meshrender;
  std::vector<engine::Ref<engine::Renderer>> Weapon;

  template <class A>
  void Fields(A& a) {
    a("animationClip", animationClip);
    a("particleSystem", particleSystem);
    a("atFramesForParticleSystem", atFramesForParticleSystem);
    a("otherAnimation", otherAnimation);
    a("otherClip", otherClip);
    a("meshrender", meshrender);
    a("Weapon", Weapon);
  }

  bool Decorates(const std::string& clipName) const {
    return animationClip && animationClip->name == clipName;
  }
  void OnStart();
  // Puts the clip events in place and the prop in its first pose, hidden.
  void Prepare();
  void Start();
  void PlayAnimation();
  void PlayParticle();
  void Finish();
  // Shows the weapon of the outfit shown on the character screen; hides the others.
  void ShowWeapon();
  void CloseWeapon();
};

class AvatarAnimationsAdditions : public engine::Component {
  ENGINE_COMPONENT(AvatarAnimationsAdditions)

 public:
  std::vector<AvatarAnimationHelp> helps;

  template <class A>
  void Fields(A& a) {
    a("helps", helps);
  }
  static void Methods(engine::MethodTable<AvatarAnimationsAdditions>& m);

  void Awake() override;
  void Before();
  void Begain(const engine::AnimationClip* clip);
  void End(const engine::AnimationClip* clip);
  void Finish();
  // Receivers of the clip events the help entries put on their clips.
  void PlayAnimation(const std::string& clipName);
  void PlayParticleSystem(const std::string& clipName);
};
