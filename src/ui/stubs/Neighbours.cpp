#include "src/ui/stubs/Neighbours.h"

#include "engine/core/World.h"

namespace ui_neighbours {

Standin& Get() {
  return engine::World::Current().Service<Standin>();
}

// ---- DebugShow (the developer overlay is not built) ----
void HideDebugOverlay() {
  Get().debugOverlay = false;
}

}  // namespace ui_neighbours
