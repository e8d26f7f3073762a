#include "src/app/stubs/Neighbours.h"

#include "engine/core/World.h"

namespace app_neighbours {

Standin& Get() {
  return engine::World::Current().Service<Standin>();
}

void SetIngameBanner(bool on) {
  if (Get().ingameScreen) Get().banner = on;
}

}  // namespace app_neighbours
