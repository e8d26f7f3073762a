/*
 * Update drives one timer, mTime, through two kinds of wait: for an answer while isRequesting is
 * set, otherwise for the next request. Result ends the first kind early and lights the badge, and
 * the reward event from EmailLine puts it out again.
 */
#include "src/app/menu/EmailButton.h"

#include "engine/core/Time.h"
#include "src/app/menu/EmailLine.h"

ENGINE_DEFINE_COMPONENT(EmailButton)

void EmailButton::Awake() {
  if (engine::GameObject* t = tip.Get()) t->SetActive(false);
}

void EmailButton::OnEnable() {
  EmailLine::hasGottenReward().Remove(subscription_);
  engine::Ref<EmailButton> self(this);
  subscription_ = EmailLine::hasGottenReward().Add([self] {
    if (self) self->Refresh();
  });
}

void EmailButton::OnDisable() {
  EmailLine::hasGottenReward().Remove(subscription_);
  subscription_ = 0;
}

void EmailButton::Request() {
  isRequesting = true;
  mInterval = interval;
  mTime = 0;
  engine::Ref<EmailButton> self(this);
  EmailManager::Request([self](EmailManager::EmailState state) {
    if (self) self->Result(state);
  });
}

void EmailButton::Result(EmailManager::EmailState state) {
  isRequesting = false;
  if (state == EmailManager::EmailState::New)
    if (engine::GameObject* t = tip.Get()) t->SetActive(true);
  if (EmailManager::emailResult() == EmailManager::EmailState::Success &&
      EmailManager::multiEmailResult() == EmailManager::EmailState::MultiSuccess)
    mInterval = interval_large;
}

void EmailButton::Refresh() {
  if (engine::GameObject* t = tip.Get()) t->SetActive(false);
}

void EmailButton::Update() {
  float dt = engine::Time::DeltaTime();
  if (isRequesting) {
    // With the defaults, 60 s run out here and 10 s more below, which puts the second request
    // about 70 s after the first.
    if (mTime < timeOut) {
      mTime += dt;
      return;
    }
    mTime = 0;
    isRequesting = false;
  }
  if (mTime < mInterval) {
    mTime += dt;
    return;
  }
  mTime = 0;
  // RequestTimes is 0 and then 1 when a request goes out; from 2 on the timer still cycles but
  // sends nothing.
  if (EmailManager::multiEmailResult() != EmailManager::EmailState::MultiSuccess &&
      RequestTimes <= 1) {
    Request();
    ++RequestTimes;
  }
}
