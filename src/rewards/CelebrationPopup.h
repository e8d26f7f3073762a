#pragma once
// The celebration screen "CelebrationPopup": reveals the profile's pending celebration rewards
// one after the other and pays each one during its reveal. A chest reward waits for the player
// to press its chest open; the prize grows out of it, its label fades in and coins count up. A
// character or helmet unlock shows its picture, a new best score the new-best view. At game over
// the prize can be doubled once by a video. A tap continues; the back key or the skip control
// fast-forwards the prize animation.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/CelebrationReward.h"
#include "src/ui/UIBaseScreen.h"

class SuperChestEffect;

class CelebrationPopupLabelTemplate;

class CelebrationPopup : public UIBaseScreen {
  ENGINE_COMPONENT(CelebrationPopup)

 public:
  static constexpr const char* kPopupName = "CelebrationPopup";
  static constexpr int kDoubleRewardId = 20;
  static const engine::Vector3 FIRST_SLOT_POSITION;
  static const engine::Vector3 OTHER_SLOT_OFFSET;

  // Template references. Templates are resource paths.
  engine::Ref<engine::GameObject> boxParent;
  std::string rewardLabelTemplate;
  engine::Ref<engine::ui::UICollider> openButton, continueButton, watchDoubleButton;
  std::vector<engine::Ref<engine::ui::UISprite>> watchSprites;
  std::string tapToStartLabelPrefab;
  engine::Ref<engine::GameObject> watchDoublePrefab;
  std::string chestPrefab, superChestPrefab, miniChestPrefab, superChestEffectPrefab;
  std::string rewardCoins, rewardKey, rewardPowerupHeadstart2000, rewardPowerupScoreBooster;
  engine::Ref<engine::ui::UISprite> GlowEffect;
  engine::Ref<engine::ui::UIPanel> _backgroundPanel;
  engine::Ref<engine::GameObject> stripePanel;
  std::string _NewHighScoreHandlerPrefab;
  engine::Ref<engine::ui::UILabel> doubleLabe, doubleScriptLabel;
  // The unlocked character's or helmet's picture, shown for unlocks.
  engine::Ref<engine::ui::UISprite> unlockPicture;

  // Placement values.
  engine::Vector3 _boxRotation{0, 250, 20}, _boxScale{6, 6, 6};
  engine::Vector3 _continueLabelPosition{0, -330, -5},
      _continueHighestscoreLabelPosition{0, -400, -5};
  engine::Vector3 _labelPosition{0, -110, -5}, _labelPositionUnlock{0, -160, -5};
  engine::Vector3 _outOfScreenPosition{0, -500, 0}, _rewardLocalPosition{0, 20, 0};
  engine::Vector3 _rewardStartScale{4, 4, 4}, _rewardStartRotation{0, -10.5f, 0};
  engine::Vector3 _rewardEndScale{10, 10, 10};

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("boxParent", boxParent);
    a("rewardLabelTemplate", rewardLabelTemplate);
    a("openButton", openButton);
    a("continueButton", continueButton);
    a("watchDoubleButton", watchDoubleButton);
    a("watchSprites", watchSprites);
    a("tapToStartLabelPrefab", tapToStartLabelPrefab);
    a("watchDoublePrefab", watchDoublePrefab);
    a("chestPrefab", chestPrefab);
    a("superChestPrefab", superChestPrefab);
    a("miniChestPrefab", miniChestPrefab);
    a("superChestEffectPrefab", superChestEffectPrefab);
    a("rewardCoins", rewardCoins);
    a("rewardKey", rewardKey);
    a("rewardPowerupHeadstart2000", rewardPowerupHeadstart2000);
    a("rewardPowerupScoreBooster", rewardPowerupScoreBooster);
    a("GlowEffect", GlowEffect);
    a("_backgroundPanel", _backgroundPanel);
    a("stripePanel", stripePanel);
    a("_NewHighScoreHandlerPrefab", _NewHighScoreHandlerPrefab);
    a("doubleLabe", doubleLabe);
    a("doubleScriptLabel", doubleScriptLabel);
    a("unlockPicture", unlockPicture);
    a("_boxRotation", _boxRotation);
    a("_boxScale", _boxScale);
    a("_continueLabelPosition", _continueLabelPosition);
    a("_continueHighestscoreLabelPosition", _continueHighestscoreLabelPosition);
    a("_labelPosition", _labelPosition);
    a("_labelPositionUnlock", _labelPositionUnlock);
    a("_outOfScreenPosition", _outOfScreenPosition);
    a("_rewardLocalPosition", _rewardLocalPosition);
    a("_rewardStartScale", _rewardStartScale);
    a("_rewardStartRotation", _rewardStartRotation);
    a("_rewardEndScale", _rewardEndScale);
  }
  static void Methods(engine::MethodTable<CelebrationPopup>& m);

  // State of the showing.
  std::vector<CelebrationReward> rewardsToUnlock;
  int _numberOfRewards = 0;
  int _currentReward = 0;
  bool anotherReward = true;
  std::vector<engine::Ref<engine::GameObject>> slots;
  std::vector<engine::Ref<engine::GameObject>> _celebrationRewardContainer;
  engine::Ref<engine::GameObject> _currentNewHighScoreHandler;
  engine::Ref<engine::GameObject> tapToStartGo;
  engine::Ref<engine::ui::UILabel> tapToStartLabel;
  engine::Ref<CelebrationPopupLabelTemplate> celPopLabelTemple;
  engine::Ref<engine::GameObject> prizeModel;
  // The super-chest glow of this showing (cloned from superChestEffectPrefab).
  engine::Ref<SuperChestEffect> _containerEffect;
  std::optional<CelebrationReward> canDoubleReward;
  bool _isFingerPressed = false;
  bool celebrationHasStarted = false;
  bool _maySetTimeScale = false;
  bool isWaitingForInput = false;
  bool skipWaitBackButtonPressed = false;
  bool stopIdleAnim = false;
  bool _stripeCoroutineRunning = false;
  float _timeScaleBeforeCelebrationPopup = 1;

  void Init() override;
  void Show() override;
  void Hide() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  void OnPressed();
  void OnReleased();
  void OnDoubleClick();
  void SkipNow();
  void StartOneStepUnlock() { OnReleased(); }
  void ONFBShare() {}
  // The continue area: continues while waiting for the tap, else fast-forwards.
  void OnContinueClick();

  // Credits one reward by its type (coins come from the count-up) and, unless it is the second
  // payment of a doubling, takes it out of the pending list; saved at once.
  static void PayReward(const CelebrationReward& reward, bool removeFromPending = true);
  // The closed chest of the reward being revealed, or null.
  engine::GameObject* CurrentChest() const;
  // Whether the double offer is made for this reward on the game-over screen.
  static bool IsDoubleOffered(const CelebrationReward& reward);
  // The count-up's length for this many coins.
  static float CoinCountUpDuration(int amount);

 private:
  void SetupShowing();
  void PrepareView(const CelebrationReward& reward);
  void SwitchSuperChestEffect(const CelebrationReward& reward);
  void FinishOpening();
  void MoveNextToFront();
  void SetOpenArea(bool on);
  void SetContinueArea(bool on);
  void ShowDoubleOffer(bool on);
  void SetGlow(float white);
  void ResetBackground();
  void DestroyShowing();
  void CreateLabel(const CelebrationReward& reward);
  void ShowUnlockPicture(const CelebrationReward& reward);
  void OnAdEvent(OrbisSdk::AdEventType type, int id);
  engine::GameObject* Clone(const std::string& path, engine::Transform* parent);
  void CloseSelf();

  engine::Routine Reveal(int index);
  engine::Routine CoinCountUp(int amount);
  engine::Routine Bob(engine::Ref<engine::GameObject> slot);
  engine::Routine MoveTo(engine::Ref<engine::GameObject> go, engine::Vector3 to, float seconds);
  engine::Routine ScaleTo(engine::Ref<engine::GameObject> go, engine::Vector3 to, float seconds);
  engine::Routine Turn(engine::Ref<engine::GameObject> go, engine::Vector3 by, float seconds);
  engine::Routine FadeLabel(engine::Ref<engine::ui::UILabel> l, float to, float seconds);
  engine::Routine FadePrizeLabel(float to, float seconds);
  engine::Routine FadeGlow(float to, float seconds);
  engine::Routine SlideToFront(int index);

  AdEventSubscription ads_;
  float glowWhite_ = 0;
};
