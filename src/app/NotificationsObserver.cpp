/*
 * Holds the badge values and pushes changes to the registered components. A notify call first
 * updates the stored value, by its test or from the argument, and then has the affected dots
 * recomputed; each dot reads the values back through GetValueByIndex. The value must therefore be
 * stored before the dots are refreshed.
 */
#include "src/app/NotificationsObserver.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/app/Notification.h"

NotificationsObserver::NotificationsObserver() {
  // Creates the entries up front. The other methods look kinds up without inserting, so None,
  // which has no entry, is ignored on writes and reads as false.
  for (int i = 0; i < kKinds; ++i) notificationData[static_cast<NotificationType>(i)] = {};
}

NotificationsObserver& NotificationsObserver::Instance() {
  return engine::World::Current().Service<NotificationsObserver>();
}

void NotificationsObserver::RegisterUpdateNotificationValue(NotificationType type,
                                                            std::function<bool()> func) {
  auto it = notificationData.find(type);
  if (it != notificationData.end()) it->second.updateNotificationValue = std::move(func);
}

void NotificationsObserver::RegisterNotificationAction(engine::GameObject* go) {
  if (!go) return;
  Notification* n = go->GetComponent<Notification>();
  if (!n) return;
  // Registering the same component twice keeps one entry.
  for (const auto& r : notifications)
    if (r.Get() == n) return;
  notifications.emplace_back(n);
}

void NotificationsObserver::NotifyNotificationDataChange(NotificationType type) {
  RefreshNotificationData(type);
  RefreshOneNotificationShow(type);
}

// Sets the value without running the kind's test; a later refresh overwrites it if a test is
// registered.
void NotificationsObserver::NotifyNotificationDataChange(NotificationType type, bool value) {
  SetNotificationInfoValue(type, value);
  RefreshOneNotificationShow(type);
}

void NotificationsObserver::NotifyNotificationDataChange() {
  // All values are updated before the dots are redrawn, since one dot may combine several kinds.
  for (int i = 0; i < kKinds; ++i) RefreshNotificationData(static_cast<NotificationType>(i));
  RefreshOneNotificationShow();
}

void NotificationsObserver::RefreshNotificationData(NotificationType type) {
  auto it = notificationData.find(type);
  if (it != notificationData.end()) it->second.SetValue();
}

bool NotificationsObserver::GetValueByNotificationType(NotificationType type) const {
  auto it = notificationData.find(type);
  return it != notificationData.end() && it->second.value;
}

bool NotificationsObserver::GetValueByIndex(int index) const {
  return GetValueByNotificationType(static_cast<NotificationType>(index));
}

void NotificationsObserver::SetNotificationInfoValue(NotificationType type, bool value) {
  auto it = notificationData.find(type);
  if (it != notificationData.end()) it->second.value = value;
}

void NotificationsObserver::RefreshOneNotificationShow(NotificationType type) {
  // Matches the bit layout of ids: TopRunUp is kind 2, so its bit is 4.
  int bit = 1 << static_cast<int>(type);
  for (const auto& r : notifications) {
    Notification* n = r.Get();
    // Entries whose component is gone stay in the list and are skipped.
    if (!n) continue;
    const std::vector<int>& ids = n->GetIds();
    // The dot is recomputed from its whole mask, because another kind in it may still be true when
    // this one turns false.
    for (size_t k = 0; k < ids.size(); ++k)
      if (ids[k] & bit) n->SetNotificationID(static_cast<int>(k));
  }
}

void NotificationsObserver::RefreshOneNotificationShow() {
  for (const auto& r : notifications) {
    Notification* n = r.Get();
    if (!n) continue;
    for (size_t k = 0; k < n->GetIds().size(); ++k) n->SetNotificationID(static_cast<int>(k));
  }
}
