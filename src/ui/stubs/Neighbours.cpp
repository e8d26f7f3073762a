#include "src/ui/stubs/Neighbours.h"

#include "engine/core/World.h"
#include "src/app/AppHooks.h"
#include "src/app/LoadingState.h"

namespace ui_neighbours {

Standin& Get() {
  return engine::World::Current().Service<Standin>();
}

namespace {
// Removing a listener while the world goes away must not build the service again.
template <class T>
T* Existing() {
  engine::World* w = engine::World::TryCurrent();
  return w ? w->FindService<T>() : nullptr;
}
}  // namespace

// ---- LoadScene, GlobalInit, DebugShow (not built yet) ----
bool LoadFinished() {
  // Scenes opened without the launch's loading screen (tools, tests) have nothing to wait for.
  const LoadingState& loading = LoadingState::Instance();
  return Get().loadFinished && (loading.finished || !loading.created);
}
bool FirstEnvIsMine() {
  if (const auto& mine = AppHooks::Instance().firstEnvIsMine)
    if (std::optional<bool> is = mine()) return *is;
  return Get().firstEnvIsMine;
}
void HideDebugOverlay() {
  Get().debugOverlay = false;
}

// ---- GlobalShow (members not built yet) ----
bool TaskInMoving() {
  return Get().taskInMoving;
}

// ---- ServerManager picture (not built yet) ----
bool HasPictureUrl() {
  return Get().hasPicture;
}
int RegisterOnPictrueUrlChange(std::function<void()> handler) {
  return static_cast<int>(Get().onPictureUrlChange.Add(std::move(handler)));
}
void UnregisterOnPictrueUrlChange(int id) {
  if (auto* s = Existing<Standin>()) s->onPictureUrlChange.Remove(id);
}

}  // namespace ui_neighbours
