#pragma once
// Opens the leaderboard and scoring-challenge screens on the test scene "ServerTest", to look
// at them on a real window. --show Rank (a known server time and today's packaged board),
// Offline (no server time: the no-network popup), Challenge (a known server time and a
// challenge answer handed in as if it had arrived), Rival (the in-run screen at the start of a
// run, with the rival banner sliding in).

#include "engine/core/Component.h"

class ServerTestOpener : public engine::Component {
  ENGINE_COMPONENT(ServerTestOpener)

 public:
  ENGINE_NESTED_ENUM(Show, int, Rank, Offline, Challenge, Rival)
  Show show = Show::Rank;
  float delay = 0.3f;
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
