#include "src/app/NotificationsObserver.h"

#include "engine/core/World.h"

NotificationsObserver& NotificationsObserver::Instance() {
  return engine::World::Current().Service<NotificationsObserver>();
}
