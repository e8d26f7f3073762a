#pragma once
// The daily log-in reward popup "DailyRewardsPopup": a row of day cells with the days already
// collected, today's and the coming ones, and one button that collects today's award. The close
// button shows only once today's award is collected.

#include <vector>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/rewards/DailyLandingHelp.h"
#include "src/ui/UIBaseScreen.h"

class DailyLandingPopup : public UIBaseScreen {
  ENGINE_COMPONENT(DailyLandingPopup)

 public:
  static constexpr const char* kPopupName = "DailyRewardsPopup";

  engine::Ref<engine::ui::UILabel> titleLbl, getLbl, tomorrowLbl;
  engine::Ref<engine::ui::UISprite> closeSpr;
  std::vector<engine::Ref<DailyLandingHelp>> helps;
  engine::Ref<engine::GameObject> getGo;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("getLbl", getLbl);
    a("tomorrowLbl", tomorrowLbl);
    a("closeSpr", closeSpr);
    a("helps", helps);
    a("getGo", getGo);
  }
  static void Methods(engine::MethodTable<DailyLandingPopup>& m) {
    m.Add("OnReceiceClick", &DailyLandingPopup::OnReceiceClick);
    m.Add("OnCloseClick", &DailyLandingPopup::OnCloseClick);
  }

  void Init() override;
  void Show() override;
  // Collects today's award once.
  void OnReceiceClick();
  // When today's award has landed.
  void ShowCloseButton();
  void OnCloseClick();

 private:
  void Refresh();
};
