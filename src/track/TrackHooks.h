#pragma once
// What the track reads from, and tells, the rest of the game: the run controller, the runner
// and its track follower, the profile, start-up, analytics, audio, the sky and the camera. Each
// of those subsystems sets its entries when it is built; an empty entry gives the value noted.
// One instance per world, so tests start with every entry empty.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "src/track/EnvType.h"

class TrackPiece;
struct Environment;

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

  // Convenience reads with the defaults above.
  float CharacterZ() const { return characterZ ? characterZ() : 0.0f; }
  TrackPiece* CharacterPiece() const { return characterPiece ? characterPiece() : nullptr; }
};
