#pragma once
// The runner: lane state (lane index, lateral offset x, distance run z), vertical motion (jump,
// roll, gravity, fall and landing), the lane-change routine with its lean, the mine lean, the
// stumble, the stuck guard, train sampling under a jump, the walls of a wall run, the moves back
// to a check point and to a revive position, the contact rules and the runner events. The
// movement states call its operations once a frame and on swipes; it owns the track follower.

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "src/profile/Variable.h"
#include "src/common/RunTypes.h"
#include "src/track/OnTriggerObject.h"

namespace engine {
class CapsuleCollider;
class CharacterController;
class Collider;
}  // namespace engine
class CharacterModel;
class CharacterMoveForward;
class Collectable;
class Game;
class GameCamera;
class Layers;
class OnTriggerObject;
class PickupParticles;
class Revive;
class Running;
class RunShield;
class TrackController;
class Tutorial;
class Wall;

class Character : public engine::Component {
  ENGINE_COMPONENT(Character)

 public:
  ENGINE_NESTED_ENUM(CriticalHitType, int, Scene, Train, Barrier, MovingTrain, Fall, Gear, Robber,
                     None)
  ENGINE_NESTED_ENUM(ImpactX, int, Left, Middle, Right)
  ENGINE_NESTED_ENUM(ImpactY, int, Upper, Middle, Lower)
  ENGINE_NESTED_ENUM(ImpactZ, int, Before, Middle, After)
  ENGINE_NESTED_ENUM(ObstacleType, int, JumpHighBarrier, RollBarrier, JumpBarrier, None)
  ENGINE_NESTED_ENUM(OnChangeTrackDirection, int, Left, Right)
  ENGINE_NESTED_ENUM(StumbleType, int, Normal, Bush, Side)
  ENGINE_NESTED_ENUM(StumbleHorizontalHit, int, Left, LeftCorner, Center, RightCorner, Right)
  ENGINE_NESTED_ENUM(StumbleVerticalHit, int, Upper, Middle, Lower)
  ENGINE_NESTED_ENUM(DeathAnimationType, int, HitMoving, Trigger, One, Two, Three)

  // Found by type on first use and cached.
  static Character* Instance();

  // ---- scene data ----
  engine::Ref<engine::CapsuleCollider> characterCollider;
  engine::Ref<OnTriggerObject> coinMagnetCollider, coinMagnetLongCollider;
  float characterAngle = 45;
  float ColliderTrackWidth = 17;
  float gravity = 200;
  float jumpHeightNormal = 20;
  float verticalFallSpeedLimit = -1;
  float stumbleCornerTolerance = 15;
  float stumbleDecayTime = 5;
  float trainJumpSampleLength = 10;
  int initialTrackIndex = 1;
  float verticalSpeed_jumpTolerance = -30;

  template <class A>
  void Fields(A& a) {
    a("characterCollider", characterCollider);
    a("coinMagnetCollider", coinMagnetCollider);
    a("coinMagnetLongCollider", coinMagnetLongCollider);
    a("characterAngle", characterAngle);
    a("ColliderTrackWidth", ColliderTrackWidth);
    a("gravity", gravity);
    a("jumpHeightNormal", jumpHeightNormal);
    a("verticalFallSpeedLimit", verticalFallSpeedLimit);
    a("stumbleCornerTolerance", stumbleCornerTolerance);
    a("stumbleDecayTime", stumbleDecayTime);
    a("trainJumpSampleLength", trainJumpSampleLength);
    a("initialTrackIndex", initialTrackIndex);
    a("verticalSpeed_jumpTolerance", verticalSpeed_jumpTolerance);
  }

  // ---- wired by Initialize ----
  engine::Ref<engine::Transform> characterRoot;
  engine::Ref<OnTriggerObject> tramcarCollider;
  engine::Ref<PickupParticles> CharacterPickupParticleSystem;
  engine::Ref<engine::CharacterController> characterController;
  engine::Ref<OnTriggerObject> characterColliderTrigger;
  engine::Ref<CharacterModel> characterModel;
  engine::Ref<GameCamera> characterCamera;
  RunShield* shield = nullptr;
  engine::Ref<Running> running;
  engine::Ref<engine::CapsuleCollider> tramcarCapsuleCollider;
  engine::Vector3 characterColliderCenter, characterControllerCenter, tramcarColliderCenter;
  float characterColliderHeight = 0, characterControllerHeight = 0, tramcarColliderHeight = 0;
  engine::Ref<Game> game;
  Layers* layers = nullptr;
  engine::Ref<Revive> revive;
  engine::Ref<TrackController> trackController;

  // ---- run state ----
  bool immuneToCriticalHit = false;
  int trackIndex = 0;
  float x = 0;
  float z = 0;
  float verticalSpeed = 0;
  float lastGroundedY = 0;
  float jumpHeight = 0;
  bool inAirJump = false;
  Variable<bool> IsGrounded{false};
  bool stopColliding = false;
  float sameLaneTimeStamp = 0;
  float characterRotation = 0;
  std::string lastHitTag;
  // The name of the object last hit (the obstacle of a death).
  std::string lastHitName;
  int lastObstacleTriggerTrackIndex = 0;
  ObstacleType lastObstacleTriggerType = ObstacleType::JumpHighBarrier;
  bool startedJumpFromGround = false;
  std::set<const engine::Collider*> subwayColliders, underpassColliders;
  bool isInsideUnderpass = false;
  std::array<engine::Ref<Wall>, 2> walls;
  float trackIndexPosition = 0;
  int trackMovementNext = 0;
  bool trainJump = false;
  float trainJumpSampleZ = 0;
  float currentTrackIndex = 1;
  Tutorial* Curturorial = nullptr;
  bool IntrackMoveContinue = false;
  int RobberMoveDir = 0;
  bool InAttackField = false;
  engine::Ref<engine::Transform> AimRobber;
  engine::Vector3 lastPosition;
  int frames = 5;
  // Seconds the runner has been outside every piece; past kOffTrackSeconds it dies as in a fall.
  static constexpr float kOffTrackSeconds = 3.0f;
  float offTrackSeconds = 0;

  bool IsFalling = false;
  bool IsInsideSubway = false;
  bool InMine = false;
  bool InMineTimeline = false;
  bool IsJumping = false;
  bool IsRolling = false;
  bool IsStumbling = false;
  bool InHill = false;
  bool InHillbyFall = false;
  // A hill or fall ride whose marker lets the runner lean (tilt) on it, as in a mine cart.
  bool hillLean = false;
  // The runner may lean now: in a mine cart, or on a hill ride that allows it.
  bool LeanRide() const { return InMine || (InHill && hillLean); }
  float CurrentHillY = 0;
  int TrackMovement = 0;
  int TrackIndexTarget = 0;
  VariableBool SqueezeCollider;

  CharacterMoveForward* characterMoveForward() const { return moveForward_.get(); }
  int TrackIndex() const { return trackIndex; }
  bool CanJump() const { return !InHill; }
  bool CanRoll() const { return !InHill; }
  bool CanHitRobber() const { return true; }
  bool IsAboveGround() const;

  // ---- events ----
  engine::Event<OnChangeTrackDirection> OnChangeTrack;
  engine::Event<CriticalHitType> OnCriticalHit;
  engine::Event<> OnJumpRoll, OnHangtime, OnHitByTrain, OnJump, OnJumpIfHitByTrain, OnJumpOverTrain,
      OnRoll, OnRollGuard, OnStopStumble, OnTutorialStartFromCheckPoint, OnOutLean;
  engine::Event<const std::string&> OnHitCliff, OnFallIntoCliff;
  engine::Event<engine::Transform*> OnLanding;
  engine::Event<ObstacleType> OnPassedObstacle;
  engine::Event<StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&>
      OnStumble;
  engine::Event<float> OnTutorialMoveBackToCheckPoint;
  engine::Event<bool> OnTurn, OnEnterRunHua;
  engine::Event<float, std::function<void(float)>> OnLean;

  // ---- operations ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Initialize();
  void Restart();
  void ApplyGravity();
  void CheckInAirJump();
  void Jump();
  void Roll();
  void EndRoll();
  void ChangeTrack(int movement, float duration);
  void ForceChangeTrack(int movement, float duration, bool force);
  engine::Routine ChangeTrackForCar(float duration);
  bool isCharacterInMidTrack() const;
  void Lean(float offset);
  void Slope(float offset);
  void OutLean();
  void HandleStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                     const std::string& colliderName);
  void StopStumble();
  float CalculateJumpVerticalSpeed() const { return CalculateJumpVerticalSpeed(jumpHeight); }
  float CalculateJumpVerticalSpeed(float height) const;
  float JumpLength(float speed, float height) const;
  void MoveWithGravity();
  bool SlopDown();
  void SqureTurn(int lane, bool turnLeft);
  void SetBackToCheckPoint(float zoomTime);
  void MoveCharacterToRevivePosition();
  void SetWhenEnvironmentChange();
  Wall* CanWallWithSwipeDir(SwipeDir dir) const;
  void WallEndWithSwipeDir(SwipeDir dir);
  void ResetWalls();
  bool CanCotrolSwipeByTutorial(SwipeDir dir) const;
  bool IsRunningOnGround() const;
  void ForceLeaveSubway();
  void RobberAttack();
  // The runner collects what it touched: a pickup, or the chest of a chest piece.
  void NotifyPickup(Collectable* pickup);
  void NotifyPickupCheck(Collectable* chest);
  void HandleRevive();

  // ---- contact rules ----
  void OnCharacterColliderEnter(engine::Collider& collider);
  void OnCharacterColliderExit(engine::Collider& collider);
  void NotifyCriticalHit();
  void NotifyOnHitCliff(const std::string& name);
  void NotifyOnFallIntoCliff(const std::string& name);
  void HIT_DEATHPlay();
  void HandleShieldDisplace(engine::Collider& collider);
  static ObstacleType ObstacleTypeByTag(const std::string& tag);
  static CriticalHitType CriticalHitTypeByTag(const std::string& tag);

  // The height of the follower's current path point.
  float PathHeight() const;

 private:
  bool InGame() const;
  bool Sprinting() const;
  bool ShieldActive() const;
  void UseShield();
  void FatalHit(const std::string& name);
  void FatalFall(const std::string& name);
  void TriggerRules(engine::Collider& c);
  void SolidRules(engine::Collider& c);
  void ImpactClassification(engine::Collider& c);
  void TrainSample(bool anyHitAdvances);
  void FallTest();
  void Land(bool fromController);
  engine::Routine ChangeTrackRoutine(int movement, float duration, bool force);
  engine::Routine StumbleDecay(float seconds);
  engine::Routine MoveBackToCheckPoint(float newX, float zoomTime);
  void DelegateIsInGame(bool isInGame);
  void DelegateSqueeze(bool squeeze);
  void UseController(bool on);
  engine::Vector3 BodyPosition() const;
  bool IsOffTrack() const;
  void OffTrackGuard();
  bool offTrackLogged_ = false;

  std::unique_ptr<CharacterMoveForward> moveForward_;
  engine::Ref<engine::Component> decayHost_;
  engine::Coroutine decay_;
  bool initialized_ = false;
  uint64_t reviveListener_ = 0;
  uint64_t isInGameListener_ = 0;
};
