#pragma once
// The launch scene's loading screen. Behind the launch picture it loads the main scene "Merge"
// and the first environment's scene additively, holds their activation until both are nearly
// loaded, waits four seconds, lets them activate, fills the bar and removes itself. The flag
// finished tells the rest of the game that loading is over.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"

class LoadScene : public engine::Component {
  ENGINE_COMPONENT(LoadScene)

 public:
  engine::Ref<engine::ui::UILabel> loadingLbl;
  engine::Ref<engine::ui::UIProgressBar> slider;
  engine::Ref<engine::ui::UITexture> background;
  std::vector<engine::Ref<engine::GameObject>> Tips;

  template <class A>
  void Fields(A& a) {
    a("loadingLbl", loadingLbl);
    a("slider", slider);
    a("background", background);
    a("Tips", Tips);
  }

  // Set once, when the progress display is full; never cleared. One per world.
  static bool& finished();
  // Whether a loading screen was ever created in this world (tools and test scenes open the
  // main scene without one).
  static bool everCreated();

  std::vector<std::shared_ptr<engine::AsyncOperation>> aoList;
  std::shared_ptr<engine::AsyncOperation> ao;

  // Plan B for a player who has not finished the first tutorial step.
  void GetABscene();
  // Shows tip index and hides the others.
  void ShowTip(int index);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  engine::Routine TipRoutine();
  engine::Routine LoadRoutine();
  void SetProgress(int shown, int full);
};
