#pragma once
// What the track reads from, and tells, the rest of the game: the run controller, the runner
// and its track follower, the profile, start-up, analytics, audio, the sky and the camera. Each
// of those subsystems sets its entries when it is built; an empty entry gives the value noted.
// One instance per world, so tests start with every entry empty.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/common/EnvType.h"

class TrackPiece;
struct Environment;
namespace engine {
class Transform;
}

struct TrackHooks {
  static TrackHooks& Instance();

  // Run controller.
  std::function<TrackPiece*()> rootTrack;             // Game.rootTrack; none
  std::function<void()> initTrackRoot;                // Game.InitTrackRoot; nothing
  std::function<void(bool)> setInvincibleShowChange;  // Game.IninvincibleShowChange
  std::function<void()> pickupTransition;             // Game.PickupTransition

  // Runner and its track follower.
  std::function<float()> characterZ;                      // Character.z; 0
  std::function<TrackPiece*()> characterPiece;            // OnTrackPiece; none
  std::function<void(TrackPiece*)> chooseNextTrackPiece;  // ChooseNextTrackPiece
  std::function<bool()> moveBack;                         // MoveBack; false

  // Profile.
  std::function<int()> tutorialStep;             // 1 (tutorial done)
  std::function<bool()> tutorialForest;          // true (forest tutorial done)
  std::function<int()> forceNextEnvType;         // PlayerInfo.forceNextEnvType; 4 (None)
  std::function<void(int)> setForceNextEnvType;  // writes PlayerInfo.forceNextEnvType
  std::function<int()> amountOfLevel;            // 0
  std::function<void(EnvType)> setCurrentScene;  // PlayerInfo.currentScene

  // Start-up.
  std::function<EnvType()> globalFirstEnvType;  // GlobalInit.firstEnvType; the controller's
  std::function<bool()> debugSwitch;            // false

  // Analytics, audio, sky and camera.
  std::function<void(const std::string&, const std::string&, const std::string&)> analyticsTrack;
  std::function<bool(const std::string&)> isMusicPlaying;  // false
  // Fades the music down for 0.5 s, pauses 0.5 s and fades the new clip up for 0.5 s.
  std::function<void(const std::string&)> playMusic;
  std::function<void(const Environment&)> changeSky;
  std::function<void(bool indoor)> changeTintValue;
  std::function<void(engine::Color)> setCameraBackground;

  // Moving and triggered obstacles, walls and set pieces.
  std::function<bool()> runReady;                   // Game exists and finished its set-up; false
  std::function<float()> currentSpeed;              // Game.currentSpeed; 0
  std::function<float()> minSpeed;                  // Game.speed.min; 110
  std::function<float()> normalizedGameSpeed;       // Game.NormalizedGameSpeed; 1
  std::function<bool()> isDead;                     // Game.isDead; false
  std::function<bool()> isInGame;                   // Game.IsInGame; false
  std::function<engine::Vector3()> runnerPosition;  // the runner's controller; origin
  std::function<engine::Transform*()> runnerCamera; // Character.characterCamera; none
  std::function<int()> runnerTargetLane;            // Character.TrackIndexTarget; 1
  std::function<bool()> runnerGrounded;             // the runner's controller; false
  engine::Event<bool> OnPauseChange;                // raised with Game.OnPauseChange
  std::function<void(const std::string&, bool restart)> playSound;  // AudioPlayer.PlaySound
  std::function<bool()> soundWorld;                                  // AudioPlayer; true
  std::function<void(float intensity, float duration, float frequency)> shakeCamera;
  std::function<void(const std::string& key)> queueMessage;  // the text of a LanguageKey name
  std::function<bool(EnvType)> wallHintDue;                  // CheckWallWalkingTutorial; false
  std::function<void(EnvType)> addWallHint;                  // AddWallWalkingTutorial

  // Convenience reads with the defaults above.
  float CharacterZ() const { return characterZ ? characterZ() : 0.0f; }
  TrackPiece* CharacterPiece() const { return characterPiece ? characterPiece() : nullptr; }
  bool RunReady() const { return runReady && runReady(); }
  float CurrentSpeed() const { return currentSpeed ? currentSpeed() : 0.0f; }
  float MinSpeed() const { return minSpeed ? minSpeed() : 110.0f; }
  float NormalizedGameSpeed() const { return normalizedGameSpeed ? normalizedGameSpeed() : 1.0f; }
  bool IsDead() const { return isDead && isDead(); }
  bool IsInGame() const { return isInGame && isInGame(); }
  engine::Vector3 RunnerPosition() const {
    return runnerPosition ? runnerPosition() : engine::Vector3();
  }
  int RunnerTargetLane() const { return runnerTargetLane ? runnerTargetLane() : 1; }
  bool RunnerGrounded() const { return runnerGrounded && runnerGrounded(); }
  void PlaySound(const std::string& name, bool restart) const {
    if (playSound && !name.empty()) playSound(name, restart);
  }
};
