#pragma once
// The tutorial finger overlay the screen controller loads once: a finger pointing at a
// control. It has no collider, so the screen below keeps its taps.

#include "engine/core/Math.h"
#include "src/ui/UIBaseScreen.h"

class TutorialPanel : public UIBaseScreen {
  ENGINE_COMPONENT(TutorialPanel)

 public:
  engine::Ref<engine::GameObject> finger;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("finger", finger);
  }

  // Prepares the overlay: finger hidden.
  void Ready();
  // Points the finger at the control: its world position plus offset, turned by angle about z.
  void Show(engine::GameObject* control, engine::Vector3 offset, float angle);
  // As Show; the cloned-button lessons bring their own copy of the control.
  void ShowNew(engine::GameObject* control, engine::Vector3 offset, float angle,
               engine::Vector3 position, float scale);
  // Hides the finger.
  void HideFinger();
  // The control the finger points at while it shows; none once hidden or destroyed.
  engine::GameObject* Target() const;

  void Hide() override;

 private:
  engine::Ref<engine::GameObject> target_;
};
