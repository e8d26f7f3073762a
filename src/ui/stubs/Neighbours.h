#pragma once
// STAND-IN SEAM, to be removed: what the UI framework asks of neighbours the game does not have
// yet. Only DebugShow is left: the developer overlay it switches is not built, so the screen
// controller's switching it off has nowhere to go. When the overlay lands, the controller sets
// its flag directly and this file goes.

namespace ui_neighbours {

// The answers of the missing neighbours; one per world, so tests start clean.
struct Standin {
  bool debugOverlay = true;  // DebugShow.willShowDebugInfoByGUI
};
Standin& Get();

// DebugShow
void HideDebugOverlay();

}  // namespace ui_neighbours
