#pragma once
// Shown after the daily log-in popup closes: how many more days of logging in bring the
// seventh day's character, with its picture.

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/profile/Characters.h"
#include "src/ui/UIBaseScreen.h"

class DailyLandingTipPopup : public UIBaseScreen {
  ENGINE_COMPONENT(DailyLandingTipPopup)

 public:
  static constexpr const char* kPopupName = "DailyLandingTipPopup";

  engine::Ref<engine::ui::UILabel> titleLbl, knowLbl;
  // The character's preview.
  engine::Ref<engine::ui::UISprite> rolePicture;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("knowLbl", knowLbl);
    a("rolePicture", rolePicture);
  }
  static void Methods(engine::MethodTable<DailyLandingTipPopup>& m) {
    m.Add("OnKnowClick", &DailyLandingTipPopup::OnKnowClick);
  }

  // Written by the daily popup, read when the tip shows (one set per world).
  static int& remainDays();
  static Characters::CharacterType& characterType();
  static int& characterThemeId();

  // The title for the current values.
  static std::string TitleText();

  void Show() override;
  void OnKnowClick();
};
