#pragma once
// The run statistics. This is its least working form: only what the profile reads; the run
// statistics proper replace it.

class GameStats {
 public:
  static GameStats& Instance();

  // Stored preference "tutorialUpgradeSkill": -1 without a profile; 1 when stored 1; once the
  // tutorial is completed 1 if the key was ever stored and 0 if not; before that -1.
  int tutorialUpgradeSkill() const;
  void tutorialUpgradeSkill(int v);

  // The run's 5x score booster is active.
  bool scoreBooster5Activated = false;
};
