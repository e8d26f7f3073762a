#include "src/run/Tutorial.h"

#include "engine/core/World.h"

namespace {
struct TutorialFlags {
  bool tutorialOutCtl = false;
  bool noPause = false;
};
TutorialFlags& Flags() {
  return engine::World::Current().Service<TutorialFlags>();
}
}  // namespace

bool& Tutorial::TutorialOutCtl() {
  return Flags().tutorialOutCtl;
}

bool& Tutorial::NoPause() {
  return Flags().noPause;
}
