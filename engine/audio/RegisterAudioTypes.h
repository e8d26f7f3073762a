#pragma once
// Registers the audio module's component types; engine::RegisterTypes calls it.

namespace engine {
void RegisterAudioTypes();
}  // namespace engine
