#pragma once
// The lottery wheel popup "WheelSurfPopup": a wheel of prize slots, a pointer and one spin
// button. A spin draws a slot by weight, pays its prize into the profile and saves, turns the
// wheel to a stop inside that slot, then hands the prize to the reward service to be shown.
// The first two openings after a run starts (or after a game over) spin at once, uncharged.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/profile/Characters.h"
#include "src/profile/ChestsData.h"
#include "src/rewards/LotteryButtonHelp.h"
#include "src/rewards/WheelReward.h"
#include "src/rewards/WheelTurn.h"
#include "src/ui/UIBaseScreen.h"

// What one prize slot shows: its icon and its amount.
struct WheelSlotUI {
  engine::Ref<engine::ui::UISprite> icon;
  engine::Ref<engine::ui::UILabel> count;

  template <class A>
  void Fields(A& a) {
    a("icon", icon);
    a("count", count);
  }
};

ENGINE_ENUM(ScreenUI, int, FrontUI, GameOverUI)

class WheelSurfPopup : public UIBaseScreen {
  ENGINE_COMPONENT(WheelSurfPopup)

 public:
  static constexpr const char* kPopupName = "WheelSurfPopup";

  engine::Ref<engine::ui::UILabel> titleLbl, freeSpinLbl, spinLbl, coinLabel;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> wheel, pointer;
  bool willInitUI = true;
  std::vector<int> rewardDisplayWeights;
  std::vector<WheelReward> rewardItems_FrontUI;
  std::vector<WheelSlotUI> rewardUIs;
  float targetAngel = 1800;
  float targetVelocity = 720;
  float acc = 720, dec = 240;
  bool isClockWise = true;
  int pointerTargetAngel = 30;
  int pointerFrequency = 8;
  engine::Ref<LotteryButtonHelp> buttonHelp;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("freeSpinLbl", freeSpinLbl);
    a("spinLbl", spinLbl);
    a("coinLabel", coinLabel);
    a("mask", mask);
    a("wheel", wheel);
    a("pointer", pointer);
    a("willInitUI", willInitUI);
    a("rewardDisplayWeights", rewardDisplayWeights);
    a("rewardItems_FrontUI", rewardItems_FrontUI);
    a("rewardUIs", rewardUIs);
    a("targetAngel", targetAngel);
    a("targetVelocity", targetVelocity);
    a("acc", acc);
    a("dec", dec);
    a("isClockWise", isClockWise);
    a("pointerTargetAngel", pointerTargetAngel);
    a("pointerFrequency", pointerFrequency);
    a("buttonHelp", buttonHelp);
  }
  static void Methods(engine::MethodTable<WheelSurfPopup>& m) {
    m.Add("OnCloseClick", &WheelSurfPopup::OnCloseClick);
  }

  // State.
  std::vector<WheelReward> rewardItems_Selected;
  std::vector<float> probability;
  int total = 0;
  float pointerDeltaAngel = 0;
  int currentId = 0;
  engine::RandomSource randomGen;
  std::optional<PrizeEntryTemplate> peTemple{PrizeEntryTemplate{}};
  Characters::CharacterType OneSymbal = Characters::CharacterType::none;
  Characters::CharacterType FiveSymbal = Characters::CharacterType::none;
  static ScreenUI screenUI;

  void Awake() override;
  void Init() override;
  void Show() override;
  void Hide() override;
  void GainFocus() override;
  void Update() override;

  void OnStartRoll();
  void Roll();
  void RefreshUI();
  void SetSymbal();
  void SetGetSymbolTemplate();
  void PayReward();
  void GoTo(int slot);
  void OnEnd();
  void OnCloseClick();

  bool spinning() const { return turn_.running; }
  const wheel::Turn& turn() const { return turn_; }

 private:
  void ShowCoins();
  void SelectTable();
  void SetAngle(engine::GameObject* go, float z);
  wheel::Turn turn_;
  int buttonListener_ = 0;
  bool listening_ = false;
};
