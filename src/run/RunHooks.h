#pragma once
// What the run reads from, and tells, parts of the game that come later: the sky, the coin trails
// and power-up spawns, the timed power-ups and the runner's pickup effects, the rides, the
// cut-scenes, the moving obstacles, the menu stage, the screen controller, the character screen,
// the settings and the in-run screen. Each of those sets its entries when it is built; an empty
// entry does nothing (or answers the value noted). One instance per world, so tests start clean.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/profile/Characters.h"
#include "src/run/TimedPowerups.h"

class Character;
class PickupParticles;

namespace engine::ui {
class UIRoot;
}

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
  // Timed power-ups (the pickups own them): the world's shield, coin magnet and double score
  // (none). The runner's pickup sound and sparkle, found among its children (none); the coin
  // effect back at its rest place as a run begins.
  std::function<RunShield*()> shieldPowerup;
  std::function<RunCoinMagnet*()> coinMagnetPowerup;
  std::function<ICharacterAttachment*()> doubleScorePowerup;
  std::function<engine::Ref<PickupParticles>(Character& runner)> pickupParticles;
  std::function<void(Character& runner)> resetCoinEffect;
  // Rides: the mine cart is running (false); stop it; the hill ride's reset.
  std::function<bool()> tramcarActive;
  std::function<void()> stopTramcar;
  // The mine-cart ride added to the run's attachments (the mine entrance's trigger).
  std::function<void()> startTramcar;
  std::function<void()> hillOver;
  // Cut-scenes and robbers.
  std::function<void()> resetTimeLine;
  // A director operation of the cut-scene controller by its name ("Director_HillInto_start",
  // "Director_FallEnd_start", ...); whether the controller is in the scene; whether a
  // director (by its field name, "HillInto") plays.
  std::function<void(const std::string& operation)> playCutScene;
  std::function<bool()> cutScenesReady;
  std::function<bool(const std::string& director)> cutScenePlaying;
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

  // In-run screen: the skill's time runs (coins then do not count towards the gauge); false.
  std::function<bool()> inSkillTime;
  // In-run screen: the score booster was bought at the run's start (the in-run screen raises it).
  engine::Event<> onScoreBoostActivated;

  // Rival list: a run ended with this new best score (the beaten rival walks up to it).
  std::function<void(int score)> newBestScore;

  // Screen controller (none in the scene: nothing, no top screen, and a popup queue that is not
  // taken as empty): a popup queued, the game-over screen, the main menu, a screen pushed; the
  // top screen's name; whether no popup waits; the device is a tablet or a tall phone (false);
  // the menu's buttons ignore presses while the run's intro plays; the UI root (none).
  std::function<void(const std::string& name)> queuePopup;
  std::function<void()> gameOverTriggered;
  std::function<void()> showMainMenu;
  std::function<void(const std::string& name)> pushScreen;
  std::function<std::optional<std::string>()> topScreenName;
  std::function<bool()> popupQueueEmpty;
  std::function<bool()> tabletDevice;
  std::function<bool()> tallPhoneDevice;
  std::function<void(bool pressed)> setGetBtnPressed;
  std::function<engine::ui::UIRoot*()> uiRoot;

  // Character screen: the outfit shown (0) and its change; the character shown (the profile's
  // own); a character and outfit chosen there; the runner runs with this character and outfit.
  std::function<int()> shownThemeIndex;
  std::function<void(int themeIndex)> setShownThemeIndex;
  std::function<Characters::CharacterType()> shownCharacter;
  std::function<void(Characters::CharacterType type, int themeIndex)> selectCharacter;
  std::function<void(Characters::CharacterType type, int themeIndex)> selectCharacterForPlay;

  // Settings: the master volume a resumed run plays at (1).
  std::function<float()> soundVolume;

  RunShield* ShieldPowerup() const { return shieldPowerup ? shieldPowerup() : nullptr; }
  RunCoinMagnet* CoinMagnetPowerup() const {
    return coinMagnetPowerup ? coinMagnetPowerup() : nullptr;
  }
  ICharacterAttachment* DoubleScorePowerup() const {
    return doubleScorePowerup ? doubleScorePowerup() : nullptr;
  }
  bool TramcarActive() const { return tramcarActive && tramcarActive(); }
  void PlayCutScene(const std::string& operation) const {
    if (playCutScene) playCutScene(operation);
  }
  bool CutScenesReady() const { return cutScenesReady && cutScenesReady(); }
  bool CutScenePlaying(const std::string& director) const {
    return cutScenePlaying && cutScenePlaying(director);
  }
  std::optional<std::string> TopScreenName() const {
    return topScreenName ? topScreenName() : std::nullopt;
  }
  bool TabletDevice() const { return tabletDevice && tabletDevice(); }
  void SetGetBtnPressed(bool pressed) const {
    if (setGetBtnPressed) setGetBtnPressed(pressed);
  }
};
