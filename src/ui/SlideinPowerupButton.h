#pragma once
// One run-start boost button: its owned count, or the price when it must be bought. A click
// asks the boost helper; pressing lights the background and releasing fades it back.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "src/common/PropType.h"
#include "src/ui/UIButtons.h"

class SlideinPowerupHelper;

class SlideinPowerupButton : public UIButtonSender {
  ENGINE_COMPONENT(SlideinPowerupButton)

 public:
  engine::Ref<engine::GameObject> _model;
  engine::Ref<engine::ui::UISprite> _background;
  engine::Ref<engine::ui::UILabel> _amount;
  engine::Ref<engine::GameObject> Buyobj;
  engine::Ref<engine::ui::UILabel> Coinamount;
  engine::Ref<engine::ui::UITable> uitable;
  template <class A>
  void Fields(A& a) {
    UIButtonSender::Fields(a);
    a("_model", _model);
    a("_background", _background);
    a("_amount", _amount);
    a("Buyobj", Buyobj);
    a("Coinamount", Coinamount);
    a("uitable", uitable);
  }
  static void Methods(engine::MethodTable<SlideinPowerupButton>& m) {
    m.Add("OnPressButton", &SlideinPowerupButton::OnPressButton);
    m.Add("OnReleaseButton", &SlideinPowerupButton::OnReleaseButton);
  }

  static engine::Color INACTIVE_BUTTON_BACKGROUND_COLOR() { return {0, 0, 0, 128 / 255.0f}; }
  static engine::Color ACTIVE_BUTTON_BACKGROUND_COLOR() {
    return {253 / 255.0f, 225 / 255.0f, 15 / 255.0f, 229 / 255.0f};
  }

  int index = 0;
  PropType propType = PropType::_notset;
  engine::Ref<SlideinPowerupHelper> _helper;
  bool hasInit = false;

  void Init(SlideinPowerupHelper* helper, int i, PropType type);
  // The owned count on its label.
  void RefreshAmount();
  // Shown with the owned count (count >= 1) or the price block (count 0).
  void ShowOffer(int count, int price);
  void SetCollider(bool on);
  bool ColliderOn() const;

  void Send() override;
  void OnPress(bool pressed) override;
  void OnPressButton();
  void OnReleaseButton();
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Release();
  uint64_t amountId_ = 0;
};
