#pragma once
// Red-dot badges. This is its least working form: changes are counted for tests; the badge
// observer proper replaces it.

#include <vector>

#include "engine/core/Enum.h"

ENGINE_ENUM(NotificationType, int, AchiementFinished, DialyLandingReward, TopRunUp,
            CharacterCanUnlock, None)

class NotificationsObserver {
 public:
  static NotificationsObserver& Instance();
  void NotifyNotificationDataChange(NotificationType type) { changes.push_back(type); }
  void NotifyNotificationDataChange() { changes.push_back(NotificationType::None); }

  std::vector<NotificationType> changes;
};
