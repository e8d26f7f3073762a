#pragma once
// The menu stage's binding of a stage sequence: started each time the main menu is shown, pumped
// every frame, stopped when a run starts.

#include "engine/core/Component.h"
#include "src/run/StageMenuSequence.h"

class StageMenuDriver : public engine::Component {
  ENGINE_COMPONENT(StageMenuDriver)

 public:
  engine::Ref<StageMenuSequence> sequence;

  template <class A>
  void Fields(A& a) {
    a("sequence", sequence);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  uint64_t shownId_ = 0, introId_ = 0;
  bool pending_ = false;
};
