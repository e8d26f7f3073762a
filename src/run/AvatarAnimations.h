#pragma once
// A menu avatar's idle life: a start clip, breathing, and idles drawn at random, or the
// high-score celebration, or the unlock poses (turning), played on the clip animation found on
// the object or above it, with the eyes blinking and the additions decorating the clips.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AvatarEyeAnimation;
class AvatarAnimationsAdditions;

class AvatarAnimations : public engine::Component {
  ENGINE_COMPONENT(AvatarAnimations)

 public:
  using Clip = std::shared_ptr<engine::AnimationClip>;

  engine::Ref<engine::Animation> Target;
  bool PlayIdleAnimations = false;
  Clip Celebrate, Breath, startClip;
  std::vector<Clip> Idles, HighscorePopup, UnlockPopup;

  template <class A>
  void Fields(A& a) {
    a("Target", Target);
    a("PlayIdleAnimations", PlayIdleAnimations);
    a("Celebrate", Celebrate);
    a("Breath", Breath);
    a("startClip", startClip);
    a("Idles", Idles);
    a("HighscorePopup", HighscorePopup);
    a("UnlockPopup", UnlockPopup);
  }

  bool Paused = false;
  bool useHighscoreIdles = false, useStartClip = false, useUnlockIdles = false;
  bool _hasInited = false;
  float nextTime = 0;  // the wait left of the current step
  engine::Ref<AvatarEyeAnimation> eyeAnimation;
  engine::Ref<AvatarAnimationsAdditions> avatarAdditions;
  std::string celebrateName, breathName, startClipName;
  std::vector<std::string> IdlesName, HighscoreName, UnlockPopupName;

  void Init();
  void StartIdleAnimations();
  void StartHighscoreAnimations();
  void StartUnlockAnimations();
  void StopIdleAnimations();
  bool HasRoutine() const { return routine_.Valid(); }

  // The first clip animation on the object or one of its parents, or none.
  static engine::Animation* FindAnimationInParent(engine::GameObject* object);
  static bool IsNotNull(const engine::Object* object) { return object != nullptr; }

  void Update() override;

 private:
  enum class Mode { Normal, Highscore, Unlock };
  void Begin(Mode mode);
  void AddClip(const Clip& clip);
  void RemoveClip(const Clip& clip);
  const std::vector<Clip>& ModeList() const;
  void StartEyes();
  engine::Routine Play();
  engine::Routine Wait(float seconds);
  engine::Routine PlayOne(Clip clip, bool restart);
  engine::Routine routine_;
};
