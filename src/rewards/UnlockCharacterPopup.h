#pragma once
// The short unlock celebration "UnlockCharacterPopup": shows each pending character or helmet
// unlock in queue order with its 3D model and an unlock text; a tap shows the next or closes.
// Rewards of other origins stay pending for the celebration screen.

#include <string>
#include <vector>

#include "engine/ui/UILabel.h"
#include "src/profile/CelebrationReward.h"
#include "src/ui/UIBaseScreen.h"

class UnlockCharacterPopup : public UIBaseScreen {
  ENGINE_COMPONENT(UnlockCharacterPopup)

 public:
  engine::Ref<engine::ui::UILabel> bigLabel, tapclick;
  std::string sound = "Sounds/Hr_unlock";

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("bigLabel", bigLabel);
    a("tapclick", tapclick);
    a("sound", sound);
  }
  static void Methods(engine::MethodTable<UnlockCharacterPopup>& m) {
    m.Add("UnLockCharacter", &UnlockCharacterPopup::UnLockCharacter);
  }

  std::vector<CelebrationReward> rewardsToUnlock;

  // The pending character and helmet unlocks, in queue order.
  static std::vector<CelebrationReward> PendingUnlocks();
  // The unlock text of one reward.
  static std::string UnlockText(const CelebrationReward& reward);

  void Init() override;
  void Show() override;
  void UnLockCharacter();

 private:
  void ShowUnlock(const CelebrationReward& reward);
  void Close();
};
