/*
 * Switches badge sprites on or off, either directly or from the observer's values; indexes out of
 * range and missing sprites are skipped.
 */
#include "src/app/Notification.h"

#include "engine/core/GameObject.h"
#include "src/app/NotificationsObserver.h"

ENGINE_DEFINE_COMPONENT(Notification)

void Notification::SetNotification(int id, bool value) {
  if (id < 0 || id >= static_cast<int>(dots.size())) return;
  if (engine::ui::UISprite* s = dots[id].Get()) s->gameObject()->SetActive(value);
}

void Notification::SetNotificationID(int k) {
  if (k < 0 || k >= static_cast<int>(ids.size())) return;
  NotificationsObserver& o = NotificationsObserver::Instance();
  bool show = false;
  // ids[k] = 5 tests kinds 0 and 2, stopping at the first true one; 0 hides the dot.
  for (int i = 0; i < NotificationsObserver::kKinds && !show; ++i)
    if (ids[k] & (1 << i)) show = o.GetValueByIndex(i);
  SetNotification(k, show);
}
