/*
 * Registers the UI component types with the engine in a single call, one macro line for each type.
 * It keeps no state of its own and reports no result. Some headers declare several components, so
 * the includes and the registrations do not pair up one to one. As the list is generated, a new
 * type belongs in a header of this folder followed by a run of the generator, because a line added
 * by hand is lost when the list is written again.
 */
#include "src/ui/RegisterUiTypes.h"

#include "src/ui/CoinBoxSizer.h"
#include "src/ui/ComingSoonScreen.h"
#include "src/ui/FlyHelper.h"
#include "src/ui/GameOverNewUI.h"
#include "src/ui/GameOverScreen.h"
#include "src/ui/GameOverWidgets.h"
#include "src/ui/IngameScreen.h"
#include "src/ui/IngameWidgets.h"
#include "src/ui/MainScreen.h"
#include "src/ui/MapPopup.h"
#include "src/ui/MissionListView.h"
#include "src/ui/PauseScreen.h"
#include "src/ui/SaveMePopup.h"
#include "src/ui/ScrollHelpers.h"
#include "src/ui/ScrollingTextLabel.h"
#include "src/ui/SetscrollviewBgSize.h"
#include "src/ui/SettingsPopup.h"
#include "src/ui/ShopBackgroundScreen.h"
#include "src/ui/SlideinPowerupButton.h"
#include "src/ui/Tutorial5.h"
#include "src/ui/TutorialButton.h"
#include "src/ui/TutorialPanel.h"
#include "src/ui/UIAnimatorController.h"
#include "src/ui/UIBaseScreen.h"
#include "src/ui/UIButtons.h"
#include "src/ui/UIDisplayFit.h"
#include "src/ui/UIFooterHandler.h"
#include "src/ui/UIHelmetUpdateLabel.h"
#include "src/ui/UIMessageHelper.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UIShadowHelper.h"
#include "src/ui/UISlideIn.h"
#include "src/ui/UISliderInController.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

void RegisterUiTypes() {
  // The lines are sorted by the character codes of the type names, which puts upper-case letters
  // before lower-case ones.
  ENGINE_REGISTER_COMPONENT(CoinBoxSizer);
  ENGINE_REGISTER_COMPONENT(ComingSoonScreen);
  ENGINE_REGISTER_COMPONENT(Fly);
  ENGINE_REGISTER_COMPONENT(FlyHelper);
  ENGINE_REGISTER_COMPONENT(GameOverNewUI);
  ENGINE_REGISTER_COMPONENT(GameOverScreen);
  ENGINE_REGISTER_COMPONENT(IngameChestPickedHelper);
  ENGINE_REGISTER_COMPONENT(IngameScreen);
  ENGINE_REGISTER_COMPONENT(LerpTool);
  ENGINE_REGISTER_COMPONENT(MainScreen);
  ENGINE_REGISTER_COMPONENT(MainScreenTopUI);
  ENGINE_REGISTER_COMPONENT(MapPopup);
  ENGINE_REGISTER_COMPONENT(MenuSlider);
  // This class has pure virtual methods, so no object of exactly this type can exist. It is still
  // listed, as PauseScreen holds its mission list through a reference to this type.
  ENGINE_REGISTER_COMPONENT(MissionListView);
  ENGINE_REGISTER_COMPONENT(NumberSprite);
  ENGINE_REGISTER_COMPONENT(PauseScreen);
  // Declared in PauseScreen.h but a component in its own right, so the line for PauseScreen does
  // not cover it. PauseScreen looks it up by type among its children.
  ENGINE_REGISTER_COMPONENT(ResumeButtonHelper);
  ENGINE_REGISTER_COMPONENT(SaveMeAnimateClock);
  ENGINE_REGISTER_COMPONENT(SaveMeButton);
  ENGINE_REGISTER_COMPONENT(SaveMeCancelButton);
  ENGINE_REGISTER_COMPONENT(SaveMePopup);
  ENGINE_REGISTER_COMPONENT(ScoreCounterSoundPlayer);
  ENGINE_REGISTER_COMPONENT(ScrollPanelPixelPerfect);
  ENGINE_REGISTER_COMPONENT(ScrollViewHeightResizer);
  ENGINE_REGISTER_COMPONENT(ScrollViewOptimize);
  // Follows ScrollViewOptimize because the names first differ at the seventh letter, where V (86)
  // sorts before i (105).
  ENGINE_REGISTER_COMPONENT(ScrollingTextLabel);
  ENGINE_REGISTER_COMPONENT(SetscrollviewBgSize);
  ENGINE_REGISTER_COMPONENT(Settings);
  ENGINE_REGISTER_COMPONENT(SettingsPopup);
  ENGINE_REGISTER_COMPONENT(ShopBackgroundScreen);
  ENGINE_REGISTER_COMPONENT(SlideinPowerupButton);
  ENGINE_REGISTER_COMPONENT(SlideinPowerupHelper);
  ENGINE_REGISTER_COMPONENT(SoundSlider);
  ENGINE_REGISTER_COMPONENT(TopMenuAnimations);
  ENGINE_REGISTER_COMPONENT(Tutorial5);
  ENGINE_REGISTER_COMPONENT(TutorialButton);
  ENGINE_REGISTER_COMPONENT(TutorialPanel);
  ENGINE_REGISTER_COMPONENT(UIAnimatorController);
  // The base class has its own line beside the screens derived from it, such as MapPopup and
  // PauseScreen; registering one does not stand in for the other.
  ENGINE_REGISTER_COMPONENT(UIBaseScreen);
  ENGINE_REGISTER_COMPONENT(UIBasicButton);
  ENGINE_REGISTER_COMPONENT(UIButtonChangeScreen);
  ENGINE_REGISTER_COMPONENT(UIButtonGame);
  ENGINE_REGISTER_COMPONENT(UIButtonOverlayOff);
  ENGINE_REGISTER_COMPONENT(UIButtonSendCount);
  ENGINE_REGISTER_COMPONENT(UIButtonSender);
  ENGINE_REGISTER_COMPONENT(UICameraScreenClipping);
  ENGINE_REGISTER_COMPONENT(UIFooterHandler);
  ENGINE_REGISTER_COMPONENT(UIGameOverScreenButton);
  ENGINE_REGISTER_COMPONENT(UIHelmetUpdateLabel);
  ENGINE_REGISTER_COMPONENT(UIMessageHelper);
  ENGINE_REGISTER_COMPONENT(UIPanelStaticDelayer);
  ENGINE_REGISTER_COMPONENT(UIPosScalesAndAtlas);
  ENGINE_REGISTER_COMPONENT(UIPowerupHandler);
  ENGINE_REGISTER_COMPONENT(UIPowerupHelper);
  ENGINE_REGISTER_COMPONENT(UIRootScaler);
  ENGINE_REGISTER_COMPONENT(UIScreenController);
  ENGINE_REGISTER_COMPONENT(UIScrollClick);
  ENGINE_REGISTER_COMPONENT(UISlideIn);
  ENGINE_REGISTER_COMPONENT(UISlideInErrorMessage);
  ENGINE_REGISTER_COMPONENT(UISlideInTaskHelper);
  ENGINE_REGISTER_COMPONENT(UISlideInTaskSetHelper);
  ENGINE_REGISTER_COMPONENT(UISlideInTopRunTip);
  ENGINE_REGISTER_COMPONENT(UISlideInUnlock);
  // Comes after the UISlideIn names for the same reason: at the eighth letter, I (73) sorts before
  // r (114).
  ENGINE_REGISTER_COMPONENT(UISliderInController);
  ENGINE_REGISTER_COMPONENT(UISpriteShadowHelper);
  ENGINE_REGISTER_COMPONENT(UITextShadowHelper);
  ENGINE_REGISTER_COMPONENT(UIWidgetResizer);
}
