#pragma once
// "GameOverDoubleConfirmPopup": asks once more, after the run's coins were claimed without the
// double-coins video, whether to watch it. Its no-reminder toggle starts on at the first
// showing; the game-over panel opens it only while the toggle is off. The video's answer
// (reward id 4) is the game-over screen's, as for the panel's own video button.

#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "src/ui/UIBaseScreen.h"

class GameOverDoubleConfirmPopup : public UIBaseScreen {
  ENGINE_COMPONENT(GameOverDoubleConfirmPopup)

 public:
  static constexpr const char* kPopupName = "GameOverDoubleConfirmPopup";
  static constexpr int kRewardId = 4;

  engine::Ref<engine::ui::UILabel> titleLbl, descriptionLbl, watchLbl, reminderLbl;
  engine::Ref<engine::GameObject> confirmGo;  // the watch button
  engine::Ref<engine::ui::UIToggle> toggle;   // no reminder

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("descriptionLbl", descriptionLbl);
    a("watchLbl", watchLbl);
    a("reminderLbl", reminderLbl);
    a("confirmGo", confirmGo);
    a("toggle", toggle);
  }
  static void Methods(engine::MethodTable<GameOverDoubleConfirmPopup>& m) {
    m.Add("OnDoubleClick", &GameOverDoubleConfirmPopup::OnDoubleClick);
    m.Add("OnCloseClick", &GameOverDoubleConfirmPopup::OnCloseClick);
  }

  void Init() override;
  void Show() override;

  // The watch button.
  void OnDoubleClick();
  void OnCloseClick();
  // The toggle that changed gives the no-reminder flag its value.
  void OnToggleChange(bool value);
};
