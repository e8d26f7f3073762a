#pragma once
// "RatingPopup": asks whether the player likes the game. Yes opens the store page and
// remembers that the player rated; no opens a short feedback panel with four reasons, whose
// send button (with a reason chosen) also counts as rated. The reason goes nowhere.

#include <array>
#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "src/ui/UIBaseScreen.h"

class RatingPopup : public UIBaseScreen {
  ENGINE_COMPONENT(RatingPopup)

 public:
  static constexpr const char* kPopupName = "RatingPopup";
  static constexpr const char* kShowCountPref = "PreShowRatingLevel";

  engine::Ref<engine::ui::UILabel> rateYesLbl, rateNoLbl;
  engine::Ref<engine::GameObject> sendEmailGo, rateGo, Ios, android;
  engine::Ref<engine::ui::UIToggle> t1, t2, t3, t4;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("rateYesLbl", rateYesLbl);
    a("rateNoLbl", rateNoLbl);
    a("sendEmailGo", sendEmailGo);
    a("rateGo", rateGo);
    a("Ios", Ios);
    a("android", android);
    a("t1", t1);
    a("t2", t2);
    a("t3", t3);
    a("t4", t4);
  }
  static void Methods(engine::MethodTable<RatingPopup>& m) {
    m.Add("OnYesClick", &RatingPopup::OnYesClick);
    m.Add("OnRateClick", &RatingPopup::OnYesClick);
    m.Add("OnNoClick", &RatingPopup::OnNoClick);
    m.Add("OnSendCloseClick", &RatingPopup::OnSendCloseClick);
    m.Add("OnSendClick", &RatingPopup::OnSendClick);
    m.Add("OnCloseClick", &RatingPopup::OnCloseClick);
  }

  // The reason of each toggle, in the order they are asked.
  static const std::array<const char*, 4>& Reasons();

  void Show() override;

  // Yes and the rate button: the store page, rated, closed.
  void OnYesClick();
  // No: the feedback panel; its close button hides it again.
  void OnNoClick();
  void OnSendCloseClick();
  // With a reason chosen: rated and closed; without one nothing happens.
  void OnSendClick();
  void OnCloseClick();

  // The reason of the first toggle that is on, or empty.
  std::string ChosenReason() const;
};
