#pragma once
// "UnlockNewScreenPopup": announces, once, the environment the profile marks as newly unlocked
// (a positive forced next environment); with nothing to announce it closes at once.

#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "src/ui/UIBaseScreen.h"

class UnlockNewScreenPopup : public UIBaseScreen {
  ENGINE_COMPONENT(UnlockNewScreenPopup)

 public:
  static constexpr const char* kPopupName = "UnlockNewScreenPopup";

  engine::Ref<engine::ui::UILabel> titleLbl, tipLbl, contentLbl;
  engine::Ref<engine::ui::UITexture> cityTexture;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("tipLbl", tipLbl);
    a("contentLbl", contentLbl);
    a("cityTexture", cityTexture);
  }
  static void Methods(engine::MethodTable<UnlockNewScreenPopup>& m);

  void OnEnable() override;
  void Show() override;
  void OnCloseClick();

 private:
  // Closes the popup on the next frame, once the controller has finished showing it.
  engine::Routine CloseSoon();
};
