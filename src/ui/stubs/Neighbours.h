#pragma once
// STAND-IN SEAM, to be removed: what the UI framework asks of neighbours the game does not have
// yet, and of LoadScene and GlobalInit in scenes opened without them: DebugShow, GlobalShow,
// and the picture of ServerManager. The neighbours that exist are called
// directly by their callers. When one lands, its callers call it and its entry here goes.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
class UIBaseScreen;

namespace ui_neighbours {

// The answers of the missing neighbours; one per world, so tests start clean.
struct Standin {
  // App frame.
  bool loadFinished = true;    // LoadScene.finished
  bool firstEnvIsMine = true;  // GlobalInit.firstEnvType == Mine
  bool debugOverlay = true;    // DebugShow.willShowDebugInfoByGUI
  // Rewards, server, meta and run screens.
  bool taskInMoving = false;           // GlobalShow.TaskInMoving
  bool hasPicture = false;             // ServerManager.PictureUrl exists
  engine::Event<> onPictureUrlChange;  // ServerManager picture change
};
Standin& Get();

// LoadScene and GlobalInit, in scenes opened without them; DebugShow
bool LoadFinished();
bool FirstEnvIsMine();
void HideDebugOverlay();
// GlobalShow
bool TaskInMoving();
// ServerManager
bool HasPictureUrl();
int RegisterOnPictrueUrlChange(std::function<void()> handler);
void UnregisterOnPictrueUrlChange(int id);

}  // namespace ui_neighbours
