#pragma once
// Registers the ui module's component types; engine::RegisterTypes calls it.

namespace engine {
void RegisterUiTypes();
}  // namespace engine
