#pragma once
// "FreeRolePopup": the keys character offered for rewarded videos. Each finished video (reward
// id 0) uncovers one random piece of twelve; six videos a day; with all twelve the character is
// collected, its keys flying into the currency bar.

#include <vector>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/app/OrbisSdkListener.h"
#include "src/rewards/SetUISpriteToGray.h"
#include "src/ui/CoinBoxSizer.h"
#include "src/ui/UIBaseScreen.h"

class FreeRolePopup : public UIBaseScreen {
  ENGINE_COMPONENT(FreeRolePopup)

 public:
  static constexpr int kPieces = 12;
  static constexpr int kDailyVideos = 6;

  engine::Ref<engine::ui::UILabel> progress, remainTimeLbl, skill1, skill2;
  engine::Ref<engine::GameObject> collectet, remainGo;
  engine::Ref<engine::ui::UISprite> fillSpr, freeSpr;
  engine::Ref<engine::GameObject> btn_collider;
  std::vector<engine::Ref<SetUISpriteToGray>> puzzles;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("progress", progress);
    a("remainTimeLbl", remainTimeLbl);
    a("skill1", skill1);
    a("skill2", skill2);
    a("collectet", collectet);
    a("remainGo", remainGo);
    a("fillSpr", fillSpr);
    a("freeSpr", freeSpr);
    a("btn_collider", btn_collider);
    a("puzzles", puzzles);
  }
  static void Methods(engine::MethodTable<FreeRolePopup>& m);

  int amounttimes = 0;
  bool hasRewardAd = false;
  engine::Ref<CoinBoxSizer> coinBoxSizer;

  // One finished video: both counts go up and a random covered piece is uncovered (its index,
  // -1 when none was left).
  static int CountVideo();
  // The video button is off after six videos today or once all pieces are in.
  static bool VideoButtonOff();

  void Init() override;
  void Show() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFreeViewClick();
  void CollectRole();
  void OnCloseClick();
  void RefreshLabels();
  void RefreshPieces();

 private:
  AdEventSubscription ad_;
};
