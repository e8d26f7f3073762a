/*
 * Declares two scene components, one that steers the view during a run and one that tints the
 * picture. Tuning values are set on the scene object and reach the components through their Fields
 * templates, while the runtime state is left out of those lists and starts from the initialisers
 * here. The camera's runtime state is largely pairs of a current and a target value, with one set
 * of shake values for a shake in progress and another for a delayed one. Outside code drives the
 * camera through calls such as OnLateUpdate, Shake and StartReset, and the revive code calls the
 * last with true.
 */
#pragma once
// The run camera: keeps a focus object on the runner (smoothed in height and sideways), turns
// with the track, keeps a distance and pitch per movement mode from values set on the scene
// object, shakes on demand, and places itself behind and above the focus each frame a movement
// state asks it to. CameraCulling blends the whole image toward a colour and back.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

// A forward declaration is enough, because TweenFov names this class just in a pointer-to-member
// type, which C++ allows for an incomplete class.
class Game;

namespace engine {
class Animation;
class Camera;
class Material;
}  // namespace engine

class GameCamera : public engine::Component {
  ENGINE_COMPONENT(GameCamera)

 public:
  ENGINE_NESTED_ENUM(CemaraState, int, TopMenu, InGame)

  static GameCamera* Instance();

  // Not passed to Fields, so a new component starts in TopMenu until code changes it.
  CemaraState state = CemaraState::TopMenu;
  engine::Ref<engine::Transform> targetObject;
  engine::Ref<engine::Transform> FocusObject;
  // Each movement mode has this shape: two heights and two distances, then four smoothing speeds.
  // A value added to one mode needs its own line in Fields, or the scene object cannot set it.
  float mRunFocusHeight = 8, mRunFocusDistance = 20, mRunFollowHeight = 22, mRunFollowDistance = 34;
  float RunSmoothZoomSpeed = 4, RunSmoothCameraXSpeed = 4, RunSmoothCameraYSpeed = 3,
        RunSmoothFocusHeightSpeed = 4;
  // The jump and roll defaults equal the run defaults, so with untouched values the choice of set
  // makes no numeric difference.
  bool useJumpParameters = false;
  float mJumpFocusHeight = 8, mJumpFocusDistance = 20, mJumpFollowHeight = 22,
        mJumpFollowDistance = 34;
  float JumpSmoothZoomSpeed = 4, JumpSmoothCameraXSpeed = 4, JumpSmoothCameraYSpeed = 3,
        JumpSmoothFocusHeightSpeed = 4;
  bool useRollParameters = false;
  float mRollFocusHeight = 8, mRollFocusDistance = 20, mRollFollowHeight = 22,
        mRollFollowDistance = 34;
  float RollSmoothZoomSpeed = 4, RollSmoothCameraXSpeed = 4, RollSmoothCameraYSpeed = 3,
        RollSmoothFocusHeightSpeed = 4;
  // Flying has no use flag. Its defaults stand further off than running, with follow height 30
  // against 22 and follow distance 40 against 34.
  float mFlyFocusHeight = 8, mFlyFocusDistance = 20, mFlyFollowHeight = 30, mFlyFollowDistance = 40;
  // Zoom and focus height default to half the run speed, 2 against 4, while the two sideways and
  // vertical speeds are the same.
  float FlySmoothZoomSpeed = 2, FlySmoothCameraXSpeed = 4, FlySmoothCameraYSpeed = 3,
        FlySmoothFocusHeightSpeed = 2;
  float mWallWalkingFocusHeight = 8, mWallWalkingFocusDistance = 20, mWallWalkingFollowHeight = 22,
        mWallWalkingFollowDistance = 34;
  float WallWalkingSmoothZoomSpeed = 4, WallWalkingSmoothCameraXSpeed = 4,
        WallWalkingSmoothCameraYSpeed = 3, WallWalkingSmoothFocusHeightSpeed = 4;
  // These four are not scene values. They start at 0, apart from the per-mode speeds above.
  float SmoothCameraXSpeed = 0, SmoothCameraYSpeed = 0, SmoothFocusHeightSpeed = 0,
        SmoothZoomSpeed = 0;
  // Changed from code alone, since Fields visits SmoothPitchSpeed but not this one.
  float SmoothRotationSpeed = 4;
  float SmoothPitchSpeed = 4;
  // The spray before the lens during a fall ride (switched by the cut-scenes).
  engine::Ref<engine::ParticleSystem> CamWaterFallps;

  // Hands the visitor a text key and a reference for each tuning value, so one list serves
  // whatever visitor type is passed in. The key is a separate string from the member name, so
  // renaming a member does not rename its key, and changing a key changes what the visitor sees.
  template <class A>
  void Fields(A& a) {
    a("targetObject", targetObject);
    a("FocusObject", FocusObject);
    a("mRunFocusHeight", mRunFocusHeight);
    a("mRunFocusDistance", mRunFocusDistance);
    a("mRunFollowHeight", mRunFollowHeight);
    a("mRunFollowDistance", mRunFollowDistance);
    a("RunSmoothZoomSpeed", RunSmoothZoomSpeed);
    a("RunSmoothCameraXSpeed", RunSmoothCameraXSpeed);
    a("RunSmoothCameraYSpeed", RunSmoothCameraYSpeed);
    a("RunSmoothFocusHeightSpeed", RunSmoothFocusHeightSpeed);
    a("useJumpParameters", useJumpParameters);
    a("mJumpFocusHeight", mJumpFocusHeight);
    a("mJumpFocusDistance", mJumpFocusDistance);
    a("mJumpFollowHeight", mJumpFollowHeight);
    a("mJumpFollowDistance", mJumpFollowDistance);
    a("JumpSmoothZoomSpeed", JumpSmoothZoomSpeed);
    a("JumpSmoothCameraXSpeed", JumpSmoothCameraXSpeed);
    a("JumpSmoothCameraYSpeed", JumpSmoothCameraYSpeed);
    a("JumpSmoothFocusHeightSpeed", JumpSmoothFocusHeightSpeed);
    a("useRollParameters", useRollParameters);
    a("mRollFocusHeight", mRollFocusHeight);
    a("mRollFocusDistance", mRollFocusDistance);
    a("mRollFollowHeight", mRollFollowHeight);
    a("mRollFollowDistance", mRollFollowDistance);
    a("RollSmoothZoomSpeed", RollSmoothZoomSpeed);
    a("RollSmoothCameraXSpeed", RollSmoothCameraXSpeed);
    a("RollSmoothCameraYSpeed", RollSmoothCameraYSpeed);
    a("RollSmoothFocusHeightSpeed", RollSmoothFocusHeightSpeed);
    a("mFlyFocusHeight", mFlyFocusHeight);
    a("mFlyFocusDistance", mFlyFocusDistance);
    a("mFlyFollowHeight", mFlyFollowHeight);
    a("mFlyFollowDistance", mFlyFollowDistance);
    a("FlySmoothZoomSpeed", FlySmoothZoomSpeed);
    a("FlySmoothCameraXSpeed", FlySmoothCameraXSpeed);
    a("FlySmoothCameraYSpeed", FlySmoothCameraYSpeed);
    a("FlySmoothFocusHeightSpeed", FlySmoothFocusHeightSpeed);
    a("mWallWalkingFocusHeight", mWallWalkingFocusHeight);
    a("mWallWalkingFocusDistance", mWallWalkingFocusDistance);
    a("mWallWalkingFollowHeight", mWallWalkingFollowHeight);
    a("mWallWalkingFollowDistance", mWallWalkingFollowDistance);
    a("WallWalkingSmoothZoomSpeed", WallWalkingSmoothZoomSpeed);
    a("WallWalkingSmoothCameraXSpeed", WallWalkingSmoothCameraXSpeed);
    a("WallWalkingSmoothCameraYSpeed", WallWalkingSmoothCameraYSpeed);
    a("WallWalkingSmoothFocusHeightSpeed", WallWalkingSmoothFocusHeightSpeed);
    a("SmoothPitchSpeed", SmoothPitchSpeed);
    a("CamWaterFallps", CamWaterFallps);
  }

  // Runtime state.
  engine::Vector3 mFocusTargetPosition;
  // Working values, separate from the per-mode sets above, and 0 until code fills them.
  float mFocusHeight = 0, mFocusDistance = 0, mFollowHeight = 0, mFollowDistance = 0;
  float mCurrentFocusHeight = 0;
  // From here on, a current value sits beside the target of the same quantity. A jump without
  // smoothing has to write both, or the two still differ afterwards.
  float mCurrentFocusXOffset = 0, mTargetFocusXOffset = 0;
  float mCurrentFocusY = 0, mTargetFocusY = 0;
  float mCurrentDistance = 0, mTargetDistance = 0;
  float mCurrentYaw = 0, mTargetYaw = 0, mCurrentPitch = 0, mTargetPitch = 0;
  engine::Vector3 currentPositionOffset, currentDirectionOffset;
  bool IsCameraShaking = false;
  float TimeSinceCameraShakeStart = 0;
  // A delayed shake keeps its own copy of the parameters, so waiting values do not overwrite those
  // of a shake already running. They match the four arguments of Shake, while StartShake takes the
  // same ones without the delay.
  bool ShakeAfterDelay = false;
  float ShakeDelay = 0, ShakeMagnitudeAfterDelay = 0, ShakeDurationAfterDelay = 0,
        ShakeFrequencyMultiplierAfterDelay = 0;
  float CameraShakeDuration = 0, CameraShakeMagnitude = 0, CameraShakeDamperRate = 0,
        CameraShakeFrequencyMultiplier = 0;
  engine::Vector3 originLPosition;
  engine::Quaternion originLRotation;
  bool stopped = false;
  float interval = 0;
  bool fovGipping = false;

  // The method has the same name as the engine type, so inside this class the type has to be
  // written engine::Camera. The same holds for Animation below.
  engine::Camera* Camera();
  engine::Animation* Animation();

  // Moves the run camera's field of view from start to end over duration seconds of game
  // time while the run is in the running mode or the one given; in any other mode it snaps to
  // end. Ends at once when the camera or the run controller is gone.
  static engine::Routine TweenFov(float start, float end, float duration,
                                  bool (Game::*alsoIn)() const);

  // Not an engine override: it runs when a caller asks for it, so the camera stays put in frames
  // where no one does.
  void OnLateUpdate(bool reset);
  void StartReset(bool reset);
  void BetweenReset();
  void ResetToOrigin();
  void Shake(float magnitude, float duration, float freqMult, float delay);
  void Stop();
  void UnStop();
  void FOVGip(float time, float multiplier);
  static float AngleDegree(engine::Vector3 first, engine::Vector3 second, engine::Vector3 axis);

  void Awake() override;

 private:
  void setFocusTargetPosition(bool reset);
  void computeCameraOffsets();
  void UpdatePosDirOffsets();
  void StartShake(float magnitude, float duration, float freqMult);
  engine::Routine UnStopLater();
  engine::Routine FovPulse(float time, float multiplier);
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::Animation> animation_;
};

// Blends the image toward a colour and back: fade up, hold, fade down.
class CameraCulling : public engine::Component {
  ENGINE_COMPONENT(CameraCulling)

 public:
  ENGINE_NESTED_ENUM(FadeState, int, FadeIn, FadeOut, White, None)
  struct FadeData {
    // With the defaults the three phases last 0.3 each, so a whole fade takes 0.9.
    engine::Color color = engine::Color::White();
    float fadeInDuration = 0.3f;
    float onDuration = 0.3f;
    float fadeOutDuration = 0.3f;
    template <class A>
    void Fields(A& a) {
      a("color", color);
      a("fadeInDuration", fadeInDuration);
      a("onDuration", onDuration);
      a("fadeOutDuration", fadeOutDuration);
    }
  };

  // The parentheses matter: they build 32 zeros, where braces would build a list of the two values
  // 32 and 0.
  std::vector<float> distances = std::vector<float>(32, 0.0f);
  FadeData defaultFadeData;
  FadeState state = FadeState::None;
  // Working durations, kept apart from defaultFadeData, so one fade can use other times without
  // changing the scene's defaults.
  float fadeup = 0.3f, ing = 0.3f, fadedown = 0.3f;
  float factor = 0;
  // 1 the plain image, 0 full colour.
  float tint = 1;
  engine::Color color = engine::Color::White();

  // The default fade is the one scene-set value; the running fade's state and the distances stay
  // out.
  template <class A>
  void Fields(A& a) {
    a("defaultFadeData", defaultFadeData);
  }

  void SetToAndThenBack(engine::Color c, float up, float on, float down);
  void SetToAndThenBack(const FadeData& data);
  // Of the three overloads, this is the one that hands a FadeData back to its caller.
  FadeData SetToAndThenBack();
  void TransparentFXCullingDistance(float value);

  void Start() override;
  void Update() override;

 private:
  void Advance(float dt);
  // A shared_ptr can hold the forward-declared Material, because the deleter is fixed where the
  // object is created, not here.
  std::shared_ptr<engine::Material> mat_;
};
