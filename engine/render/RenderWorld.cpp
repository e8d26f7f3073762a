#include "engine/render/RenderWorld.h"

#include "engine/core/World.h"

namespace engine {

RenderWorld* RenderWorld::Current() {
  World* w = World::TryCurrent();
  return w ? &w->Service<RenderWorld>() : nullptr;
}

}  // namespace engine
