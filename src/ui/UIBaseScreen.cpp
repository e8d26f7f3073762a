/*
 * Carries a screen from loading to closing. Init clones the extra elements and records the
 * colliders, Show starts the entrance, and TryHide starts an exit that ends in Hide. The exit runs
 * through the animator controller if there is one, else through the reversed tween, else at once.
 * The hiding_ flag spans the time from TryHide to Hide, so that a Show in between can call the
 * hide off.
 */
#include "src/ui/UIBaseScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/UIAnchor.h"
#include "src/ui/CoinBoxSizer.h"
#include "src/ui/UIFooterHandler.h"

ENGINE_DEFINE_COMPONENT(UIBaseScreen)

using engine::Ref;
using engine::ui::UIButtonColor;
using engine::ui::UICollider;

namespace {
// Colliders on the object and on the descendants that are switched on themselves.
void CollectColliders(engine::Transform* t, std::vector<UICollider*>& out) {
  for (UICollider* c : t->gameObject()->GetComponents<UICollider>()) out.push_back(c);
  for (engine::Transform* child : t->Children())
    if (child->gameObject()->ActiveSelf()) CollectColliders(child, out);
}
}  // namespace

std::string UIBaseScreen::Key(const char* what) const {
  // The same screen and word give the same text, such as Hide@42 for instance 42, so
  // CancelPendingHide can remove just the callback that TryHide added.
  return std::string(what) + "@" + std::to_string(InstanceId());
}

void UIBaseScreen::RunClosed() {
  auto fn = std::move(Closed);
  // A moved-from std::function has no specified value, so it is emptied by hand, and before the
  // call, to keep a callback set during it.
  Closed = nullptr;
  if (fn) fn();
}

void UIBaseScreen::GainFocus() {
  Collider(true);
}

void UIBaseScreen::LooseFocus() {
  Collider(false);
}

void UIBaseScreen::Collider(bool active) {
  // The three lists run in parallel: index i is one collider, its button colour and its remembered
  // state.
  for (size_t i = 0; i < colliders.size(); ++i) {
    UICollider* c = colliders[i].Get();
    if (!c) continue;
    if (active) {
      // Restores the remembered state instead of plain true, so a collider that was off before
      // stays off.
      c->SetEnabled(collidersActivate[i]);
      if (UIButtonColor* b = i < uiButtonColors.size() ? uiButtonColors[i].Get() : nullptr;
          b && collidersActivate[i])
        b->SetState(UIButtonColor::State::Normal, true);
    } else if (!_hasSetCollidersFalse) {
      // Saved on the first switch-off only. LooseFocus followed by TryHide switches off twice, and
      // a second save would record every collider as disabled, leaving the screen dead to taps
      // when shown again.
      collidersActivate[i] = c->enabled();
      c->SetEnabled(false);
    }
  }
  _hasSetCollidersFalse = !active;
}

void UIBaseScreen::Init() {
  // Cloned before the search below, so that the colliders of these elements are recorded too.
  for (const std::string& path : dynamicallyLoadedElements) {
    if (!engine::Resources::Instantiate(path, transform()))
      engine::Log::Error("Screen element '" + path + "' could not be loaded", this);
  }
  std::vector<UICollider*> found;
  CollectColliders(transform(), found);
  colliders.clear();
  uiButtonColors.clear();
  collidersActivate.clear();
  for (UICollider* c : found) {
    colliders.emplace_back(c);
    // A collider without a button colour still adds an empty entry, which keeps the indexes of the
    // lists aligned.
    uiButtonColors.emplace_back(c->GetComponent<UIButtonColor>());
    collidersActivate.push_back(c->enabled());
  }
  _hasSetCollidersFalse = false;
}

void UIBaseScreen::Show() {
  // Must come first: the end of a hide still playing would otherwise switch off the screen that is
  // being shown.
  CancelPendingHide();
  Collider(true);
  gameObject()->SetActive(true);
  isActive_ = true;
  // The callbacks run after this method returns, so they hold a Ref and do nothing once the screen
  // is destroyed.
  Ref<UIBaseScreen> self(this);
  if (UIAnimatorController* ctrl = animatorCtrl.Get()) {
    ctrl->OnEnter(
        [self] {
          if (self) self->AfterShow();
        },
        [self] {
          if (self) self->PrepareHide();
        },
        [self] {
          if (self) self->Hide();
        });
  }
  if (engine::ui::UITweener* t = tween.Get()) {
    t->onFinished.Add(
        [self] {
          if (self) self->AfterShow();
        },
        true, Key("AfterShow"));
    t->PlayForward();
  }
  if (!_footerInited) {
    InitFooter();
    // Set even if the footer failed to load, so the load is tried once and not on every Show.
    _footerInited = true;
  }
}

void UIBaseScreen::CancelPendingHide() {
  // Shown again while its hide was still playing: the hide is called off.
  if (!hiding_) return;
  hiding_ = false;
  if (engine::ui::UITweener* t = tween.Get()) t->onFinished.Remove(Key("Hide"));
  if (UIAnimatorController* ctrl = animatorCtrl.Get()) {
    if (engine::Animator* a = ctrl->self.Get()) {
      // A trigger not yet used up would send the restarted state machine straight to its exit
      // state.
      a->ResetTrigger("trigger");
      a->SetEnabled(false);  // starts over in its enter state
    }
  }
}

void UIBaseScreen::TryHide() {
  Collider(false);
  hiding_ = true;
  if (UIAnimatorController* ctrl = animatorCtrl.Get()) {
    // True means that the exit hooks set by Show will call PrepareHide and Hide later; on false
    // nothing will, so both are called here.
    if (ctrl->OnExit()) return;
    PrepareHide();
    Hide();
    return;
  }
  if (engine::ui::UITweener* t = tween.Get()) {
    // The tween has no threshold hook, so PrepareHide runs before the reverse starts, and only
    // Hide waits for its end.
    PrepareHide();
    Ref<UIBaseScreen> self(this);
    t->onFinished.Add(
        [self] {
          if (self) self->Hide();
        },
        true, Key("Hide"));
    t->PlayReverse();
    return;
  }
  PrepareHide();
  Hide();
}

void UIBaseScreen::Hide() {
  hiding_ = false;
  gameObject()->SetActive(false);
  isActive_ = false;
  // Last, after the flags are settled, because the callback may show this screen again.
  RunClosed();
}

// Ends the hide as Hide does, Closed included, but leaves the object active.
void UIBaseScreen::NoSetActiveHide() {
  hiding_ = false;
  isActive_ = false;
  RunClosed();
}

void UIBaseScreen::InitFooter() {
  if (FooterPrefab.empty()) return;
  engine::GameObject* footer = engine::Resources::Instantiate(FooterPrefab, transform());
  if (!footer) {
    engine::Log::Error("Footer '" + FooterPrefab + "' could not be loaded", this);
    return;
  }
  UIFooterHandler* handler = footer->GetComponentInChildren<UIFooterHandler>(true);
  _footerHandler = handler;
  if (handler) handler->OnButtonClick(selectedFooterButton);
  if (auto* anchor = footer->GetComponent<engine::ui::UIAnchor>()) {
    anchor->pixelOffset.y = 0;
    anchor->ResetAnchor();
  }
}

CoinBoxSizer* UIBaseScreen::InitializeCoinbox(bool fundsEnabled, bool coinsEnabled,
                                              bool keysEnabled, bool updateAutomatically,
                                              bool enableAdd, bool SetIngmaeCoinbox) {
  engine::GameObject* box =
      engine::Resources::Instantiate("Prefabs/DynamicLoad/CoinboxQuick", transform());
  if (!box) {
    engine::Log::Error("The currency bar template could not be loaded", this);
    return nullptr;
  }
  CoinBoxSizer* sizer = box->GetComponentInChildren<CoinBoxSizer>(true);
  if (!sizer) {
    engine::Log::Error("The currency bar has no CoinBoxSizer", this);
    return nullptr;
  }
  sizer->Init(fundsEnabled, coinsEnabled, keysEnabled, updateAutomatically, enableAdd);
  // The banner height, which is 0 in every layout here.
  float offset = SetIngmaeCoinbox ? 0.0f : 0.0f;
  for (auto* anchor : box->GetComponentsInChildren<engine::ui::UIAnchor>(true)) {
    anchor->pixelOffset.y = offset;
    anchor->ResetAnchor();
  }
  return sizer;
}

bool UIBaseScreen::IsOutOfProportion() {
  float w = static_cast<float>(engine::Screen::Width());
  float h = static_cast<float>(engine::Screen::Height());
  // 1080 by 2340 gives about 2.17 against 1.78 and counts; 1080 by 1920 is exactly 16:9 and does
  // not. The width test also avoids a division by zero.
  return w > 0 && h / w > 16.0f / 9.0f;
}
