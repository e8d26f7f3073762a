#pragma once
// Centres a carousel cell (a direct child of the table this sits on) in the scroll view above
// it: instantly, with a spring, or on the cell nearest a tap.

#include "engine/core/Component.h"
#include "engine/ui/UIScrollView.h"

class CenterOnChild : public engine::Component {
  ENGINE_COMPONENT(CenterOnChild)

 public:
  bool characterWasClicked = false;
  engine::Ref<engine::GameObject> mCenteredObject;
  engine::Ref<engine::ui::UIScrollView> mDrag;
  engine::Ref<engine::GameObject> mSelectedObject;
  float springStrength = 8;

  template <class A>
  void Fields(A& a) {
    a("springStrength", springStrength);
  }

  engine::GameObject* centeredObject() const { return mSelectedObject.Get(); }
  // The nearest cell to the tap's x (screen pixels): true when it was already the selected
  // cell; otherwise it becomes the selected one and a spring moves it to the centre.
  bool CenterOnClosestChildAtPosition(engine::Vector2 screenPosition);
  void CenterOnTransform(engine::Transform* target, bool instant);
  void ClearCenterObject() { mSelectedObject = nullptr; }
  void Recenter() {}
  void CharacterFocusedFromClick() { characterWasClicked = false; }
  // The cell whose local x is nearest `x` (the first of equals), or none.
  engine::Transform* ClosestChild(float x) const;

 private:
  bool FindScrollView();
  engine::Vector3 PanelCentreLocal() const;
  void Spring(engine::Transform* target);
  engine::Vector3 OffsetTo(engine::Transform* target) const;
};
