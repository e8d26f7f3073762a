#pragma once
// The least working form of a screen or popup whose feature is not in the game yet: a title,
// one line of text and a way out. A popup closes the front popup; a screen goes back to the
// screen below it, or to the main menu when it is the only one. Texts are text-key names, so a
// template can say which feature it stands for.

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UILabel.h"
#include "src/ui/UIBaseScreen.h"

class ComingSoonScreen : public UIBaseScreen {
  ENGINE_COMPONENT(ComingSoonScreen)

 public:
  engine::Ref<engine::ui::UILabel> titleLbl, textLbl;
  std::string titleKey;
  std::string textKey = "Map_ComeSoon";
  // Closes as a popup (else as a screen).
  bool isPopup = true;
  // Raised through the controller's OnChangedScreen when the close button leaves; empty for
  // none.
  std::string changedScreenText;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("textLbl", textLbl);
    a("titleKey", titleKey);
    a("textKey", textKey);
    a("isPopup", isPopup);
    a("changedScreenText", changedScreenText);
  }
  template <class T>
  static void AddMethods(engine::MethodTable<T>& m) {
    m.Add("OnCloseClick", static_cast<void (T::*)()>(&ComingSoonScreen::OnCloseClick));
  }
  static void Methods(engine::MethodTable<ComingSoonScreen>& m) { AddMethods(m); }

  void Show() override;
  // The close or back button.
  virtual void OnCloseClick();

  // The text of a key name; empty (with a warning) for an empty or unknown name.
  static std::string Text(const std::string& keyName);
};
