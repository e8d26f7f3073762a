#pragma once
// Shows the mail popup with a sample mail, or without mail, or the menu with a sample
// announcement on its ticker line, in the scene "ServicesTest", to look at them on a real window
// (the mail and announcement services are dormant, so the game itself has none to show). The
// flag --show (Mail, Empty, Ticker) overrides the scene's choice.

#include "engine/core/Component.h"

class ServicesTestOpener : public engine::Component {
  ENGINE_COMPONENT(ServicesTestOpener)

 public:
  ENGINE_NESTED_ENUM(Show, int, Mail, Empty, Ticker)
  Show show = Show::Mail;
  float delay = 0.2f;

  template <class A>
  void Fields(A& a) {
    a("show", show);
    a("delay", delay);
  }
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Open();
};
