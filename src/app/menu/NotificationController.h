#pragma once
// The menu scene's badge set-up: registers the badge tests when it is created and keeps the
// rotating texts of the local push notices.

#include <array>
#include <string>

#include "engine/core/Component.h"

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
};
