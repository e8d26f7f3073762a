#pragma once
// A player for the headless runner and the end-to-end checks. It taps through the screens by
// button name the way a person would (start, save-me, game over), plays each run with the run
// bot, and keeps a tally of what the runs earned for the headless report. It stops swiping a
// while into each run so that runs end and the whole loop is exercised.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace autoplay {
class RunBot;
}

class AutoPlay : public engine::Component {
  ENGINE_COMPONENT(AutoPlay)

 public:
  AutoPlay();
  ~AutoPlay() override;

  // Runs to play; 0 plays on for as long as the program runs.
  int runs = 1;
  // Seconds of running after which the bot stops swiping, so the run ends at the next obstacle.
  float swipeSeconds = 45;
  // Revive by video when the save-me popup offers it (the free revive comes first, keys last).
  bool videoRevive = true;
  // Seconds into each run at which the bot pauses once and resumes; 0 for never.
  float pauseSeconds = 0;
  // Take the double-coins video on the game-over screen every other run (else claim).
  bool doubleCoins = true;
  // Take it on every run.
  bool alwaysDouble = false;
  // A picture is asked for once this screen has been on top, with no popup, for shootAfter
  // seconds; empty for none.
  std::string shootAt;
  float shootAfter = 2;
  // With shootAt "IngameUI": "wallrun", "oncoming" or "fade" waits for that sight as well.
  std::string shootWhen;
  long shootGiveUpFrame = 6500;
  // Ends the program once every run is played and the menu is back.
  bool quitWhenDone = true;

  template <class A>
  void Fields(A& a) {
    a("runs", runs);
    a("swipeSeconds", swipeSeconds);
    a("videoRevive", videoRevive);
    a("doubleCoins", doubleCoins);
    a("alwaysDouble", alwaysDouble);
    a("pauseSeconds", pauseSeconds);
    a("shootAt", shootAt);
    a("shootAfter", shootAfter);
  }

  // What the runs did, for reports and checks.
  struct Tally {
    int runsStarted = 0;
    int runsEnded = 0;
    int revives = 0;
    int videoRevives = 0;
    int coins = 0;      // picked up on the track, before any bonus
    int bestScore = 0;  // of the runs played here
    int powerups = 0;
    int chests = 0;
    int wallRuns = 0;
    int movingPassed = 0;  // movers and triggered obstacles in the pieces left behind alive
    int setPieces = 0;
    std::vector<std::string> deaths;  // the object each death ran into, in order
    std::vector<std::string> taps;    // every button tapped, in order
  };
  const Tally& tally() const { return tally_; }
  // All runs played and the menu reached again.
  bool done() const;

  // An object kept across scene loads that plays; its report lines join the headless report.
  static AutoPlay* Install(int runs);
  static AutoPlay* Instance();

  void Update() override;

 private:
  bool Tap(const std::string& name);
  bool TapFirst(std::initializer_list<const char*> names);
  void PlayRun();
  // Notes the obstacle of a death as it happens.
  void WatchDeath();
  bool SightInView();
  int sightFrames_ = 0;
  bool wasDead_ = false;
  void StartedRun();
  void OnRunEnded();

  Tally tally_;
  std::unique_ptr<autoplay::RunBot> bot_;
  double waitUntil_ = 0;  // real time: screens animate in before they take taps
  double runStart_ = -1;  // real time the running began
  double shootSince_ = -1;
  double gameoverSince_ = -1;
  bool inRun_ = false;
  int revivesThisRun_ = 0;
  bool awaitingRevive_ = false;
  bool claimed_ = false;
  bool pausedThisRun_ = false;
  int coinsAtStart_ = 0;
  int lastRunCoins_ = 0;
  int lastRunScore_ = -1;  // -1: no finished run to log
  std::string lastTop_, lastPopup_;
};
