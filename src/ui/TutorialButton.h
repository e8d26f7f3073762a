#pragma once
// The button of a tutorial pop-up: Ok acts by the pop-up's kind (the missions pop-up, the
// friends screen, the helmets with three helmets given), Cancel does nothing more; both then
// close the front pop-up.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class TutorialButton : public engine::Component {
  ENGINE_COMPONENT(TutorialButton)

 public:
  ENGINE_NESTED_ENUM(ButtonAction, int, Ok, Cancel)
  ENGINE_NESTED_ENUM(TutorialPopupType, int, _notSet, Tasks1, Tasks2, Facebook, CollectFromFriends,
                     Helmets, ChangeLog, ChangeLogEndGame)

  ButtonAction buttonAction = ButtonAction::Ok;
  TutorialPopupType tutorialType = TutorialPopupType::_notSet;

  template <class A>
  void Fields(A& a) {
    a("buttonAction", buttonAction);
    a("tutorialType", tutorialType);
  }
  static void Methods(engine::MethodTable<TutorialButton>& m) {
    m.Add("OnClick", &TutorialButton::OnClick);
  }

  void OnClick();
};
