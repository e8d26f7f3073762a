#pragma once
// "NewLevelVersionTip": introduces the level system with the player's level, an empty
// experience bar towards the next level and the score multiplier of that level.

#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "src/ui/GameOverWidgets.h"
#include "src/ui/UIBaseScreen.h"

class NewLevelVersionTip : public UIBaseScreen {
  ENGINE_COMPONENT(NewLevelVersionTip)

 public:
  static constexpr const char* kPopupName = "NewLevelVersionTip";

  engine::Ref<engine::ui::UITexture> headTexture;
  engine::Ref<engine::ui::UILabel> levelLabel, expLabel, expPlanLabel, titleLabel, scoreMulite;
  engine::Ref<engine::ui::UIProgressBar> expSlider;
  engine::Ref<NumberSprite> scoreMultiple;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("headTexture", headTexture);
    a("levelLabel", levelLabel);
    a("expLabel", expLabel);
    a("expSlider", expSlider);
    a("expPlanLabel", expPlanLabel);
    a("titleLabel", titleLabel);
    a("scoreMulite", scoreMulite);
    a("scoreMultiple", scoreMultiple);
  }
  static void Methods(engine::MethodTable<NewLevelVersionTip>& m);

  void Show() override;
  void OnCloseClick();
};
