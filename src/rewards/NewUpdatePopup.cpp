#include "src/rewards/NewUpdatePopup.h"

#include "engine/core/World.h"

namespace {
struct NewUpdatePopupState {
  bool showUpdate = false;
};
}  // namespace

bool& NewUpdatePopup::ShowUpdate() {
  return engine::World::Current().Service<NewUpdatePopupState>().showUpdate;
}
