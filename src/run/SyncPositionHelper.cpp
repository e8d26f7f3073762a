/*
 * Copies the world x of one object to another after the frame's updates, leaving y and z alone;
 * Start looks up both transforms or switches the component off.
 */
#include "src/run/SyncPositionHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ENGINE_DEFINE_COMPONENT(SyncPositionHelper)

void SyncPositionHelper::Start() {
  if (!fromObject || !toObject) {
    engine::Log::Error("SyncPositionHelper: Both from and to must be set. Disabling self", this);
    SetEnabled(false);
    return;
  }
  fromTransform = fromObject->transform();
  toTransform = toObject->transform();
}

void SyncPositionHelper::LateUpdate() {
  engine::Transform* from = fromTransform.Get();
  engine::Transform* to = toTransform.Get();
  // Either object may have gone since Start.
  if (!from || !to) return;
  engine::Vector3 p = to->Position();
  to->SetPosition(engine::Vector3(from->Position().x, p.y, p.z));
}
