#pragma once
// The claim and double-coins panel of the game-over screen. The run's coins reach the profile
// once per run, whether the player claims them, watches the double-coins video, or both; the
// video adds a bonus of the run's coins clamped to 500 .. 3000 through the reward service.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class GameOverScreen;

class GameOverNewUI : public engine::Component {
  ENGINE_COMPONENT(GameOverNewUI)

 public:
  static constexpr int kDoubleCoinsRewardId = 4;
  static constexpr int kMinBonus = 500;
  static constexpr int kMaxBonus = 3000;

  engine::Ref<engine::GameObject> claimGo, doubleViewGo, downGo;
  engine::Ref<engine::Animation> anim;       // the slide-in of downGo
  engine::Ref<engine::Animation> foot_anim;  // the foot bar, clip "GameOverScreen_FootUp"
  float footY = 260;
  engine::Ref<engine::ui::UISprite> closeSpr;
  engine::Ref<engine::ui::UICollider> collider_claim;
  engine::Ref<engine::ui::UILabel> nothankslab, doublecoinlab;
  engine::Ref<GameOverScreen> gameOverScreen;

  template <class A>
  void Fields(A& a) {
    a("claimGo", claimGo);
    a("doubleViewGo", doubleViewGo);
    a("downGo", downGo);
    a("anim", anim);
    a("foot_anim", foot_anim);
    a("footY", footY);
    a("closeSpr", closeSpr);
    a("collider_claim", collider_claim);
    a("nothankslab", nothankslab);
    a("doublecoinlab", doublecoinlab);
    a("gameOverScreen", gameOverScreen);
  }
  static void Methods(engine::MethodTable<GameOverNewUI>& m);

  bool isAfterDoubleClick = false;

  static int ClampBonus(int coins);

  void Init(GameOverScreen* owner);
  void Show();
  void Hide();
  void ShowDownGo(int coins);
  void AfterDoubleCoins(int coins);
  void ShowClose();
  void HideDown();
  void HideDownNoLotteryGo();
  void PlayFootAnim();
  void LotteryReward() {}
  void InitShowLotteryGo() {}
  void freshLotteryGo() {}

  // The answer of a finished video with the double-coins id.
  void OnDoubleVideoFinished();
  void OnClaimClick();
  void OnDoubleClick();

  void Update() override;

 private:
  void RefreshVideoLook();
  engine::Vector3 footOrigin_;
  bool footOriginKnown_ = false;
  bool doubled_ = false;  // this run's coins were doubled by the video
};
