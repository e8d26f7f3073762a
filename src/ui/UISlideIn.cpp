/*
 * Runs a banner's show cycle with two flags and two timers. SlideIn starts the first countdown,
 * Update ends it by calling SlideOut, and SlideOut starts the second. When that one ends,
 * ReadyForNewMessage hides the banner and tells the controller, which may open the next notice.
 */
#include "src/ui/UISlideIn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/SpringPosition.h"
#include "src/ui/UISliderInController.h"

ENGINE_DEFINE_COMPONENT(UISlideIn)
ENGINE_DEFINE_COMPONENT(UISlideInErrorMessage)
ENGINE_DEFINE_COMPONENT(UISlideInTaskHelper)
ENGINE_DEFINE_COMPONENT(UISlideInTaskSetHelper)
ENGINE_DEFINE_COMPONENT(UISlideInTopRunTip)
ENGINE_DEFINE_COMPONENT(UISlideInUnlock)

void UISlideIn::Start() {
  transform()->SetLocalPosition(posOff);
  gameObject()->SetActive(false);
}

void UISlideIn::SlideIn(std::function<void()> callback) {
  callback_ = std::move(callback);
  auto* sp = engine::ui::SpringPosition::Begin(gameObject(), posOn, 10);
  sp->ignoreTimeScale = true;
  _slideOutTimer = 1.5f;
  _readyForNextTimer = 0.5f;
  _triggerSlideOut = true;
}

void UISlideIn::SlideOut() {
  auto* sp = engine::ui::SpringPosition::Begin(gameObject(), posOff, 10);
  sp->ignoreTimeScale = true;
  _triggerReadyForNext = true;
}

void UISlideIn::Update() {
  if (!_triggerSlideOut && !_triggerReadyForNext) return;
  // A long hitch counts as 1 s at most, so one frame cannot use up the 1.5 s stay: after a 5 s
  // stall 0.5 s is still left.
  float dt = std::min(engine::Time::UnscaledDeltaTime(), 1.0f);
  if (_triggerSlideOut) {
    _slideOutTimer -= dt;
    if (_slideOutTimer <= 0) {
      _triggerSlideOut = false;
      SlideOut();
    }
  }
  if (_triggerReadyForNext) {
    _readyForNextTimer -= dt;
    if (_readyForNextTimer <= 0) {
      _triggerReadyForNext = false;
      ReadyForNewMessage();
    }
  }
}

void UISlideIn::ReadyForNewMessage() {
  // Hiding comes first because ReadyForNextSlide can switch this same banner on again at once, and
  // hiding it afterwards would blank the new notice.
  gameObject()->SetActive(false);
  if (auto cb = std::move(callback_)) cb();
  callback_ = nullptr;
  if (UISliderInController* c = UISliderInController::Instance()) c->ReadyForNextSlide();
}
