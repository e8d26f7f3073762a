#pragma once
// Registers the physics module's component types; engine::RegisterTypes calls it.

namespace engine {
void RegisterPhysicsTypes();
}  // namespace engine
