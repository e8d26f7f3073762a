/*
 * Looks up both texts again at each Show and, on closing, picks the way out from isPopup and the
 * screen stack.
 */
#include "src/ui/ComingSoonScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(ComingSoonScreen)

std::string ComingSoonScreen::Text(const std::string& keyName) {
  // An empty key means no text and gives no warning; an unknown one is logged.
  if (keyName.empty()) return {};
  if (!Strings::Exists(keyName)) {
    engine::Log::Warning("No text key '" + keyName + "'");
    return {};
  }
  return Strings::Get(std::string_view(keyName));
}

void ComingSoonScreen::Show() {
  UIBaseScreen::Show();
  if (engine::ui::UILabel* l = titleLbl.Get()) l->text = Text(titleKey);
  if (engine::ui::UILabel* l = textLbl.Get()) l->text = Text(textKey);
}

void ComingSoonScreen::OnCloseClick() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  // Raised before either way out, so it happens whether this closes as a popup or as a screen.
  if (!changedScreenText.empty()) c->OnChangedScreen(changedScreenText);
  if (isPopup) {
    c->ClosePopup(c->GetCurrentPopupName());
    return;
  }
  // A screen opened on its own (the stack holds only it) still has a way back.
  if (c->_screenStack.size() >= 2 && c->GetScreenFromCache(c->GetTopScreenName()) == this)
    c->BackToPrevious();
  else
    c->SwitchScreen("FrontUI");
}
