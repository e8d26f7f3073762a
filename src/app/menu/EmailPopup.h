#pragma once
// The mail popup "EmailPopup": shows the first shared mail in its one line once the mail
// service has filled the list; with no mail its empty note shows instead.

#include "engine/core/GameObject.h"
#include "src/app/menu/EmailLine.h"
#include "src/ui/UIBaseScreen.h"

class EmailPopup : public UIBaseScreen {
  ENGINE_COMPONENT(EmailPopup)

 public:
  engine::Ref<EmailLine> line;
  engine::Ref<engine::GameObject> emptyGo;  // the note shown while there is no mail

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("line", line);
    a("emptyGo", emptyGo);
  }
  static void Methods(engine::MethodTable<EmailPopup>& m);

  void Show() override;
  void Result();
  void OnCloseClick();

 private:
  void RefreshTable();
};
