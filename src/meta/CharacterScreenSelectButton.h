#pragma once
// The big button under the character preview: from the profile and the character and outfit
// tables it works out one of six states (buy, select, unselect, locked outfit, locked token
// character, level), shows that state's look and acts on a press. Beside it the try button
// offers a locked character for one run by video (reward id 5).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Characters.h"

class CharacterScreenSelectButton : public engine::Component {
  ENGINE_COMPONENT(CharacterScreenSelectButton)

 public:
  ENGINE_NESTED_ENUM(ButtonStates, int, buy, select, lockedTheme, lockedSymbol, unselect, level)

  engine::Ref<engine::ui::UISprite> fill;
  engine::Ref<engine::ui::UILabel> selectedLabel, buyPriceLabel, lockedThemeAmount,
      lockedThemeFeedback, lockedSymbolProgress, watchLbl, tryLbl, findLbl, inLbl, levelLbl;
  engine::Ref<engine::ui::UISprite> buyKeySprite, buyCoinSprite, lockedThemeCoin, lockedThemeKey,
      lockedSymbolToken;
  engine::Ref<engine::GameObject> buy, select, lockedTheme, lockedSymbol, Level, daily, tryButton;
  engine::Color selectOutlineColor{0.18f, 0.42f, 0.12f, 1}, selectedOutlineColor{0.12f, 0.25f, 0.42f, 1};
  std::vector<engine::Ref<engine::ui::UISprite>> freeTrySprs;
  std::string fillSprite_BuyState = "AX_greenBtn", fillSprite_NeedLevel = "AX_grayBtn",
              fillSprite_LockedSymbolState = "AX_orangeBtn",
              fillSprite_LockedThemeState = "AX_orangeBtn", fillSprite_SelectState = "AX_blueBtn",
              fillSprite_NoSelectState = "AX_greenBtn";

  template <class A>
  void Fields(A& a) {
    a("fill", fill);
    a("selectedLabel", selectedLabel);
    a("buyPriceLabel", buyPriceLabel);
    a("lockedThemeAmount", lockedThemeAmount);
    a("lockedThemeFeedback", lockedThemeFeedback);
    a("lockedSymbolProgress", lockedSymbolProgress);
    a("watchLbl", watchLbl);
    a("tryLbl", tryLbl);
    a("findLbl", findLbl);
    a("inLbl", inLbl);
    a("levelLbl", levelLbl);
    a("buyKeySprite", buyKeySprite);
    a("buyCoinSprite", buyCoinSprite);
    a("lockedThemeCoin", lockedThemeCoin);
    a("lockedThemeKey", lockedThemeKey);
    a("lockedSymbolToken", lockedSymbolToken);
    a("buy", buy);
    a("select", select);
    a("lockedTheme", lockedTheme);
    a("lockedSymbol", lockedSymbol);
    a("Level", Level);
    a("daily", daily);
    a("tryButton", tryButton);
    a("selectOutlineColor", selectOutlineColor);
    a("selectedOutlineColor", selectedOutlineColor);
    a("freeTrySprs", freeTrySprs);
    a("fillSprite_BuyState", fillSprite_BuyState);
    a("fillSprite_NeedLevel", fillSprite_NeedLevel);
    a("fillSprite_LockedSymbolState", fillSprite_LockedSymbolState);
    a("fillSprite_LockedThemeState", fillSprite_LockedThemeState);
    a("fillSprite_SelectState", fillSprite_SelectState);
    a("fillSprite_NoSelectState", fillSprite_NoSelectState);
  }
  static void Methods(engine::MethodTable<CharacterScreenSelectButton>& m) {
    m.Add("OnClick", &CharacterScreenSelectButton::OnClick);
    m.Add("OnTry", &CharacterScreenSelectButton::OnTry);
    m.Add("OnTryVideo", &CharacterScreenSelectButton::OnTryVideo);
  }

  ButtonStates _activeState = ButtonStates::buy;
  bool _hasInited = false;
  Characters::CharacterType currentlyShownModelType = Characters::CharacterType::slick;
  int currentlyShownThemeIndex = 0;
  bool isCharacterOwned = false, isThemeOwned = false;
  const CharacterTheme* modelTheme = nullptr;
  int unlockPrice = 0;
  Characters::UnlockType unlockType = Characters::UnlockType::free;
  engine::Color tryLblColor = engine::Color::White();
  bool hasShownBefore = false;

  void OnEnable() override;
  void OnDisable() override;

  void InitButton();
  void ReloadButton();
  void OnClick();
  void OnTry() {}
  // The try button's binding: asks the rewarded-video entry for the try video (reward id 5).
  void OnTryVideo();
  void OnFreeReward(OrbisSdk::AdEventType type, int id, const std::string& tag);
  // The one-time unlock report of an owned character or outfit ("Unlock_" + name + index).
  static void CheckQam(Characters::CharacterType type, int themeIndex, bool characterOwned,
                       bool themeOwned);

 private:
  void SetState(ButtonStates s);
  void SelectLook();
  void LockedThemeLook();
  void LockedSymbolLook();
  void LevelLook();
  void BuyLook();
  void UpdateTryButton();
  AdEventSubscription ad_;
  Characters::CharacterType previousType_ = Characters::CharacterType::none;
};
