#pragma once
// The owned helmets' count: a rise counts up one by one, each step with a flash and a
// floating "+1".

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class UIHelmetUpdateLabel : public engine::Component {
  ENGINE_COMPONENT(UIHelmetUpdateLabel)

 public:
  engine::Ref<engine::ui::UILabel> amountLabel;
  engine::Ref<engine::ui::UISprite> blinkSprite;
  engine::Ref<engine::GameObject> scrollingLabelPrefab;
  template <class A>
  void Fields(A& a) {
    a("amountLabel", amountLabel);
    a("blinkSprite", blinkSprite);
    a("scrollingLabelPrefab", scrollingLabelPrefab);
  }

  static constexpr engine::Vector3 SCROLL_TEXT_STARTOFFSET{0, -20, 0};
  static constexpr engine::Vector3 SCROLL_TEXT_ENDOFFSET{0, 20, 0};

  int _lastAmountSet = -1;
  bool _countUpCoroutineRunning = false;

  void OnEnable() override;
  void OnDisable() override;
  // The profile's helmet count changed.
  void OnAmountChanged();

 private:
  engine::Routine CountUp();
  void Write(int n);
  uint64_t amountId_ = 0;
};
