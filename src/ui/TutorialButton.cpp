/*
 * Handles the tap in one method: the follow-up screen or popup is requested first, and ClosePopup
 * comes last on every path, Cancel and an unset type included.
 */
#include "src/ui/TutorialButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/profile/PlayerInfo.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(TutorialButton)

void TutorialButton::OnClick() {
  UIScreenController* c = UIScreenController::Instance();
  if (buttonAction == ButtonAction::Ok) {
    switch (tutorialType) {
      case TutorialPopupType::Tasks1:
      case TutorialPopupType::Tasks2:
      case TutorialPopupType::ChangeLogEndGame:
        if (c) c->QueuePopup("Task_popup");
        break;
      case TutorialPopupType::Facebook:
      case TutorialPopupType::CollectFromFriends:
        if (c) c->PushScreen("FriendsUI");
        break;
      case TutorialPopupType::Helmets:
        if (c) c->QueuePopup("HelmetPopup");
        // The gift does not depend on the controller: without one the popup is skipped, but the
        // three helmets are still added.
        PlayerInfo::Instance().IncreaseUpgradeAmount(PropType::helmet, 3);
        break;
      case TutorialPopupType::ChangeLog:
        break;
      default:
        engine::Log::Error("tutorialType was not defined in " + gameObject()->Name(), this);
        break;
    }
  }
  if (c) c->ClosePopup();
}
