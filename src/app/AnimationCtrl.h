/*
 * Four clip names are set as fields, each Play operation passes its state to SetState, and
 * IsInAnimation tells whether requests are being dropped.
 */
#pragma once
// Plays one clip per state on a menu object; scene buttons and clip events call the Play
// operations by name.

#include <map>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"

class AnimationCtrl : public engine::Component {
  ENGINE_COMPONENT(AnimationCtrl)

 public:
  ENGINE_NESTED_ENUM(AniState, int, none, enter, idle, selected, quit)

  std::string idleName, enterName, selectName, quitName;
  template <class A>
  void Fields(A& a) {
    a("idleName", idleName);
    a("enterName", enterName);
    a("selectName", selectName);
    a("quitName", quitName);
  }
  static void Methods(engine::MethodTable<AnimationCtrl>& m);

  // Has no effect before Start, which fills the clip map and the animation reference.
  void SetState(AniState newstate);
  void PlayEnterAni() { SetState(AniState::enter); }
  void PlayIdleAni() { SetState(AniState::idle); }
  void PlaySelectAni() { SetState(AniState::selected); }
  void PlayQuitAni() { SetState(AniState::quit); }
  bool IsInAnimation() const { return isInAnimation; }

  void Start() override;

 private:
  engine::Routine Block(float seconds);

  engine::Ref<engine::Animation> _animation;
  // True while a clip that does not loop runs its length.
  bool isInAnimation = false;
  // Copied from the name fields in Start, so later changes to those fields do not reach it.
  std::map<AniState, std::string> state2clip;
};
