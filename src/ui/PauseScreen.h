#pragma once
// The screen over a paused run, "PauseUI": the player level, the experience bar, the three
// missions with their progress and the way back to the menu. Showing it pauses the game; the
// game stays paused until the in-run screen's count-down ends.

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "src/ui/MissionListView.h"
#include "src/ui/UIBaseScreen.h"

class PauseScreen : public UIBaseScreen {
  ENGINE_COMPONENT(PauseScreen)

 public:
  engine::Ref<MissionListView> taskList;
  engine::Ref<engine::GameObject> BackMenu;
  engine::Ref<engine::ui::UILabel> levelnum;
  engine::Ref<engine::ui::UIProgressBar> levelslider;
  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("taskList", taskList);
    a("BackMenu", BackMenu);
    a("levelnum", levelnum);
    a("levelslider", levelslider);
  }
  static void Methods(engine::MethodTable<PauseScreen>& m);

  // True while the pause screen is enabled; the settings popup reads it.
  static bool& IsInPause();

  void Show() override;
  void OnMenuClick();
  // The resume button: back to the in-run screen, whose show runs the count-down.
  void OnResumeClick();

  void OnEnable() override;
  void OnDisable() override;
};

// On the resume button: marked disabled from the app leaving the foreground until one second
// of real time after it came back.
class ResumeButtonHelper : public engine::Component {
  ENGINE_COMPONENT(ResumeButtonHelper)

 public:
  bool buttonEnabled = true;
  template <class A>
  void Fields(A& a) {
    a("buttonEnabled", buttonEnabled);
  }
  bool isButtonEnabled() const { return buttonEnabled; }
  void EnableButton() {
    if (!buttonEnabled) buttonEnabled = true;
  }
  void DisableButton() {
    if (buttonEnabled) buttonEnabled = false;
  }
  engine::Routine EnableButtonWhenReady();
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  void Changed(bool comingBack);
};
