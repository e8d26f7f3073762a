#pragma once
// One day cell of the daily log-in popup: the day's name, its award and whether it is past,
// today or coming.

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/profile/DailyLandingAwards.h"

class DailyLandingHelp : public engine::Component {
  ENGINE_COMPONENT(DailyLandingHelp)

 public:
  engine::Ref<engine::ui::UILabel> dayLbl, rewardLbl;
  engine::Ref<engine::ui::UISprite> checkMskSpr, backgroundInactive, backgroundActive;
  // The award's picture: coins, keys, a chest or the character.
  engine::Ref<engine::ui::UISprite> rewardIcon;

  template <class A>
  void Fields(A& a) {
    a("dayLbl", dayLbl);
    a("rewardLbl", rewardLbl);
    a("checkMskSpr", checkMskSpr);
    a("backgroundInactive", backgroundInactive);
    a("backgroundActive", backgroundActive);
    a("rewardIcon", rewardIcon);
  }

  int dayIndex = 0;  // 1-based
  const DailyLandingAward* award = nullptr;

  void Init(int day);
  // s is the streak position (the next award to pay), collected whether today's is paid.
  void Refresh(int s, bool collected);

  // Today's 0-based index in a table of n awards.
  static int TodayIndex(int s, bool collected, int n);
};
