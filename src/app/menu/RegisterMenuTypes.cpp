#include "src/app/menu/RegisterMenuTypes.h"

#include "src/app/menu/EmailButton.h"
#include "src/app/menu/EmailLine.h"
#include "src/app/menu/EmailPopup.h"
#include "src/app/menu/NotificationController.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterMenuTypes() {
  ENGINE_REGISTER_COMPONENT(EmailButton);
  ENGINE_REGISTER_COMPONENT(EmailLine);
  ENGINE_REGISTER_COMPONENT(EmailPopup);
  ENGINE_REGISTER_COMPONENT(NotificationController);
}
