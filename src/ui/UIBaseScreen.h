#pragma once
// Base of every screen and popup. The navigation controller loads the template once, calls
// Init, and then only Show, TryHide, GainFocus and LooseFocus. A hide reports its end through
// the one-shot Closed callback, which runs at the very end of Hide (or NoSetActiveHide), after
// the exit animation or the reversed tween. Subclass overrides call the base operation.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIButtonColor.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UITweener.h"
#include "src/ui/UIAnimatorController.h"

class UIFooterHandler;
class CoinBoxSizer;

class UIBaseScreen : public engine::Component {
  ENGINE_COMPONENT(UIBaseScreen)

 public:
  // Template paths cloned as children by Init, in order.
  std::vector<std::string> dynamicallyLoadedElements;
  // Template path of the footer bar, cloned on the first Show; empty for none.
  std::string FooterPrefab;
  int selectedFooterButton = 0;
  engine::Ref<UIAnimatorController> animatorCtrl;
  engine::Ref<engine::ui::UITweener> tween;
  engine::Ref<engine::GameObject> Bottom_Banner;

  template <class A>
  void Fields(A& a) {
    a("dynamicallyLoadedElements", dynamicallyLoadedElements);
    a("FooterPrefab", FooterPrefab);
    a("selectedFooterButton", selectedFooterButton);
    a("animatorCtrl", animatorCtrl);
    a("tween", tween);
    a("Bottom_Banner", Bottom_Banner);
  }

  // Runtime state.
  std::vector<engine::Ref<engine::ui::UICollider>> colliders;
  std::vector<engine::Ref<engine::ui::UIButtonColor>> uiButtonColors;
  std::vector<bool> collidersActivate;
  engine::Ref<UIFooterHandler> _footerHandler;
  bool _footerInited = false;
  bool _hasSetCollidersFalse = false;
  // Runs once at the end of the next hide.
  std::function<void()> Closed;
  bool isActive() const { return isActive_; }

  virtual void GainFocus();
  virtual void TryHide();
  virtual void PrepareHide() {}
  virtual void Hide();
  virtual void NoSetActiveHide();
  virtual void Init();
  virtual void InitFooter();
  virtual void LooseFocus();
  virtual void Show();
  virtual void AfterShow() {}

  // Switches the screen's touch colliders off (remembering their states) or back on.
  void Collider(bool active);
  // Adds the currency bar ("Prefabs/DynamicLoad/CoinboxQuick") and sets it up.
  CoinBoxSizer* InitializeCoinbox(bool fundsEnabled, bool coinsEnabled, bool keysEnabled,
                                  bool updateAutomatically, bool enableAdd, bool SetIngmaeCoinbox);
  // A portrait display narrower than 9:16.
  static bool IsOutOfProportion();

 protected:
  // Runs Closed once; one set while it runs stays for the next hide.
  void RunClosed();

 private:
  void CancelPendingHide();
  std::string Key(const char* what) const;
  bool isActive_ = false;
  bool hiding_ = false;
};
