#pragma once
// Opens the mail popup with a sample mail over the test screen of the scene "MailTest", to look
// at it on a real window (the mail service is dormant, so the game itself has no mail to show).
// The flag --show (Mail, Empty) overrides the scene's choice.

#include "engine/core/Component.h"

class MailTestOpener : public engine::Component {
  ENGINE_COMPONENT(MailTestOpener)

 public:
  ENGINE_NESTED_ENUM(Show, int, Mail, Empty)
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
