#pragma once
// The update popup "NewUpdatePopup": in its notice form it tells of a new version; in its
// reward form it shows the next two app-update rewards and its claim pays both once, moving
// the profile's rotation on.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "src/profile/UpdateRewardManager.h"
#include "src/ui/UIBaseScreen.h"

class NewUpdatePopup : public UIBaseScreen {
  ENGINE_COMPONENT(NewUpdatePopup)

 public:
  engine::Ref<engine::ui::UILabel> titleLbl, contentLbl, updateLbl, rewardLbl;
  // Each reward widget has a child sprite "Icon" and a child label "Amount".
  engine::Ref<engine::GameObject> uiReward1, uiReward2;
  engine::Ref<engine::GameObject> updateGo, getRewardGo;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("contentLbl", contentLbl);
    a("updateLbl", updateLbl);
    a("rewardLbl", rewardLbl);
    a("uiReward1", uiReward1);
    a("uiReward2", uiReward2);
    a("updateGo", updateGo);
    a("getRewardGo", getRewardGo);
  }
  static void Methods(engine::MethodTable<NewUpdatePopup>& m);

  // True: the update notice; false: the app-update reward.
  static bool& ShowUpdate();

  void Show() override;
  void OnUpdateClick() {}
  void OnGetRewardClick();
  void OnCloseClick();

  int index = 0;
  const UpdateReward* updateReward1 = nullptr;
  const UpdateReward* updateReward2 = nullptr;

 private:
  bool paid_ = false;
};
