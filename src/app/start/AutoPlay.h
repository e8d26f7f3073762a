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
  // seconds; empty for none. A tutorial lesson's name ("Lesson1") pictures that lesson once it
  // has held time for shootAfter seconds.
  std::string shootAt;
  float shootAfter = 2;
  // With shootAt "IngameUI": "wallrun", "oncoming", "robber" or "fade" waits for that sight
  // as well.
  std::string shootWhen;
  long shootGiveUpFrame = 6500;
  // A power-up the bot takes, the way a pickup gives it, startPowerupAfter seconds into each
  // run: "shield", "coinmagnet" or "flypack"; empty for none.
  std::string startPowerup;
  float startPowerupAfter = 1.5f;
  // Buttons tapped one after the other from the menu, in place of runs (each as soon as it can
  // be found); with shootAt "taps" the picture is taken shootAfter seconds after the last.
  std::vector<std::string> tapRoute;
  // Buttons tapped by name, in order, once every run is played and the main menu is back (a
  // way to a screen or popup to be pictured); each waits until its button can be tapped.
  // With runs 0 the taps come first and no run follows.
  std::vector<std::string> menuTaps;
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
    a("startPowerup", startPowerup);
    a("startPowerupAfter", startPowerupAfter);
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
    int flights = 0;        // flypacks picked up, each a flight
    int chestOpenings = 0;  // the chest opening closed with its OK
    int missionsPaid = 0;   // missions claimed into the profile since the first run started
    int setsAdvanced = 0;   // moves of the profile's mission set over the same span
    int levelReached = 0;   // the player level at the last look
    int wallRuns = 0;
    int movingPassed = 0;  // movers and triggered obstacles in the pieces left behind alive
    int setPieces = 0;
    int robbers = 0;                  // robbers knocked away
    int cartRides = 0;                // mine carts boarded
    int hillRides = 0;                // hill and fall sections entered
    int slideScenes = 0;              // the forest slide's cut-scene begun
    int chainScenes = 0;              // the single chain's cut-scene begun
    int boundJumps = 0;               // bound jumps leapt
    int boundJumpCoins = 0;           // coins caught in them
    int superChests = 0;              // super chests picked up
    std::vector<std::string> deaths;  // the object each death ran into, in order
    std::vector<std::string> taps;    // every button tapped, in order
  };
  const Tally& tally() const {
    const_cast<AutoPlay*>(this)->CountProgress();
    return tally_;
  }
  bool InRun() const { return inRun_; }
  // All runs played and the menu reached again.
  bool done() const;

  // An object kept across scene loads that plays; its report lines join the headless report.
  static AutoPlay* Install(int runs);
  static AutoPlay* Instance();

  void Update() override;

 private:
  bool Tap(const std::string& name);
  bool TapFirst(std::initializer_list<const char*> names);
  // Taps what the menu's tutorial finger points at, as a new player follows it.
  bool TapTutorialFinger();
  bool ShootingLesson() const { return shootAt.rfind("Lesson", 0) == 0; }
  void PlayRun();
  // Brings the mission and level figures of the tally up to date.
  void CountProgress();
  // Notes the obstacle of a death as it happens.
  void WatchDeath();
  bool SightInView();
  int sightFrames_ = 0;
  bool wasDead_ = false;
  void StartedRun();
  void OnRunEnded();
  void TakeStartPowerup();

  Tally tally_;
  std::unique_ptr<autoplay::RunBot> bot_;
  double waitUntil_ = 0;  // real time: screens animate in before they take taps
  double runStart_ = -1;  // real time the running began
  double shootSince_ = -1;
  size_t routeStep_ = 0;
  double gameoverSince_ = -1;
  bool inRun_ = false;
  int revivesThisRun_ = 0;
  bool awaitingRevive_ = false;
  bool claimed_ = false;
  long leftGameoverFrame_ = -1;  // the frame Restart or Menu was tapped on the result
  bool wayOutTapped_ = false;     // Restart was tapped on this result
  long settleFrame_ = 0;          // the frame before which the settle time has not passed
  bool Settled(double now) const;
  bool pausedThisRun_ = false;
  bool tookPowerupThisRun_ = false;
  int coinsAtStart_ = 0;
  int startTaskSum_ = -1, startTaskSet_ = 0;
  bool menuTapped_ = false;
  bool followedFinger_ = false;  // the last menu tap was the tutorial finger's
  double claimedAt_ = -1;
  int lastRunCoins_ = 0;
  int lastRunScore_ = -1;  // -1: no finished run to log
  std::string lastTop_, lastPopup_;
};
