/*
 * Drives one boost button from setup to click. Init ties it to a helper, a slot index and a boost
 * type and leaves it unclickable; ShowOffer then displays it and turns its collider on. A click
 * goes back to the helper as the index alone. Press and release just recolour the background, and
 * the "Release" coroutine does the fading.
 */
#include "src/ui/SlideinPowerupButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UICollider.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Game.h"
#include "src/ui/IngameWidgets.h"

ENGINE_DEFINE_COMPONENT(SlideinPowerupButton)

void SlideinPowerupButton::Init(SlideinPowerupHelper* helper, int i, PropType type) {
  _helper = helper;
  index = i;
  propType = type;
  hasInit = true;
  RefreshAmount();
  SetCollider(false);
  // Init may run again for another boost type; the id check keeps a single subscription, which
  // reads the current propType when called.
  if (amountId_ == 0)
    amountId_ = PlayerInfo::Instance().onPowerupAmountChanged.Add(
        engine::WhileAlive(this, [this] { RefreshAmount(); }));
}

void SlideinPowerupButton::OnDestroy() {
  // An id of 0 means not subscribed, so a button that never had Init removes nothing.
  if (amountId_ != 0) PlayerInfo::Instance().onPowerupAmountChanged.Remove(amountId_);
  amountId_ = 0;
}

void SlideinPowerupButton::RefreshAmount() {
  if (engine::ui::UILabel* l = _amount.Get())
    l->text = std::to_string(PlayerInfo::Instance().GetUpgradeAmount(propType));
}

void SlideinPowerupButton::ShowOffer(int count, int price) {
  gameObject()->SetActive(true);
  SetCollider(true);
  if (engine::ui::UISprite* bg = _background.Get()) bg->color = INACTIVE_BUTTON_BACKGROUND_COLOR();
  if (engine::ui::UILabel* l = _amount.Get()) {
    l->text = std::to_string(count);
    // A count of 3 shows "3" and hides the price block; a count of 0 does the reverse.
    l->gameObject()->SetActive(count >= 1);
  }
  if (engine::GameObject* b = Buyobj.Get()) b->SetActive(count == 0);
  if (engine::ui::UILabel* c = Coinamount.Get()) c->text = std::to_string(price);
}

void SlideinPowerupButton::SetCollider(bool on) {
  if (auto* c = GetComponent<engine::ui::UICollider>()) c->SetEnabled(on);
}

bool SlideinPowerupButton::ColliderOn() const {
  auto* c = GetComponent<engine::ui::UICollider>();
  return c && c->enabled();
}

void SlideinPowerupButton::Send() {
  // Set before the checks below, so the game notes the click even when no helper receives it.
  if (Game* g = Game::Instance()) g->wasButtonClicked = true;
  SlideinPowerupHelper* h = _helper.Get();
  if (!hasInit || !h) {
    engine::Log::Error(gameObject()->Name() + " was used without being initialized", this);
    return;
  }
  h->ButtonClicked(index);
}

void SlideinPowerupButton::OnPress(bool pressed) {
  UIButtonSender::OnPress(pressed);
  if (pressed)
    OnPressButton();
  else
    OnReleaseButton();
}

void SlideinPowerupButton::OnPressButton() {
  Game* g = Game::Instance();
  if (g && g->isPaused()) return;
  // A fade still running from the last release would otherwise overwrite the lit colour.
  StopCoroutine("Release");
  if (engine::ui::UISprite* bg = _background.Get()) bg->color = ACTIVE_BUTTON_BACKGROUND_COLOR();
}

void SlideinPowerupButton::OnReleaseButton() {
  Game* g = Game::Instance();
  if (g && g->isPaused()) return;
  StopCoroutine("Release");
  StartCoroutine("Release", Release());
}

engine::Routine SlideinPowerupButton::Release() {
  engine::ui::UISprite* bg = _background.Get();
  if (!bg) co_return;
  // The fade starts from the colour shown now, which may lie between lit and rest.
  engine::Color from = bg->color, to = INACTIVE_BUTTON_BACKGROUND_COLOR();
  float t = 0;
  while (t < 1) {
    // Twice the frame time makes the fade last half a second: frames of 0.05 s add 0.1 each. The
    // cap at 1 makes the last step land exactly on the rest colour.
    t = std::min(1.0f, t + 2 * engine::Time::DeltaTime());
    // Fetched again each frame, because the sprite may go away while the coroutine waits.
    if (engine::ui::UISprite* b = _background.Get())
      b->color = engine::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                               from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t);
    if (t < 1) co_await engine::NextFrame();
  }
}

void SlideinPowerupButton::OnDisable() {
  // A button disabled while lit takes its rest colour at once, without a fade.
  if (engine::ui::UISprite* bg = _background.Get()) bg->color = INACTIVE_BUTTON_BACKGROUND_COLOR();
}
