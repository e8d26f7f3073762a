/*
 * Sets up the menu's badge tests on waking, keeps the push texts, and answers from PlayerInfo
 * whether there is something to tell the player. The texts and the current controller are static
 * and shared by the whole process, while the rotation index and the day's pushed mark are kept in
 * engine::Prefs.
 */
#include "src/app/menu/NotificationController.h"

#include "engine/core/Prefs.h"
#include "src/app/NotificationsObserver.h"
#include "src/profile/PlayerInfo.h"

ENGINE_DEFINE_COMPONENT(NotificationController)

namespace {
NotificationController*& Current() {
  static NotificationController* c = nullptr;
  return c;
}
}  // namespace

NotificationController* NotificationController::Instance() {
  return Current();
}

std::array<std::string, NotificationController::kPushTexts>&
NotificationController::PushIosMessage() {
  static std::array<std::string, kPushTexts> texts;
  return texts;
}

void NotificationController::Awake() {
  // The first controller keeps the place; a second one still registers the tests and refills the
  // texts.
  if (!Current()) Current() = this;
  RegisterBadgeTests();
  SetIosPushMessage();
}

void NotificationController::OnDestroy() {
  // Only the holder clears the pointer, so destroying a second controller leaves the first one
  // reachable.
  if (Current() == this) Current() = nullptr;
}

void NotificationController::RegisterBadgeTests() {
  NotificationsObserver& o = NotificationsObserver::Instance();
  o.RegisterUpdateNotificationValue(NotificationType::AchiementFinished,
                                    [] { return PlayerInfo::Instance().GetAllAchievementAward(); });
  o.RegisterUpdateNotificationValue(NotificationType::CharacterCanUnlock, &CanShowCharacterTip);
  o.RegisterUpdateNotificationValue(NotificationType::TopRunUp, &TopRunHasUp);
}

bool NotificationController::CanShowCharacterTip() {
  PlayerInfo& p = PlayerInfo::Instance();
  // A power-up that can be raised lights the character badge too, even with no character to
  // unlock.
  return p.CanUnlockCharacter() || p.CanIncreasePowerup() > 0;
}

void NotificationController::SetIosPushMessage() {
  PushIosMessage() = {
      "Don't forget to collect your daily gift package!",
      "Wakey~wakey~Treasure Box Opened!let us open it together!",
      "limited Zorvan back for 24 hours!",
      "Hey,Relaxing time now.",
      "Let us help you to have an energetic day:)",
      "Sign in now to receive daily rewards.",
      "Come and have a good time.",
      "Enjoy the joy of your fingertips anywhere.",
      "Collect enough items and they will help you get rewards~",
      "let's get to the top of the leaderboard!",
      "Daily event has begun.",
      "There is a mysterious reward today! Come experience it:)",
      "Have fun and have a leisure time together.",
      "What are you waiting for? Play now, Get more rewards!",
  };
}

std::string NotificationController::GetPushMessage() {
  // For a stored -3 the remainder is -3, adding 14 gives 11, and text 11 is picked; a stored 14
  // wraps to 0.
  int stored = engine::Prefs::GetInt("CurPushID", 0);
  // A damaged negative index still picks a text in range.
  int i = ((stored % kPushTexts) + kPushTexts) % kPushTexts;
  engine::Prefs::SetInt("CurPushID", i + 1);
  // An empty first text means the array was not filled yet, so this also works before a controller
  // has woken.
  if (PushIosMessage()[0].empty()) SetIosPushMessage();
  return PushIosMessage()[i];
}

bool NotificationController::TodayPushed() {
  return engine::Prefs::GetInt("TodayPushed", 0) == 1;
}

void NotificationController::TodayPushed(bool value) {
  engine::Prefs::SetInt("TodayPushed", value ? 1 : 0);
}

std::array<DateTime, 2> NotificationController::PushLocalNotification(DateTime utcNow) {
  std::array<DateTime, 2> moments{utcNow.Date() + TimeSpan::FromHours(8),
                                  utcNow.Date() + TimeSpan::FromHours(20)};
  // At 09:30 the 08:00 moment moves to tomorrow and 20:00 stays today, so the first entry can be
  // the later one. A moment equal to now, in whole seconds, moves as well.
  for (DateTime& m : moments)
    if (m.UnixSeconds() <= utcNow.UnixSeconds()) m = m + TimeSpan::FromDays(1);
  return moments;
}

bool NotificationController::DailyLandingPayOut() {
  return PlayerInfo::Instance().DailyLandingPayOut();
}

bool NotificationController::Lucky() {
  return PlayerInfo::Instance().lotteryFreeRemainCount() > 0;
}

bool NotificationController::IsUpgradePropNoneedPush() {
  return PlayerInfo::Instance().CanIncreasePowerup() > 0;
}
