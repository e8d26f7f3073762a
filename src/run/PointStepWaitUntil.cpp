/*
 * Polls the screen state each frame and advances once FrontUI is on top with an empty popup queue.
 */
#include "src/run/PointStepWaitUntil.h"

#include "src/run/RunHooks.h"

namespace points {

ENGINE_DEFINE_COMPONENT(WaitUntil)

void WaitUntil::OnStart(PointsManager&) {}

bool WaitUntil::OnUpdate(PointsManager& m) {
  const RunHooks& h = RunHooks::Instance();
  if (h.TopScreenName() == "FrontUI" && h.popupQueueEmpty && h.popupQueueEmpty()) m.GoToNextPoint();
  // False makes the manager skip movement for this frame.
  return false;
}

}  // namespace points
