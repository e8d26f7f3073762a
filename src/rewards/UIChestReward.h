#pragma once
// The chest result cards: one prize card (UIChestReward) revealed at each opening, the result
// panel (UIFinishPanel) laying the prizes out together with an OK button and, for a run's
// chest, another chest for a video, and the small prize-kind card of the chest preview
// (UICard).

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/ChestsData.h"

class OpenBoxPopup;

class UIChestReward : public engine::Component {
  ENGINE_COMPONENT(UIChestReward)

 public:
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::ui::UISprite> iconSpr, iconSpr_prop;
  engine::Ref<engine::ui::UILabel> numberLbl, descripeLbl, numberLbl_prop, progressLbl,
      symbal_name, symbal_discription;
  engine::Ref<engine::GameObject> sliderGo;
  engine::Ref<engine::ui::UIProgressBar> slider;
  engine::Ref<engine::GameObject> Propreward, Skinsreward;
  bool IsGameoverChest = false;

  template <class A>
  void Fields(A& a) {
    a("anim", anim);
    a("iconSpr", iconSpr);
    a("iconSpr_prop", iconSpr_prop);
    a("numberLbl", numberLbl);
    a("descripeLbl", descripeLbl);
    a("numberLbl_prop", numberLbl_prop);
    a("progressLbl", progressLbl);
    a("symbal_name", symbal_name);
    a("symbal_discription", symbal_discription);
    a("sliderGo", sliderGo);
    a("slider", slider);
    a("Propreward", Propreward);
    a("Skinsreward", Skinsreward);
    a("IsGameoverChest", IsGameoverChest);
  }

  const PrizeEntryTemplate* _template = nullptr;
  int _have = 0;
  float _total = 0;

  void Show(PrizeEntryType type, int amount);
  // Symbol cards only (false otherwise): the progress bar from the tokens held.
  bool InitProgress(bool counting);
  void RefreshProgress(int amount);
  // Length of the "Appear" clip in seconds, 0 without one.
  float Appear();
  void Stop();
};

class UIFinishPanel : public engine::Component {
  ENGINE_COMPONENT(UIFinishPanel)

 public:
  engine::Ref<engine::ui::UILabel> okLbl, freeViewLbl;
  std::vector<engine::Ref<UIChestReward>> uiChestRewards;
  std::vector<engine::Ref<engine::GameObject>> points;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::GameObject> okTrans, freeTrans;

  template <class A>
  void Fields(A& a) {
    a("okLbl", okLbl);
    a("freeViewLbl", freeViewLbl);
    a("uiChestRewards", uiChestRewards);
    a("points", points);
    a("anim", anim);
    a("okTrans", okTrans);
    a("freeTrans", freeTrans);
  }
  static void Methods(engine::MethodTable<UIFinishPanel>& m) {
    m.Add("OnFreeViewClick", &UIFinishPanel::OnFreeViewClick);
  }

  engine::Vector3 localPosition;
  OpenBoxPopup* boxPopup = nullptr;

  // The point index of card k among n entries.
  static int PointOf(int k, int n);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Hide();
  void InitUIChestRewards(const std::vector<PrizeEntry>& entries);
  void Show(OpenBoxPopup* popup);
  void OnFreeViewClick();
  void OnFreeReward(OrbisSdk::AdEventType type, int rewardId);

 private:
  bool remembered_ = false;
  AdEventSubscription ads_;
};

class UICard : public engine::Component {
  ENGINE_COMPONENT(UICard)

 public:
  engine::Ref<engine::ui::UISprite> bg, icon;
  template <class A>
  void Fields(A& a) {
    a("bg", bg);
    a("icon", icon);
  }
  void Set(const std::string& bgName, const std::string& iconName);
};
