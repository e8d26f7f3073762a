#include "src/ui/TutorialPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(TutorialPanel)

void TutorialPanel::Ready() {
  HideFinger();
}

void TutorialPanel::Show(engine::GameObject* control, engine::Vector3 offset, float angle) {
  engine::GameObject* f = finger.Get();
  if (!f || !control) return;
  target_ = control;
  f->SetActive(true);
  f->transform()->SetPosition(control->transform()->Position() + offset);
  f->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, angle));
}

void TutorialPanel::ShowNew(engine::GameObject* control, engine::Vector3 offset, float angle,
                            engine::Vector3, float) {
  // The lessons that use this already place their own copy of the button; a second copy
  // would take the tap without the lesson's click action.
  Show(control, offset, angle);
}

engine::GameObject* TutorialPanel::Target() const {
  engine::GameObject* f = finger.Get();
  if (!f || !f->ActiveSelf() || !gameObject()->ActiveInHierarchy()) return nullptr;
  engine::GameObject* t = target_.Get();
  return t && t->ActiveInHierarchy() ? t : nullptr;
}

void TutorialPanel::HideFinger() {
  target_.Reset();
  if (engine::GameObject* f = finger.Get()) f->SetActive(false);
}

void TutorialPanel::Hide() {
  HideFinger();
  UIBaseScreen::Hide();
}
