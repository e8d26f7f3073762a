#pragma once
// The lottery wheel's spin button: free every 4 hours, otherwise up to 2 spins a UTC day by
// rewarded video (reward id 7), otherwise a fixed coin price. A granted spin raises
// OnButtonClick; what it cost is taken from the profile before.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "src/app/OrbisSdkListener.h"

class LotteryButtonHelp : public engine::Component {
  ENGINE_COMPONENT(LotteryButtonHelp)

 public:
  static constexpr int kRewardId = 7;

  engine::Ref<engine::ui::UISprite> fill;
  std::string freeFillSpriteName = "AX_greenBtn";
  std::string payFillSpriteName = "AX_yellowBtn";
  engine::Ref<engine::ui::UILabel> nextLbl, adLbl, timeLbl, usecoinAmound, freeLabel,
      freeVideoLabel;
  engine::Ref<engine::GameObject> nextFreeTimeGo, free, watchVideo, usePay;
  int amount = 300;
  engine::Ref<engine::ui::UITweener> tweenScale;

  template <class A>
  void Fields(A& a) {
    a("fill", fill);
    a("freeFillSpriteName", freeFillSpriteName);
    a("payFillSpriteName", payFillSpriteName);
    a("nextLbl", nextLbl);
    a("adLbl", adLbl);
    a("timeLbl", timeLbl);
    a("usecoinAmound", usecoinAmound);
    a("freeLabel", freeLabel);
    a("freeVideoLabel", freeVideoLabel);
    a("nextFreeTimeGo", nextFreeTimeGo);
    a("free", free);
    a("watchVideo", watchVideo);
    a("usePay", usePay);
    a("amount", amount);
    a("tweenScale", tweenScale);
  }
  static void Methods(engine::MethodTable<LotteryButtonHelp>& m) {
    m.Add("OnClick", &LotteryButtonHelp::OnClick);
  }

  // 2 free, 1 video, 0 coins.
  int type = 0;
  bool canShowRewardAd = false;
  bool isActive = false;
  engine::Event<> OnButtonClick;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Reload(bool unused = false);
  void OnClick();
  void RewardAdSuc(OrbisSdk::AdEventType type, int rewardId);

 private:
  void Granted();
  AdEventSubscription ads_;
};
