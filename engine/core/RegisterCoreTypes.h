#pragma once
// Registers the core module's component types; engine::RegisterTypes calls it.

namespace engine {
void RegisterCoreTypes();
}  // namespace engine
