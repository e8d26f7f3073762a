#pragma once
// The helmet screen's select, buy and try button: select an owned helmet, buy a locked one
// with coins or keys (one purchase open at a time), or try it for one run by video (reward id
// 13).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/Helmets.h"
#include "src/profile/PurchaseHandler.h"

class HelmetSelectButton : public engine::Component, public IPurchaseHandler {
  ENGINE_COMPONENT(HelmetSelectButton)

 public:
  ENGINE_NESTED_ENUM(ButtonStates, int, buy, select, level)

  engine::Ref<engine::ui::UILabel> watchLbl, tryLbl, buypriceSprite, selectLabel, levelLabel;
  engine::Ref<engine::ui::UISprite> fillSprite, buycoinSprite, buykeySprite;
  engine::Ref<engine::GameObject> buyGo, select, level, tryGo;
  std::string greenBtnSpriteName = "AX_greenBtn", blueBtnSpriteName = "AX_blueBtn",
              grayBtnSpriteName = "AX_grayBtn";
  std::vector<engine::Ref<engine::ui::UISprite>> freeTrySprs;
  engine::Color selectOutlineColor{0.18f, 0.42f, 0.12f, 1}, selectedOutlineColor{0.12f, 0.25f, 0.42f, 1};

  template <class A>
  void Fields(A& a) {
    a("watchLbl", watchLbl);
    a("tryLbl", tryLbl);
    a("buypriceSprite", buypriceSprite);
    a("selectLabel", selectLabel);
    a("levelLabel", levelLabel);
    a("fillSprite", fillSprite);
    a("buycoinSprite", buycoinSprite);
    a("buykeySprite", buykeySprite);
    a("buyGo", buyGo);
    a("select", select);
    a("level", level);
    a("tryGo", tryGo);
    a("greenBtnSpriteName", greenBtnSpriteName);
    a("blueBtnSpriteName", blueBtnSpriteName);
    a("grayBtnSpriteName", grayBtnSpriteName);
    a("freeTrySprs", freeTrySprs);
    a("selectOutlineColor", selectOutlineColor);
    a("selectedOutlineColor", selectedOutlineColor);
  }
  static void Methods(engine::MethodTable<HelmetSelectButton>& m) {
    m.Add("OnClick", &HelmetSelectButton::OnClick);
    m.Add("OnTry", &HelmetSelectButton::OnTry);
    m.Add("OnTryVideo", &HelmetSelectButton::OnTryVideo);
  }

  Helmets::HelmType currentHelmtype = Helmets::HelmType::normal;
  bool helmunlocked = false;
  Helmets::UnlockType unlocktype = Helmets::UnlockType::alwaysUnlocked;
  int price = 0;
  ButtonStates activeState = ButtonStates::select;
  bool isInited = false;
  int selectInt = -1;
  bool _purchaseInProgress = false;
  engine::Color tryLblColor = engine::Color::White();
  // The helmet in use before a try run, put back when that run ends.
  static std::optional<Helmets::HelmType> helmetBeforeTry;

  void OnEnable() override;
  void OnDisable() override;
  void InitButton();
  void UpdateSelectState(Helmets::HelmType type);
  void OnClick();
  void OnTry() {}
  // The try button's binding: asks the rewarded-video entry for the try video (reward id 13).
  void OnTryVideo();
  void PurchaseSuccessful() override;
  void PurchaseFailure() override;
  void OnFreeReward(OrbisSdk::AdEventType type, int id, const std::string& tag);
  // Puts back the helmet in use before a try run (nothing without one).
  static void EndHelmetTry();

 private:
  void SetState(ButtonStates s);
  void SelectLook();
  void UpdateTryButton();
  AdEventSubscription ad_;
};
