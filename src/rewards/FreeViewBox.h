#pragma once
// The video box on the menu stage: it drops onto the stage when its time has come and the menu
// stands alone (no popup, the tutorial past its start), and opens "WatchVideoPopup" when
// tapped. After a paid video it stays away for 3 minutes; once the day's videos are used it
// leaves and this component switches itself off until the next start.

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class Game;

class FreeViewBox : public engine::Component {
  ENGINE_COMPONENT(FreeViewBox)

 public:
  engine::Ref<engine::ParticleSystem> ps;

  template <class A>
  void Fields(A& a) {
    a("ps", ps);
  }

  engine::Ref<engine::Animation> anim;
  engine::Ref<Game> game;
  engine::Vector3 originPos;
  bool IsShowBox = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The box tapped: opens the popup when the menu stands alone.
  void OnClick();
  // The conditions for a drop, the box's own state aside.
  static bool MenuStandsAlone();

 private:
  void HideBox();
  void Drop();
  bool Tapped() const;
  uint64_t introListener_ = 0;
};
