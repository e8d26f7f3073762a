#pragma once
// Red-dot badges: one yes/no value per badge kind, the test that recomputes it, and the list of
// badge-carrying objects whose dots follow the values.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class Notification;

ENGINE_ENUM(NotificationType, int, AchiementFinished, DialyLandingReward, TopRunUp,
            CharacterCanUnlock, None)

// One badge kind: its test (none keeps the value) and its value.
struct NotifucationInfo {
  std::function<bool()> updateNotificationValue;
  bool value = false;

  void SetValue() {
    if (updateNotificationValue) value = updateNotificationValue();
  }
};

class NotificationsObserver {
 public:
  // The kinds with an entry: AchiementFinished to CharacterCanUnlock.
  static constexpr int kKinds = 4;

  NotificationsObserver();
  static NotificationsObserver& Instance();

  void RegisterUpdateNotificationValue(NotificationType type, std::function<bool()> func);
  // Adds the object's badge component; nothing for a missing object or one without.
  void RegisterNotificationAction(engine::GameObject* go);

  void NotifyNotificationDataChange(NotificationType type);
  void NotifyNotificationDataChange(NotificationType type, bool value);
  void NotifyNotificationDataChange();

  void RefreshNotificationData(NotificationType type);
  bool GetValueByNotificationType(NotificationType type) const;
  bool GetValueByIndex(int index) const;

  std::map<NotificationType, NotifucationInfo> notificationData;
  std::vector<engine::Ref<Notification>> notifications;

 private:
  void SetNotificationInfoValue(NotificationType type, bool value);
  void RefreshOneNotificationShow(NotificationType type);
  void RefreshOneNotificationShow();
};
