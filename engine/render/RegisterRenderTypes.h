#pragma once
// Registers the render module's component types; engine::RegisterTypes calls it.

namespace engine {
void RegisterRenderTypes();
}  // namespace engine
