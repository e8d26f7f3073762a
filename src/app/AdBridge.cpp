/*
 * Holds the current ad bridge in the world's service state, creating the desktop one on first
 * request unless Install has already chosen.
 */
#include "src/app/AdBridge.h"

#include "engine/core/World.h"
#include "src/app/DesktopAdBridge.h"

namespace {
struct CurrentActivityState {
  // Tells an installed null from no choice yet, so Install(nullptr) is not overridden.
  bool chosen = false;
  std::shared_ptr<AdBridge> activity;
};
}  // namespace

std::shared_ptr<AdBridge> AdBridge::CurrentActivity() {
  auto& s = engine::World::Current().Service<CurrentActivityState>();
  if (!s.chosen) {
    s.activity = std::make_shared<DesktopAdBridge>();
    s.chosen = true;
  }
  return s.activity;
}

void AdBridge::Install(std::shared_ptr<AdBridge> activity) {
  auto& s = engine::World::Current().Service<CurrentActivityState>();
  s.activity = std::move(activity);
  s.chosen = true;
}
