/*
 * Decides on every Show between the mail line and the empty note, from the shared mail state and
 * list in EmailManager. Result can be called again to repeat that choice after the store changes.
 */
#include "src/app/menu/EmailPopup.h"

#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(EmailPopup)

void EmailPopup::Methods(engine::MethodTable<EmailPopup>& m) {
  m.Add("OnCloseClick", &EmailPopup::OnCloseClick);
}

void EmailPopup::Show() {
  UIBaseScreen::Show();
  Result();
}

void EmailPopup::Result() {
  bool filled = EmailManager::multiEmailResult() == EmailManager::EmailState::MultiSuccess &&
                EmailManager::multiEmails() && !EmailManager::multiEmails()->empty();
  if (EmailLine* l = line.Get()) l->gameObject()->SetActive(filled);
  if (engine::GameObject* e = emptyGo.Get()) e->SetActive(!filled);
  if (filled) RefreshTable();
}

void EmailPopup::RefreshTable() {
  // front() needs a mail in the list; Result calls this only after testing for one.
  if (EmailLine* l = line.Get()) l->Set(EmailManager::multiEmails()->front());
}

void EmailPopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance())
    c->ClosePopup(c->GetCurrentPopupName());
}
