#pragma once
// The daily log-in reward popup "DailyRewardsPopup". This is its least working form: it names
// the day of the streak and collects today's award with one button (the profile pays it and
// the reward service reveals it); the row of day cells comes with the popup proper.

#include "src/ui/ComingSoonScreen.h"

class DailyLandingPopup : public ComingSoonScreen {
  ENGINE_COMPONENT(DailyLandingPopup)

 public:
  engine::Ref<engine::GameObject> collectBtn;

  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
    a("collectBtn", collectBtn);
  }
  static void Methods(engine::MethodTable<DailyLandingPopup>& m) {
    AddMethods(m);
    m.Add("OnCollectClick", &DailyLandingPopup::OnCollectClick);
  }

  void Show() override;
  // Closes the popup, then pays today's award once.
  void OnCollectClick();
};
