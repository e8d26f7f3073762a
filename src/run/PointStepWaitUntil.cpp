#include "src/run/PointStepWaitUntil.h"

#include "src/ui/UIScreenController.h"

namespace points {

ENGINE_DEFINE_COMPONENT(WaitUntil)

void WaitUntil::OnStart(PointsManager&) {}

bool WaitUntil::OnUpdate(PointsManager& m) {
  UIScreenController* ui = UIScreenController::Instance();
  if (ui && ui->GetTopScreenName() == "FrontUI" && ui->IsPopupQueueEmpty()) m.GoToNextPoint();
  return false;
}

}  // namespace points
