#include "src/meta/UpgradeScreen.h"

#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(UpgradeScreen)

namespace {
struct UpgradeScreenState {
  PropType curFreeType = PropType::_notset;
};
}  // namespace

PropType& UpgradeScreen::curFreeType() {
  return engine::World::Current().Service<UpgradeScreenState>().curFreeType;
}
