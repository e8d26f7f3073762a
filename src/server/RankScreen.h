#pragma once
// The leaderboard screen "RankScreen": the weekly global list with its tabs, the player's own
// row and the time left in the week. It opens its lists only with a network, a log-in and a
// known server time; otherwise the no-network popup comes in front and no list is shown.
// Also the loading popup "RankLoadingPopup" and the no-network popup "NoNetworkPopup".

#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "src/server/RankLists.h"
#include "src/server/RankRows.h"
#include "src/ui/UIBaseScreen.h"

class RankScreen : public UIBaseScreen {
  ENGINE_COMPONENT(RankScreen)

 public:
  engine::Ref<engine::ui::UILabel> titleLbl, globalLbl, vipLbl, friendLbl, changeNameLbl,
      submitLbl, connectLbl;
  engine::Ref<engine::ui::UICollider> connectCollider;
  engine::Ref<MyRankCell> myRankCell;
  engine::Ref<TimeLeft> timeLeft;
  engine::Ref<GlobalScrollView> highScore;
  engine::Ref<VipScrollView> vip;
  engine::Ref<FriendsScrollView> friends;
  engine::Ref<RankToggles> toggles;
  engine::Ref<engine::GameObject> vipGo;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("globalLbl", globalLbl);
    a("vipLbl", vipLbl);
    a("friendLbl", friendLbl);
    a("changeNameLbl", changeNameLbl);
    a("submitLbl", submitLbl);
    a("connectLbl", connectLbl);
    a("connectCollider", connectCollider);
    a("myRankCell", myRankCell);
    a("timeLeft", timeLeft);
    a("highScore", highScore);
    a("vip", vip);
    a("friends", friends);
    a("toggles", toggles);
    a("vipGo", vipGo);
  }
  static void Methods(engine::MethodTable<RankScreen>& m);

  RankPopupType currentType = RankPopupType::None;

  void Show() override;
  void Hide() override;
  void ChangeState(RankPopupType type);
  void ToggleGlobalScrollView();
  void ToggleVIPScrollView() {}
  void ToggleFriendScrollView();
  void OnConnectClick();
  void OnLoginFacebookResult(bool success);
  // The back button.
  void OnCloseClick();

 private:
  uint64_t loginId_ = 0;
  bool loginSubscribed_ = false;
};

class RankLoadingPopup : public UIBaseScreen {
  ENGINE_COMPONENT(RankLoadingPopup)

 public:
  engine::Ref<engine::GameObject> bgBtn;
  engine::Ref<engine::ui::UILabel> tipLbl;
  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("bgBtn", bgBtn);
    a("tipLbl", tipLbl);
  }
  engine::Ref<engine::ui::UITweener> ta;

  void Init() override;
  void Show() override;
  void Hide() override;
  void Update() override;
  void OnPress(bool pressed);

 private:
  engine::Routine Tip();
};

class NoNetworkPopup : public UIBaseScreen {
  ENGINE_COMPONENT(NoNetworkPopup)

 public:
  engine::Ref<engine::ui::UITweener> tweenAlpha;
  engine::Ref<engine::ui::UISprite> background;
  engine::Ref<engine::ui::UILabel> textLbl;
  float duartion = 1.5f;
  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("tweenAlpha", tweenAlpha);
    a("background", background);
    a("textLbl", textLbl);
    a("duartion", duartion);
  }
  void Init() override;
  void Show() override;
  void Hide() override;

 private:
  engine::Routine FadeIn();
  engine::Routine FadeOut();
};
