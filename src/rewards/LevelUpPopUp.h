#pragma once
// The player level popups. LevelUpPopUp ("LevelUpPopup") celebrates a new level with its score
// multiplier and what the level unlocks, one LevelUpAwardUI row each; PlayerLevelPopup shows
// the current level, the experience and the next environment to unlock.

#include <map>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "src/ui/UIBaseScreen.h"

class LevelUpAwardUI : public engine::Component {
  ENGINE_COMPONENT(LevelUpAwardUI)

 public:
  engine::Ref<engine::ui::UILabel> title, bottom;
  engine::Ref<engine::ui::UISprite> icon;
  template <class A>
  void Fields(A& a) {
    a("title", title);
    a("bottom", bottom);
    a("icon", icon);
  }
};

// "A_sz" digit sprites for a number: below 10 one, to 99 two, from 100 three; unused ones off.
void ShowLevelDigits(const std::vector<engine::Ref<engine::ui::UISprite>>& sprites, int n);

class LevelUpPopUp : public UIBaseScreen {
  ENGINE_COMPONENT(LevelUpPopUp)

 public:
  ENGINE_NESTED_ENUM(LevelUpAwardType, int, newChar, newScreen, scoreMultiple, newHelmet)
  static constexpr const char* kPopupName = "LevelUpPopup";

  engine::Ref<engine::ui::UILabel> label_levelup, label_multiple, label_locktip, level,
      MaxMultiple, tolock;
  std::vector<engine::Ref<engine::ui::UISprite>> scoreMultiple;
  std::vector<engine::Ref<LevelUpAwardUI>> levelUpAwards;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::ParticleSystem> scoreMultiplyPs;
  engine::Ref<engine::GameObject> forest, mine, unlocked;
  engine::Ref<engine::ui::UITexture> scencebg;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("label_levelup", label_levelup);
    a("label_multiple", label_multiple);
    a("label_locktip", label_locktip);
    a("level", level);
    a("MaxMultiple", MaxMultiple);
    a("tolock", tolock);
    a("scoreMultiple", scoreMultiple);
    a("levelUpAwards", levelUpAwards);
    a("audioSource", audioSource);
    a("scoreMultiplyPs", scoreMultiplyPs);
    a("forest", forest);
    a("mine", mine);
    a("unlocked", unlocked);
    a("scencebg", scencebg);
  }
  static void Methods(engine::MethodTable<LevelUpPopUp>& m);

  std::map<LevelUpAwardType, int> levelAwardDic;

  // The awards of reaching level L, in the order the rows show them.
  static std::vector<LevelUpAwardType> Awards(int L);

  void OnEnable() override;
  void Show() override;
  void Refresh(int L);
  void UpScoreMultiple();
  void PlayParticleSystem();
  void OnCloseClick();

 private:
  void RefreshScene(int L);
};

class PlayerLevelPopup : public UIBaseScreen {
  ENGINE_COMPONENT(PlayerLevelPopup)

 public:
  engine::Ref<engine::ui::UILabel> tip, scoretip, nowLevel, expLabel, expDescripe, lockDescripe,
      unlockDescripe;
  engine::Ref<engine::ui::UIProgressBar> expSlider;
  std::vector<engine::Ref<engine::ui::UISprite>> scoreMultiple;
  engine::Ref<engine::ui::UITexture> headTexture;
  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("tip", tip);
    a("scoretip", scoretip);
    a("nowLevel", nowLevel);
    a("expLabel", expLabel);
    a("expDescripe", expDescripe);
    a("lockDescripe", lockDescripe);
    a("unlockDescripe", unlockDescripe);
    a("expSlider", expSlider);
    a("scoreMultiple", scoreMultiple);
    a("headTexture", headTexture);
  }
  static void Methods(engine::MethodTable<PlayerLevelPopup>& m);

  // Experience needed for the next level at level L.
  static float Need(int L);

  void OnEnable() override;
  void Show() override;
  void Refresh();
  void OnCloseClick();
};
