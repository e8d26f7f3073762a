#pragma once
// What the run reads from, and tells, parts of the game that come later: the sky, the coin
// trails and power-up spawns, the rides, the cut-scenes, the moving obstacles, the menu stage
// and the in-run screen. Each of those sets its entries when it is built; an empty entry does
// nothing (or answers the value noted). One instance per world, so tests start clean.

#include <functional>
#include <string>

struct RunHooks {
  static RunHooks& Instance();

  // Sky: set up for the current environment (the minimum speed is applied by the run itself);
  // switched on when the run statistics reset.
  std::function<void()> skyInit;
  std::function<void()> skyShow;
  // Flight coins, high coin lines and the power-up spawn selector.
  std::function<void(float startZ, float length, float height)> spawnFlightCoins;
  std::function<void()> releaseFlightCoins;
  std::function<void()> clearTopLevelLines;
  std::function<void()> restartSpawnUpgrade;
  // Rides: the mine cart is running (false); stop it; the hill ride's reset.
  std::function<bool()> tramcarActive;
  std::function<void()> stopTramcar;
  // The mine-cart ride added to the run's attachments (the mine entrance's trigger).
  std::function<void()> startTramcar;
  std::function<void()> hillOver;
  // Cut-scenes and robbers.
  std::function<void()> resetTimeLine;
  // A director operation of the cut-scene controller by its name ("Director_HillInto_start",
  // "Director_FallEnd_start", ...); whether the controller is in the scene (false): without one
  // a ride ends its start-up at once.
  std::function<void(const std::string& operation)> playCutScene;
  std::function<bool()> cutScenesReady;
  std::function<void()> resetRobberList;
  // Moving obstacles near ahead stop where they are.
  std::function<void()> activateAutoPilot;
  // Menu stage actors: a run starts.
  std::function<void()> topMenuOnNewGameStart;
  // In-run screen: its skill flags cleared; its pause button shown or hidden (false when there is
  // no in-run screen on top); its resume count-down started.
  std::function<void()> clearIngameSkillFlags;
  std::function<bool(bool visible)> setPauseButtonVisibility;
  std::function<void()> ingameCountDown;

  // Rival list: a run ended with this new best score (the beaten rival walks up to it).
  std::function<void(int score)> newBestScore;

  bool TramcarActive() const { return tramcarActive && tramcarActive(); }
  void PlayCutScene(const std::string& operation) const {
    if (playCutScene) playCutScene(operation);
  }
  bool CutScenesReady() const { return cutScenesReady && cutScenesReady(); }
};
