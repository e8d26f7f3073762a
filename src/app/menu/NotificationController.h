#pragma once
// The menu scene's badge set-up: registers the badge tests when it is created and keeps the
// rotating texts of the local push notices.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "src/profile/DateTime.h"

// A local notice as the push service would take it; nothing schedules one on the desktop.
struct PushDataItem {
  std::string pushkey;
  std::string title;
  std::string content;
  DateTime pushTime;
};

class NotificationController : public engine::Component {
  ENGINE_COMPONENT(NotificationController)

 public:
  static constexpr int kPushTexts = 14;

  template <class A>
  void Fields(A&) {}

  // The first controller created; null without one.
  static NotificationController* Instance();
  static std::array<std::string, kPushTexts>& PushIosMessage();

  void Awake() override;
  void OnDestroy() override;

  // Registers the achievement, character and top-run badge tests with the observer.
  static void RegisterBadgeTests();
  static bool CanShowCharacterTip();
  static bool TopRunHasUp() { return false; }

  static void SetIosPushMessage();
  // The next push text in rotation ("CurPushID" mod 14; the stored index moves on by one).
  static std::string GetPushMessage();
  static bool TodayPushed();
  static void TodayPushed(bool value);
  // Called each time the menu shows; nothing is handed to a notice service.
  void FirstCheckPush() {}
  // The day's two notice moments, 08:00 and 20:00 UTC; one already past moves on a day.
  static std::array<DateTime, 2> PushLocalNotification(DateTime utcNow);

  // The notice questions: today's log-in award unpaid, a free spin of the wheel left, an
  // upgrade to buy (never), a power-up that can be raised.
  static bool DailyLandingPayOut();
  static bool Lucky();
  static bool UpgradeCanBuy() { return false; }
  static bool IsUpgradePropNoneedPush();
};
