/*
 * Registers this folder's component types with the engine in a single call. Each entry needs its
 * class to be declared above, but not every class has a header of its own name: AchievementCell
 * and BoxHelper, for example, come in through another include. Because a script writes the list,
 * an entry added by hand lasts only until the script runs again.
 */
#include "src/meta/RegisterMetaTypes.h"

#include "src/meta/AchievementScreen.h"
#include "src/meta/BuyHelmetButton.h"
#include "src/meta/CenterOnChild.h"
#include "src/meta/CharacterScreen.h"
#include "src/meta/CharacterScreenSelectButton.h"
#include "src/meta/CharacterTheamNewShifter.h"
#include "src/meta/CharacterThemeNewButton.h"
#include "src/meta/HelmScreen.h"
#include "src/meta/HelmetPopup.h"
#include "src/meta/HelmetSelectButton.h"
#include "src/meta/OverlayIndex.h"
#include "src/meta/TaskList.h"
#include "src/meta/TaskPopup.h"
#include "src/meta/UIDrag.h"
#include "src/meta/UIModelController.h"
#include "src/meta/UIShopScreen.h"
#include "src/meta/UpgradeScreen.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterMetaTypes() {
  // The entries are sorted by character code, where capitals come before small letters. That is
  // why HelmScreen stands before HelmetPopup, and UIUpgradeButton before UpgradeHelper.
  ENGINE_REGISTER_COMPONENT(AchievementCell);
  ENGINE_REGISTER_COMPONENT(AchievementScreen);
  ENGINE_REGISTER_COMPONENT(AchievementScrollView);
  ENGINE_REGISTER_COMPONENT(BoxHelper);
  ENGINE_REGISTER_COMPONENT(BuyButtonIngame);
  ENGINE_REGISTER_COMPONENT(BuyHelmetButton);
  ENGINE_REGISTER_COMPONENT(CenterOnChild);
  ENGINE_REGISTER_COMPONENT(CharacterScreen);
  ENGINE_REGISTER_COMPONENT(CharacterScreenSelectButton);
  ENGINE_REGISTER_COMPONENT(CharacterTheamNewShifter);
  ENGINE_REGISTER_COMPONENT(CharacterThemeNewButton);
  ENGINE_REGISTER_COMPONENT(HelmScreen);
  ENGINE_REGISTER_COMPONENT(HelmetPopup);
  ENGINE_REGISTER_COMPONENT(HelmetSelectButton);
  ENGINE_REGISTER_COMPONENT(ListTitleComponentHelper);
  ENGINE_REGISTER_COMPONENT(OverlayIndex);
  ENGINE_REGISTER_COMPONENT(TaskHelper);
  ENGINE_REGISTER_COMPONENT(TaskList);
  ENGINE_REGISTER_COMPONENT(TaskPopup);
  ENGINE_REGISTER_COMPONENT(UIChestButton);
  ENGINE_REGISTER_COMPONENT(UIDrag);
  ENGINE_REGISTER_COMPONENT(UIModelController);
  ENGINE_REGISTER_COMPONENT(UIShopScreen);
  ENGINE_REGISTER_COMPONENT(UITierHelper);
  ENGINE_REGISTER_COMPONENT(UIUpgradeButton);
  ENGINE_REGISTER_COMPONENT(UpgradeHelper);
  ENGINE_REGISTER_COMPONENT(UpgradeScreen);
}
