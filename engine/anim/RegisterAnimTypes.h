#pragma once
// Registers the anim module's component types; engine::RegisterTypes calls it.

namespace engine {
void RegisterAnimTypes();
}  // namespace engine
