#pragma once
// A figure's idle clips on a menu stage: a resumable routine that its owner advances by hand,
// one step per OnUpdate. The modes choose the clips: one looped, a fixed order, or a random
// order without direct repeats.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class StageMenuSequence : public engine::Component {
  ENGINE_COMPONENT(StageMenuSequence)

 public:
  using Clip = std::shared_ptr<engine::AnimationClip>;

  engine::Ref<engine::Animation> anim;
  engine::Routine animationRoutine;
  float animationTime = 0;
  bool isPlay = false;

  template <class A>
  void Fields(A& a) {
    a("anim", anim);
  }

  virtual void StartPlayIdleRummagesAnimation();
  virtual engine::Routine Play();
  virtual void StopPlayIdleRummagesAnimation();
  void OnUpdate();
  void OnNewGameStart();
  bool HasRoutine() const { return animationRoutine.Valid(); }

 protected:
  // The routine every mode shares; the mode chooses each clip and tidies up when it ends.
  engine::Routine Cycle();
  virtual const Clip* ChooseClip() { return nullptr; }
  virtual void OnCycleEnded() {}
  void AddMissing(const std::vector<Clip>& clips);
  void RemovePresent(const std::vector<Clip>& clips);

 private:
  std::vector<std::string> added_;
};
