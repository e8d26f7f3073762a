#pragma once
// The chest opening popup "Box_Open". The chest kind comes from ShopManager::chestType: the
// run's chests at game over (Game), a bought, free or video chest from the preview, or another
// video chest from the result panel (Next). Each opening brings the model up; the player
// presses and releases it, the prize card is revealed and the currency bar counts it up; after
// the last one the result panel lists the prizes and the popup closes on its OK.
//
// Every prize is credited and saved before it is shown: a shop chest's prizes all at once,
// together with its price (PayChest, called by the preview right after the charge), a run
// chest's prize at its own opening.

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "src/profile/ChestsData.h"
#include "src/ui/FlyHelper.h"
#include "src/rewards/UIChestReward.h"
#include "src/ui/UIBaseScreen.h"

class CoinBoxSizer;

class OpenBoxPopup : public UIBaseScreen {
  ENGINE_COMPONENT(OpenBoxPopup)

 public:
  static constexpr const char* kPopupName = "Box_Open";

  engine::Ref<engine::ui::UILabel> titleDis, skipLbl, numberLbl, tapToCollectLabel;
  engine::Ref<engine::GameObject> boxParent;
  engine::Ref<engine::Animation> numberAnim;
  engine::Ref<engine::ui::UICollider> openButton, skipButton;
  engine::Ref<UIChestReward> uiChestReward;
  engine::Ref<UIFinishPanel> finishPanel;
  engine::Ref<engine::ParticleSystem> loopPs, appearPs, openPs, endPs;
  engine::Ref<Fly> fly;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleDis", titleDis);
    a("skipLbl", skipLbl);
    a("boxParent", boxParent);
    a("numberAnim", numberAnim);
    a("numberLbl", numberLbl);
    a("tapToCollectLabel", tapToCollectLabel);
    a("openButton", openButton);
    a("skipButton", skipButton);
    a("uiChestReward", uiChestReward);
    a("finishPanel", finishPanel);
    a("loopPs", loopPs);
    a("appearPs", appearPs);
    a("openPs", openPs);
    a("endPs", endPs);
    a("fly", fly);
  }
  static void Methods(engine::MethodTable<OpenBoxPopup>& m);

  std::vector<PrizeEntry> _priceEntries;
  ChestType _chestType = ChestType::None;
  const Chest* _currentChest = nullptr;
  int _openCount = 0;
  std::vector<int> _gameChestIndexs;
  PrizeEntry _currentEntry;
  engine::Ref<engine::GameObject> _currentChestBox;
  engine::Ref<engine::Animation> _chestBoxAnim;
  bool _isFingerPressed = false;
  bool _openHasStarted = false;
  engine::Ref<CoinBoxSizer> coinBoxSizer;
  // The prizes credited by this opening, in order.
  std::vector<PrizeEntry> _credited;

  // Rolls a chest, credits every prize and saves the profile; the next opening of that kind
  // shows these prizes instead of rolling again.
  static std::vector<PrizeEntry> PayChest(ChestType type);
  // Credits one prize (coins and keys here, the rest through its template); nothing for None.
  static void Payout(const PrizeEntry& prize, ChestType chestType);

  void Init() override;
  void Show() override;
  void GainFocus() override;
  void Update() override;

  void Next();
  void Claim();
  void OnPressed();
  void OnReleased();
  void Skip() {}
  // The result panel's OK.
  void OnOkClick();

  int openCount() const { return _openCount; }

 private:
  void Prepare();
  void OpeningStep();
  void Finish(bool closing);
  engine::Routine ChestAppearing();
  engine::Routine PrizeRoutine();
  engine::Routine CountUp(PrizeEntryType type, int amount);
  engine::Routine FadeLabel(engine::Ref<engine::ui::UILabel> label, float to, float seconds);
  int _revealed = 0;
  bool finished_ = false;
};
