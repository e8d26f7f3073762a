#include "src/meta/RegisterMetaTypes.h"

#include "src/meta/AchievementScreen.h"
#include "src/meta/BoxPreviewPopup.h"
#include "src/meta/CharacterScreen.h"
#include "src/meta/HelmScreen.h"
#include "src/meta/TaskList.h"
#include "src/meta/TaskPopup.h"
#include "src/meta/UIShopScreen.h"
#include "src/meta/UpgradeScreen.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterMetaTypes() {
  ENGINE_REGISTER_COMPONENT(AchievementCell);
  ENGINE_REGISTER_COMPONENT(AchievementScreen);
  ENGINE_REGISTER_COMPONENT(AchievementScrollView);
  ENGINE_REGISTER_COMPONENT(BoxHelper);
  ENGINE_REGISTER_COMPONENT(BoxPreviewPopup);
  ENGINE_REGISTER_COMPONENT(BuyButtonIngame);
  ENGINE_REGISTER_COMPONENT(CharacterScreen);
  ENGINE_REGISTER_COMPONENT(HelmScreen);
  ENGINE_REGISTER_COMPONENT(ListTitleComponentHelper);
  ENGINE_REGISTER_COMPONENT(TaskHelper);
  ENGINE_REGISTER_COMPONENT(TaskList);
  ENGINE_REGISTER_COMPONENT(TaskPopup);
  ENGINE_REGISTER_COMPONENT(UIChestButton);
  ENGINE_REGISTER_COMPONENT(UIShopScreen);
  ENGINE_REGISTER_COMPONENT(UITierHelper);
  ENGINE_REGISTER_COMPONENT(UIUpgradeButton);
  ENGINE_REGISTER_COMPONENT(UpgradeHelper);
  ENGINE_REGISTER_COMPONENT(UpgradeScreen);
}
