#pragma once
// The scoring challenge screen: the current season's board of up to 50 players in rows 145
// units apart, the player's own row, the time left and the week number; and the reward popup
// "RankRewardPopup" that pays the last season's band when it is due.

#include <vector>

#include "engine/ui/UICollider.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "src/server/RankLists.h"
#include "src/server/ScoringChallengeData.h"
#include "src/server/ScoringReward.h"
#include "src/ui/UIBaseScreen.h"

class ScoringChallengePopup;

class HornorRewardCell : public engine::Component {
  ENGINE_COMPONENT(HornorRewardCell)

 public:
  engine::Ref<engine::ui::UILabel> name, Vipname, score, Index;
  engine::Ref<engine::ui::UISprite> headbg, CountrySpr, VIPtip, HornorSpr, BoxSpr;
  engine::Ref<engine::ui::UITexture> headtopTex;
  engine::Ref<engine::ui::UISprite> TipFillSpr;
  engine::Ref<engine::GameObject> thecollider, tipcollider;
  template <class A>
  void Fields(A& a) {
    a("TipFillSpr", TipFillSpr);
    a("thecollider", thecollider);
    a("tipcollider", tipcollider);
    a("name", name);
    a("Vipname", Vipname);
    a("score", score);
    a("Index", Index);
    a("headbg", headbg);
    a("CountrySpr", CountrySpr);
    a("VIPtip", VIPtip);
    a("HornorSpr", HornorSpr);
    a("BoxSpr", BoxSpr);
    a("headtopTex", headtopTex);
  }
  std::string pictureUrl;
  int rankindex = 0;
  engine::Ref<ScoringChallengePopup> ScoringChallengeView;
  // Routes the row's and the box's clicks and drags to the list view.
  void Start() override;
  void RefreshScoringChallengeCell(HornorRankInfo& entry, int place);
  void GetFriendsPic();
};

class ScoringChallengePopup : public engine::Component {
  ENGINE_COMPONENT(ScoringChallengePopup)

 public:
  engine::Ref<engine::GameObject> NonetTip;
  std::vector<engine::Ref<HornorRewardCell>> OtherRankCell;
  engine::Ref<HornorRewardCell> MeCell;
  engine::Ref<engine::ui::UILabel> timeLbl, currentWeek;
  engine::Ref<engine::GameObject> MyRankPos;
  engine::Ref<engine::ui::UIScrollView> scrollView;
  engine::Ref<engine::GameObject> Top_myRankTransformPar, Bottom_myRankTransformPar,
      myRankOldTransformPar;
  std::vector<engine::Ref<scoringReward>> rewardTable;
  engine::Ref<engine::GameObject> TipSpr, closetipcollider;
  engine::Ref<engine::ui::TweenScale> TipSprTween;
  engine::Ref<engine::ui::UIPanel> UIScorePanel;
  engine::Ref<engine::ui::UIScrollBar> bar;
  template <class A>
  void Fields(A& a) {
    a("rewardTable", rewardTable);
    a("TipSpr", TipSpr);
    a("TipSprTween", TipSprTween);
    a("closetipcollider", closetipcollider);
    a("UIScorePanel", UIScorePanel);
    a("bar", bar);
    a("scrollView", scrollView);
    a("Top_myRankTransformPar", Top_myRankTransformPar);
    a("Bottom_myRankTransformPar", Bottom_myRankTransformPar);
    a("myRankOldTransformPar", myRankOldTransformPar);
    a("NonetTip", NonetTip);
    a("OtherRankCell", OtherRankCell);
    a("MeCell", MeCell);
    a("timeLbl", timeLbl);
    a("currentWeek", currentWeek);
    a("MyRankPos", MyRankPos);
  }
  static ScoringChallengePopup* Instance();

  bool isShow = false;
  PullListResult result = PullListResult::None;
  float time = 10;
  bool IsLoaded = false;
  bool isdrag = false;
  engine::Vector3 clickposition;
  int RankIndex = 0;
  engine::Ref<engine::GameObject> clickBoxCell;

  void Awake() override;
  void Show();
  void Update() override;
  // The own row sits pinned at the top or bottom edge while its place is scrolled out of view.
  void LateUpdate() override;
  void FillTable();
  float oldMyLocalposY = 0;
  void ShowReward();
  // The reward tooltip: a click on a row's box opens it there with that place's band, a second
  // click on the same box closes it.
  void OnBoxClick(HornorRewardCell* cell);
  void OpenTip(const engine::Vector3& position);
  void FillTip();
  void CloseTip();
  // After a fill: the own row again, the list at its top, then a scroll towards the own row
  // while it is pinned at the bottom and the player has not dragged.
  void StartTopRoutine();
  // The time left in the season as shown.
  static std::string TimeLeftText();
  // "reward_icon0" + the box number of a place, or empty beyond place 20.
  static std::string BoxSprite(int place);
};

class ScoringChallengeScreen : public UIBaseScreen {
  ENGINE_COMPONENT(ScoringChallengeScreen)

 public:
  engine::Ref<ScoringChallengePopup> scoringChallengePopup;
  engine::Ref<engine::ui::UILabel> connectLbl;
  engine::Ref<engine::ui::UICollider> connectCollider;
  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("scoringChallengePopup", scoringChallengePopup);
    a("connectLbl", connectLbl);
    a("connectCollider", connectCollider);
  }
  static void Methods(engine::MethodTable<ScoringChallengeScreen>& m);

  void Init() override;
  void Show() override;
  void Hide() override;
  void OnChallengeClick();
  void onclickClose();
  void PlayToChangeMap();
  void OnConnectClick();
};

class HornorRewardPopup : public UIBaseScreen {
  ENGINE_COMPONENT(HornorRewardPopup)

 public:
  engine::Ref<engine::ui::UILabel> title, Scorelab, Ranktip, RankIndex;
  engine::Ref<engine::ui::UISprite> scoreIcon;
  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("title", title);
    a("Scorelab", Scorelab);
    a("Ranktip", Ranktip);
    a("RankIndex", RankIndex);
    a("scoreIcon", scoreIcon);
  }
  static void Methods(engine::MethodTable<HornorRewardPopup>& m);
  static int& showWhat();

  void Show() override;
  void GetHornorReward();
  // The band of a place: max <= place <= min.
  static const ScoringChallengeData::RankReward2* BandOf(
      const std::vector<ScoringChallengeData::RankReward2>& bands, int place);
};
