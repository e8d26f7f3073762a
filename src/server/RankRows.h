/*
 * Declares the components that surround the boards; their references are bound by string key
 * through Fields. RankPopupType is the link between them and the screen: it tells the own row
 * whose score and rank to show. The count-down runs by itself while enabled, and the tabs change
 * only their looks, leaving the choice of board to the caller.
 */
#pragma once
// The player's own row of the leaderboard screen, the week's count-down label and the tab bar.

#include "engine/core/Component.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

// None stands for no board chosen.
enum class RankPopupType : int { HighScore = 0, VIP = 1, Friends = 2, None = 3 };

class MyRankCell : public engine::Component {
  ENGINE_COMPONENT(MyRankCell)

 public:
  // These references may be unset; the code checks each before use.
  engine::Ref<engine::ui::UILabel> rankLbl, scoreLbl, playerNameLbl, playerLevelLbl;
  engine::Ref<engine::ui::UITexture> headTxt;
  engine::Ref<engine::ui::UISprite> vipSpr, coutrySpr;
  engine::Ref<engine::GameObject> changeNameBtn, inputGo;
  engine::Ref<engine::ui::UIInput> inputField;
  engine::Ref<engine::ui::UICollider> changeNameCollider;

  template <class A>
  void Fields(A& a) {
    a("rankLbl", rankLbl);
    a("scoreLbl", scoreLbl);
    a("playerNameLbl", playerNameLbl);
    a("playerLevelLbl", playerLevelLbl);
    a("headTxt", headTxt);
    a("vipSpr", vipSpr);
    a("coutrySpr", coutrySpr);
    a("changeNameBtn", changeNameBtn);
    a("inputGo", inputGo);
    a("inputField", inputField);
    a("changeNameCollider", changeNameCollider);
  }
  static void Methods(engine::MethodTable<MyRankCell>& m);

  // Stays None until the first UpdateUI. Callbacks that arrive between two UpdateUI calls redraw
  // for the board stored here.
  RankPopupType rankType = RankPopupType::None;

  void Show();
  void UpdateUI(RankPopupType type);
  void OnChangeNameClick();
  void SubmitNameClick();
  void OnChangeNameCloseClick();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshName();
  void RefreshScore();
  void RefreshRank();
  void RefreshCountry();
  void RefreshPicture();
};

class TimeLeft : public engine::Component {
  ENGINE_COMPONENT(TimeLeft)

 public:
  engine::Ref<engine::ui::UILabel> frontLbl, timeLbl;
  template <class A>
  void Fields(A& a) {
    a("frontLbl", frontLbl);
    a("timeLbl", timeLbl);
  }
  // Seconds since the last redraw. OnDisable zeroes it, so a label enabled again starts a full
  // second.
  float time = 0;
  void OnEnable() override;
  void OnDisable() override { time = 0; }
  void Update() override;

 private:
  void Refresh();
};

class TopRunToggle : public engine::Component {
  ENGINE_COMPONENT(TopRunToggle)

 public:
  engine::Ref<engine::ui::UISprite> on_bg, on_icon;
  engine::Ref<engine::ui::UILabel> titleLbl;
  template <class A>
  void Fields(A& a) {
    a("on_bg", on_bg);
    a("on_icon", on_icon);
    a("titleLbl", titleLbl);
  }
  // Colour of the title while the tab is on, taken from the label in Awake; a tab that is off uses
  // white.
  engine::Color titleLblColor = engine::Color::White();
  bool isOn = false;
  void Awake() override;
  void Toggle(bool on);
};

class RankToggles : public engine::Component {
  ENGINE_COMPONENT(RankToggles)

 public:
  engine::Ref<TopRunToggle> global, vip, friend_;
  template <class A>
  void Fields(A& a) {
    a("global", global);
    a("vip", vip);
    // The key has no underscore; the member needs one because friend is a C++ keyword.
    a("friend", friend_);
  }
  void Awake() override;
  void Global();
  void Vip();
  void Friend() {}
};
